#pragma once
// What the running app does when the host sends it to the background and back: the saved state is
// made durable, music and effects stop (and start again on return, unless an ad still covers the
// game), and a low-memory warning lets go of every picture nothing shows. The stage screens and the
// renderer listen to the same events for what is theirs (the pause window, the textures).
#include "platform/host/AppLifecycle.h"

namespace ts {

class AssetBundles;
class AudioBackend;
class PrefsStore;

class HostLifecycle {
public:
    HostLifecycle(AppLifecycle& lifecycle, PrefsStore& prefs, AssetBundles& assets, AudioBackend& audio);
    ~HostLifecycle();
    HostLifecycle(const HostLifecycle&) = delete;
    HostLifecycle& operator=(const HostLifecycle&) = delete;

    // The ad network's cover: sound stands still behind an ad as well as in the background.
    void SetAdCovered(bool covered);

private:
    void On(LifecycleEvent event);
    void ApplyPause();

    AppLifecycle& lifecycle_;
    PrefsStore& prefs_;
    AssetBundles& assets_;
    AudioBackend& audio_;
    int listener_ = 0;
    bool adCovered_ = false;
    bool background_ = false;
};

}  // namespace ts
