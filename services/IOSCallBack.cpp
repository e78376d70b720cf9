/*
 * Turns a named host message into a game event: Invoke picks the handler, the handler adds its
 * notification key, and Deliver checks the argument before acting on it.
 */
#include "services/IOSCallBack.h"

#include <string>

#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "platform/log/Log.h"
#include "services/SoundChannel.h"
#include "services/SystemCallback.h"

namespace ts {

using Notification::NotificationCenter;
using Notification::NotificationKey;

void IOSCallBack::Deliver(std::string_view method, std::string_view event, std::string_view argument) {
    auto value = ParseHostBool(argument);
    if (!value) {
        LogWarning("IOSCallBack: " + ForLog(method) + " wants True or False, not \"" + ForLog(argument) +
                   "\"");
        return;
    }
    // Lifted before the post, so listeners of the event already run with the output unpaused.
    SoundChannel::Backend().SetPaused(false);
    NotificationCenter::Default().Post(event, *value);
    if (postAdRecord) postAdRecord(*value ? 10 : 20);
}

void IOSCallBack::ShowRwardVideoCallback(std::string_view argument) {
    Deliver("ShowRwardVideoCallback", NotificationKey::ViewRewardAd, argument);
}

void IOSCallBack::ShowVideoCallback(std::string_view argument) {
    Deliver("ShowVideoCallback", NotificationKey::ViewFullScreenAd, argument);
}

// True means the method name is known here, not that the argument was usable: a call with "maybe"
// is logged by Deliver and still counts as taken.
bool IOSCallBack::Invoke(std::string_view method, const Scalar& arg) {
    if (method == "ShowRwardVideoCallback") {
        ShowRwardVideoCallback(arg.text);
        return true;
    }
    if (method == "ShowVideoCallback") {
        ShowVideoCallback(arg.text);
        return true;
    }
    return false;
}

}  // namespace ts
