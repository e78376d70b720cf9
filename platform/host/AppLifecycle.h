#pragma once
// What the host tells the app about its life: going to the background and coming back, running
// low on memory, and the loss of the render device or its targets. On a phone these come from the
// OS through SDL's event queue; the SDL input turns them into calls of Dispatch, on the UI thread
// in the input phase of a frame, so listeners may touch the scene like any other input handler.
#include <cstdint>
#include <functional>
#include <vector>

namespace ts {

enum class LifecycleEvent {
    WillEnterBackground,  // the app is about to stop being seen: save, hold the clocks
    DidEnterBackground,
    WillEnterForeground,
    DidEnterForeground,  // seen again
    LowMemory,           // free what can be made again
    RenderTargetsReset,  // render-target textures are gone
    RenderDeviceReset,   // every texture is gone
};

const char* NameOf(LifecycleEvent event);

class AppLifecycle {
public:
    using Listener = std::function<void(LifecycleEvent)>;

    // A listener stays until Unsubscribe with the id returned here. Listeners added or removed by a
    // listener take effect from the next event.
    int Subscribe(Listener listener);
    void Unsubscribe(int id);
    void Dispatch(LifecycleEvent event);

    // Between WillEnterBackground and WillEnterForeground.
    bool inBackground() const { return inBackground_; }

    // The app's one instance.
    static AppLifecycle& Current();

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    bool inBackground_ = false;
};

}  // namespace ts
