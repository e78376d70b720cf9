/*
 * Registers each service component class under a string equal to its type name, then sets the one
 * hook that links two of them: IOSCallBack hands an ad status to the lambda, which passes it to
 * the current SocketManager.
 */
#include "services/ServiceComponents.h"

#include "platform/ads/LocalAdView.h"
#include "platform/assets/ComponentRegistry.h"
#include "services/AdTipWindow.h"
#include "services/DeviceMessages.h"
#include "services/IOSCallBack.h"
#include "services/IosSdkCore.h"
#include "services/PushAdButton.h"
#include "services/RateWindow.h"
#include "services/Ribbon.h"
#include "services/SetPanel.h"
#include "services/SocketManager.h"
#include "services/SystemCallback.h"
#include "services/WinEffect.h"

namespace ts {

void RegisterServiceComponents(ComponentRegistry& registry) {
    registry.Register<AdTipWindow>("AdTipWindow");
    registry.Register<RateWindow>("RateWindow");
    registry.Register<SystemCallback>("SystemCallback");
    registry.Register<IOSCallBack>("IOSCallBack");
    registry.Register<IosSdkCore>("IosSdkCore");
    registry.Register<DeviceMessagePump>("DeviceMessagePump");
    registry.Register<SocketManager>("SocketManager");
    registry.Register<PushAdButton>("PushAdButton");
    registry.Register<Ribbon>("Ribbon");
    registry.Register<WinEffect>("WinEffect");
    registry.Register<SetPanel>("SetPanel");
    registry.Register<LocalAdView>("LocalAdView");  // built by the ad network, named in dumps

    // The iOS host's ad results are reported through the (dormant) reporting client.
    IOSCallBack::postAdRecord = [](int status) {
        // The pointer is read at each call, not captured, so the hook can be installed before a
        // SocketManager exists; a result that arrives while there is none is dropped.
        if (SocketManager::instance) SocketManager::instance->PostAdRecord(status);
    };
}

}  // namespace ts
