// The app's answers to the host's lifecycle: saved state made durable on the way out, sound held
// while away or under an ad, pictures let go when memory runs low.
#include <gtest/gtest.h>

#include <vector>

#include "app/HostLifecycle.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/storage/MemoryPrefsStore.h"

namespace ts {
namespace {

// Counts the flushes the lifecycle asks of the store.
class CountingPrefs : public PrefsStore {
public:
    int GetInt(std::string_view key) override { return inner.GetInt(key); }
    std::string GetString(std::string_view key) override { return inner.GetString(key); }
    void SetInt(std::string_view key, int value) override { inner.SetInt(key, value); }
    void SetString(std::string_view key, std::string_view value) override { inner.SetString(key, value); }
    bool HasKey(std::string_view key) override { return inner.HasKey(key); }
    void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
    PrefKind KindOf(std::string_view key) override { return inner.KindOf(key); }
    // Only counts: the call is not passed on to inner, whose values stay readable either way.
    void Flush() override { ++flushes; }

    MemoryPrefsStore inner;
    int flushes = 0;
};

// One move of a script. The event is read only when kind is Event, so {Step::AdCover} can leave it
// out; its LowMemory default is then never dispatched.
struct Step {
    enum Kind { Event, AdCover, AdGone } kind;
    LifecycleEvent event = LifecycleEvent::LowMemory;
};

TEST(HostLifecycle, SoundIsHeldWhileAwayOrUnderAnAdAndTheStoreIsFlushedOnTheWayOut) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool paused;
        int flushes;
    };
    using E = LifecycleEvent;
    // Each row ends with the last pause flag and the flush total it expects. When the ad ends
    // while away, the sound must stay paused because the app is still in the background; only with
    // both causes gone does the flag turn false. The flush belongs to WillEnterBackground alone:
    // "there and back" also sends DidEnterBackground and still expects 1.
    const Case cases[] = {
        {"to the background", {{Step::Event, E::WillEnterBackground}}, true, 1},
        {"there and back",
         {{Step::Event, E::WillEnterBackground},
          {Step::Event, E::DidEnterBackground},
          {Step::Event, E::WillEnterForeground},
          {Step::Event, E::DidEnterForeground}},
         false,
         1},
        {"back while an ad still covers the game",
         {{Step::AdCover}, {Step::Event, E::WillEnterBackground}, {Step::Event, E::DidEnterForeground}},
         true,
         1},
        {"the ad ends while away",
         {{Step::AdCover}, {Step::Event, E::WillEnterBackground}, {Step::AdGone}},
         true,
         1},
        {"the ad ends after coming back",
         {{Step::AdCover},
          {Step::Event, E::WillEnterBackground},
          {Step::Event, E::DidEnterForeground},
          {Step::AdGone}},
         false,
         1},
        {"twice away",
         {{Step::Event, E::WillEnterBackground},
          {Step::Event, E::DidEnterForeground},
          {Step::Event, E::WillEnterBackground}},
         true,
         2},
    };
    SetDataFolder(TS_DATA_DIR);
    ComponentRegistry registry;
    AssetBundles assets(registry);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh objects for each row, so flushes and recorded audio calls start from nothing. The
        // hooks come last and are therefore destroyed first, while everything they were given
        // still exists.
        AppLifecycle lifecycle;
        CountingPrefs prefs;
        NullAudioBackend audio;
        HostLifecycle hooks(lifecycle, prefs, assets, audio);
        for (const Step& s : c.steps) {
            if (s.kind == Step::Event) lifecycle.Dispatch(s.event);
            if (s.kind == Step::AdCover) hooks.SetAdCovered(true);
            if (s.kind == Step::AdGone) hooks.SetAdCovered(false);
        }
        // Only the last SetPaused call is compared, so a repeated call with the same flag does not
        // fail a row.
        const auto pauses = audio.CallsOf(NullAudioBackend::Op::SetPaused);
        // Stops here when nothing was recorded, since back() on an empty vector is undefined.
        ASSERT_FALSE(pauses.empty());
        EXPECT_EQ(pauses.back().flag, c.paused);
        EXPECT_EQ(prefs.flushes, c.flushes);
    }
}

TEST(HostLifecycle, LowMemoryReleasesPicturesNothingShowsAndKeepsTheRest) {
    SetDataFolder(TS_DATA_DIR);
    ComponentRegistry registry;
    AssetBundles assets(registry);
    // This handle is what keeps the picture in use when memory runs low.
    SpritePtr shown = assets.LoadPictureResource("UI/toast_bar");
    assets.LoadPictureResource("UI/dim_backdrop");  // nothing holds it
    // Proves that the cache keeps the second picture although its handle was dropped at once.
    // Without this check, the later count of 1 could mean it was never cached.
    ASSERT_EQ(assets.cacheStats().pictures, 2u);
    AppLifecycle lifecycle;
    MemoryPrefsStore prefs;
    NullAudioBackend audio;
    HostLifecycle hooks(lifecycle, prefs, assets, audio);
    lifecycle.Dispatch(LifecycleEvent::LowMemory);
    EXPECT_EQ(assets.cacheStats().pictures, 1u);
    // The count does not tell which picture stayed; the held one must still be a real picture.
    EXPECT_FALSE(shown->placeholder);
}

}  // namespace
}  // namespace ts
