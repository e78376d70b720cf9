/*
 * Passes host lifecycle events to subscribed listeners and tracks whether the app is in the
 * background. Subscribe hands out ids, Dispatch updates the flag, logs the event and calls
 * listeners in subscription order, and Current gives the shared instance. Nothing here locks, so
 * calls must come from one thread.
 */
#include "platform/host/AppLifecycle.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace ts {

const char* NameOf(LifecycleEvent event) {
    switch (event) {
        case LifecycleEvent::WillEnterBackground:
            return "will enter background";
        case LifecycleEvent::DidEnterBackground:
            return "did enter background";
        case LifecycleEvent::WillEnterForeground:
            return "will enter foreground";
        case LifecycleEvent::DidEnterForeground:
            return "did enter foreground";
        case LifecycleEvent::LowMemory:
            return "low memory";
        case LifecycleEvent::RenderTargetsReset:
            return "render targets reset";
        case LifecycleEvent::RenderDeviceReset:
            return "render device reset";
    }
    return "?";
}

int AppLifecycle::Subscribe(Listener listener) {
    // Ids count up from 1 and aren't reused, so an old id can't remove a newer listener.
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void AppLifecycle::Unsubscribe(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
        listeners_.end());
}

void AppLifecycle::Dispatch(LifecycleEvent event) {
    // Either event of a pair sets the flag, and before listeners run, so they read the new state.
    if (event == LifecycleEvent::WillEnterBackground || event == LifecycleEvent::DidEnterBackground)
        inBackground_ = true;
    if (event == LifecycleEvent::WillEnterForeground || event == LifecycleEvent::DidEnterForeground)
        inBackground_ = false;
    LogInfo(std::string("app: ") + NameOf(event));
    // A snapshot, so listeners may subscribe or unsubscribe while being called.
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) {
        // A listener removed by an earlier one is skipped for this very event; one added meanwhile
        // isn't in the snapshot.
        bool stillThere =
            std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& l) { return l.id == e.id; });
        if (!stillThere) continue;
        // One throwing listener must not keep the rest from hearing the event.
        try {
            e.listener(event);
        } catch (const std::exception& ex) {
            LogError(std::string("app: a listener of ") + NameOf(event) + " threw: " + ex.what());
        } catch (...) {
            LogError(std::string("app: a listener of ") + NameOf(event) + " threw");
        }
    }
}

AppLifecycle& AppLifecycle::Current() {
    static AppLifecycle instance;
    return instance;
}

}  // namespace ts
