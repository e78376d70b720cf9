/*
 * Turns host lifecycle events into actions on storage, audio and assets for as long as the object
 * lives. Sound has two independent reasons to be paused, an ad and the background; each only
 * updates its own flag, and ApplyPause derives the result from both.
 */
#include "app/HostLifecycle.h"

#include <string>

#include "platform/assets/AssetBundles.h"
#include "platform/audio/AudioBackend.h"
#include "platform/log/Log.h"
#include "platform/storage/PrefsStore.h"

namespace ts {

HostLifecycle::HostLifecycle(AppLifecycle& lifecycle, PrefsStore& prefs, AssetBundles& assets,
                             AudioBackend& audio)
    : lifecycle_(lifecycle), prefs_(prefs), assets_(assets), audio_(audio) {
    listener_ = lifecycle_.Subscribe([this](LifecycleEvent event) { On(event); });
}

HostLifecycle::~HostLifecycle() {
    // The subscribed callback captures `this`, so it must be gone before the object is.
    lifecycle_.Unsubscribe(listener_);
}

void HostLifecycle::SetAdCovered(bool covered) {
    adCovered_ = covered;
    ApplyPause();
}

void HostLifecycle::On(LifecycleEvent event) {
    switch (event) {
        case LifecycleEvent::WillEnterBackground:
            background_ = true;
            ApplyPause();
            // The OS may end a backgrounded app without another word.
            prefs_.Flush();
            break;
        case LifecycleEvent::DidEnterForeground:
            background_ = false;
            ApplyPause();
            break;
        case LifecycleEvent::LowMemory: {
            const size_t freed = assets_.ReleaseUnreferenced();
            LogInfo("low memory: released " + std::to_string(freed) + " unreferenced asset(s)");
            break;
        }
        default:
            break;
    }
}

void HostLifecycle::ApplyPause() {
    // Recomputing from both flags makes the order of events irrelevant: if an ad appears, the app
    // leaves and then returns, background_ is false but adCovered_ still holds the pause.
    audio_.SetPaused(adCovered_ || background_);
}

}  // namespace ts
