#pragma once
// The reporting client: the one place through which the game would report to its own server (start-up,
// log-ins, ad outcomes, progress, and requests for a promotion address or an ad channel id). It is
// dormant: every operation accepts its arguments and sends nothing. Each names the server operation
// it stands for, a path appended to the base address `address` (a build setting); Endpoint() gives the
// full address, so a future sender has it in one place. Only PostAdRecord has callers (the iOS host's
// ad messages).
#include <string>
#include <string_view>

#include "BuildSettings.h"
#include "platform/scene/Component.h"

namespace ts {

class SocketManager : public Cloneable<SocketManager> {
public:
    ~SocketManager() override;

    static inline SocketManager* instance = nullptr;

    static constexpr std::string_view address = build::kReportingUrl;
    static constexpr std::string_view postInit = "init";
    static constexpr std::string_view postLoginRecord = "loginRecord";
    static constexpr std::string_view postAdRecord = "adRecord";
    static constexpr std::string_view postProgress = "progress";
    static constexpr std::string_view postGetUrl = "randUrl";
    static constexpr std::string_view postGetAd = "getAd";

    // Ad outcomes of PostAdRecord.
    static constexpr int kAdWatched = 10;
    static constexpr int kAdNotWatched = 20;

    void PostInit();
    void PostLoginRecord();
    // `status`: kAdWatched when a video ad was watched to its end, kAdNotWatched otherwise.
    void PostAdRecord(int status);
    void PostProgress(int gameId);
    void PostGetUrl();
    void GetChannelAdId(int adSlotId);

    // `address` followed by the operation's path.
    static std::string Endpoint(std::string_view path);

    // The player's id on the server; empty, since nothing is ever sent.
    RunState<std::string> _userId;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace ts
