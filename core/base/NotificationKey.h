#pragma once
// The names of the events screens exchange through the notification center.
#include <string_view>

namespace ts::Notification {

struct NotificationKey {
    NotificationKey() = delete;
    // bool: true when a rewarded video was watched to its end and the reward is due.
    static constexpr std::string_view ViewRewardAd = "ViewAd";
    // bool, always true: a stage or a daily challenge was won.
    static constexpr std::string_view UserDataReload = "UserDataReload";
    // bool: the host's result of a full-screen video.
    static constexpr std::string_view ViewFullScreenAd = "EnergyRecovery";
};

}  // namespace ts::Notification
