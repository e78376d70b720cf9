#pragma once
// The shipped game headless, for the tests that play it: the start scene and bundles of the data
// folder with every game component registered, the frame loop stepped with fixed deltas, a seeded
// random source that can be told what to draw next, an ad SDK that answers when the test says so, a
// recording host, silent audio that records what plays, a fake clock and a fresh preferences store.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/FakeAdSdk.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/host/FakeNetwork.h"
#include "platform/render/SdlRenderer.h"
#include "platform/time/Random.h"
#include "tests/support/GameDoubles.h"
#include "tests/support/TestGame.h"

namespace ts::testing {

// Seeded like the game's own source, but the next integer draws can be queued: the stage screen's
// draw of a category and a number takes the first two.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(uint64_t seed) : Random(seed) {}
    int Range(int min, int max) override;
    float Range(float min, float max) override { return Random::Range(min, max); }
    std::deque<int> queued;
};

class ShippedGameTest : public ::testing::Test, public DeviceDoubles {
protected:
    static constexpr const char* kRewarded = "Rewarded_Android";
    static constexpr const char* kInterstitial = "Interstitial_Android";

    // `dataDir` is the build's data folder; `store` stands in for the fresh preferences store.
    explicit ShippedGameTest(const char* dataDir, PrefsStore* store = nullptr,
                             const LocalDateTime& today = kToday);
    ~ShippedGameTest() override;

    TestGame& game() { return *session; }

    // The shipped start scene: tab bar and menu, with both kinds of ad ready unless a test says
    // otherwise.
    void StartGame();
    // A new run of the game over the same preferences: a fresh world and fresh shared state.
    // `whileStopped` runs between the two runs.
    void NewSession(const std::function<void()>& whileStopped = {});

    // Pushes a host event (SDL_APP_WILLENTERBACKGROUND, ...) through SDL's queue and lets the next
    // frame read it, as the app's input phase does. SDL's event subsystem must be up.
    void SendHostEvent(uint32_t sdlType, SdlRenderer& renderer);

    // How often a clip was played as a one-shot.
    int OneShots(std::string_view clip) const;

    ComponentRegistry registry;
    AssetBundles assets;
    FakeNetwork network;
    ScopedCurrent<Network> useNetwork{network};
    FakeAdSdk ads;
    ScopedCurrent<AdSdk> useAds{ads};
    RecordingHost host;
    ScopedCurrent<HostCore> useHost{host};
    LogLines log;
    ScriptedRandom random{7};  // installed over the harness's own
    std::optional<TestGame> session{std::in_place, 7};

    Node* canvas = nullptr;
};

// A headless renderer with the shipped fonts (the data folder must be set) and the build folder's
// screenshots/, where pictures are saved for review.
struct Screenshots {
    explicit Screenshots(const std::filesystem::path& buildDir);
    bool Save(const Node& root, const std::string& name) const;

    std::unique_ptr<SdlRenderer> renderer;  // null when none could be made
    std::filesystem::path folder;
};

}  // namespace ts::testing
