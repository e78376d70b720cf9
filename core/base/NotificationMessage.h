#pragma once
// One delivery of a posted event: its name and the payload given to the post.
#include <any>
#include <functional>
#include <string>

namespace ts::Notification {

struct NotificationMessage {
    std::string message;
    std::any objectInfo;  // a bool for every event in use

    // The payload read as a bool; `fallback` when it is none or of another type.
    bool BoolInfo(bool fallback = false) const {
        if (const bool* b = std::any_cast<bool>(&objectInfo)) return *b;
        return fallback;
    }
};

// A handler bound to its listener.
using NotificationDelegate = std::function<void(const NotificationMessage&)>;

}  // namespace ts::Notification
