#include "services/SocketManager.h"

namespace ts {

SocketManager::~SocketManager() {
    if (instance == this) instance = nullptr;
}

void SocketManager::Awake() {
    instance = this;
    // The start scene is never unloaded, so the client lives as long as the app.
    _userId = "";
}

void SocketManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string SocketManager::Endpoint(std::string_view path) {
    std::string url(address);
    url += path;
    return url;
}

// Dormant: the server's formats are not defined, so nothing is built or sent and nothing is logged.
void SocketManager::PostInit() {}

void SocketManager::PostLoginRecord() {}

void SocketManager::PostAdRecord(int /*status*/) {}

void SocketManager::PostProgress(int /*gameId*/) {}

void SocketManager::PostGetUrl() {}

void SocketManager::GetChannelAdId(int /*adSlotId*/) {}

}  // namespace ts
