#pragma once
// The main mode's tests play the shipped game headless: the start scene and ui.ab of the data folder,
// the real stage bundles, the frame loop stepped with fixed deltas, a seeded random source that can be
// told which stage to draw, an ad SDK that answers when the test says so, a recording host (for the
// vibration), silent audio that records what plays, a fake clock and a fresh preferences store.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Common.h"
#include "core/CoreComponents.h"
#include "core/NotificationCenter.h"
#include "core/ShellHooks.h"
#include "core/UIFactory.h"
#include "core/UIPanelName.h"
#include "platform/ads/FakeAdSdk.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/host/FakeClock.h"
#include "platform/host/FakeLocale.h"
#include "platform/host/FakeNetwork.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/log/Log.h"
#include "platform/render/RenderComponents.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/storage/PrefsStore.h"
#include "platform/time/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/DailyGamePanelBase.h"
#include "play/GuideManager.h"
#include "play/LevelItem.h"
#include "play/PlayComponents.h"
#include "play/ZelGamePanel.h"
#include "services/AdsManager.h"
#include "services/HostCore.h"
#include "services/ServiceComponents.h"
#include "services/SoundChannel.h"
#include "tests/support/TestGame.h"

namespace ts::testing {

// Seeded like the game's own source, but the next integer draws can be queued: the stage screen's
// draw of a category and a number takes the first two.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(uint64_t seed) : Random(seed) {}
    int Range(int min, int max) override {
        if (!queued.empty()) {
            const int v = queued.front();
            queued.pop_front();
            return v;
        }
        return Random::Range(min, max);
    }
    float Range(float min, float max) override { return Random::Range(min, max); }
    std::deque<int> queued;
};

class RecordingHost : public HostCore {
public:
    void ShareGame() override {}
    void Vibrator() override { ++vibrations; }
    void ShowMessage(std::string_view message) override { toasts.emplace_back(message); }
    void ComposeEmail() override {}
    void JudgePad() override {}
    int vibrations = 0;
    std::vector<std::string> toasts;
};

class LogLines {
public:
    LogLines() {
        id_ = AddLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() { RemoveLogSink(id_); }
    bool Has(std::string_view part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// Registers for an event while it lives and keeps every bool payload it received.
class EventRecorder {
public:
    explicit EventRecorder(std::string_view name) : name_(name) {
        Notification::NotificationCenter::Default().Register(
            name_, &target_,
            [this](const Notification::NotificationMessage& m) { values.push_back(m.BoolInfo()); });
    }
    ~EventRecorder() { Notification::NotificationCenter::Default().RemoveRegister(name_, &target_); }
    std::vector<bool> values;

private:
    std::string name_;
    Node target_{"EventRecorder"};
};

class PlayTest : public ::testing::Test {
protected:
    static constexpr const char* kRewarded = "Rewarded_Android";
    static constexpr const char* kInterstitial = "Interstitial_Android";

    explicit PlayTest(PrefsStore* store = nullptr)
        : assets(MakeRegistry()), usePrefs(store ? *store : prefs) {
        SetDataFolder(TS_DATA_DIR);
        Notification::NotificationCenter::ResetDefault();
        Common::ResetForTests();
        AdsManager::ResetForTests();
        SoundChannel::SetBackend(&audio);
        SetLogToStderr(false);
        Random::SetCurrent(&random);
    }
    ~PlayTest() override {
        session.reset();  // the world goes while the asset store and the doubles still exist
        Random::SetCurrent(nullptr);
        SoundChannel::SetBackend(nullptr);
        SetLogToStderr(true);
        ShellHooks::ResetForTests();
        AdsManager::ResetForTests();
    }

    ComponentRegistry& MakeRegistry() {
        RegisterToolkitComponents(registry);
        RegisterRenderComponents(registry);
        RegisterCoreComponents(registry);
        RegisterServiceComponents(registry);
        RegisterPlayComponents(registry);
        InstallComponentLookup(registry);
        return registry;
    }

    // The shipped start scene: tab bar and menu, switches on, "CurrentStage" seeded.
    void StartGame() {
        ASSERT_GT(LoadScene("scene.json", game().world(), assets), 0u);
        game().Frames(2);
        canvas = game().root()->Find("Canvas");
        ASSERT_TRUE(canvas);
        // Both kinds of ad are ready unless a test says otherwise.
        AdsManager::isLoaded = true;
        AdsManager::isInterstitialLoaded = true;
    }

    // Builds "GamePanel" as the menu's start button does (without its fade) and lets it start. With
    // `spots` > 0 the drawn stage is the first one (in category order) with that many differences.
    void OpenStage(int spots = 0) {
        if (spots > 0) QueueStage(spots);
        ASSERT_TRUE(UIFactory::instance);
        panelNode = UIFactory::instance->CreateUI(UIPanelName::Game, canvas);
        game().Frames(1);
        panel = panelNode->GetComponent<ZelGamePanel>();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->item1 && panel->item2);
        if (spots > 0) {
            ASSERT_EQ(static_cast<int>(panel->item1->buttons.size()), spots);
        }
    }

    // Queues the draw of the first stage with `spots` differences.
    void QueueStage(int spots) {
        const auto [key, number] = StageWithSpots(spots);
        ASSERT_GE(key, 0) << "no stage with " << spots << " differences in the data folder";
        random.queued = {key, number};
    }

    std::pair<int, int> StageWithSpots(int spots) {
        static const char* kKeys[] = {"animal", "building", "cartoon", "house", "scenery"};
        static std::map<int, std::pair<int, int>> known;  // the data folder does not change during a run
        if (auto it = known.find(spots); it != known.end()) return it->second;
        for (int k = 0; k < 5; ++k) {
            for (int n = 1; n <= 50; ++n) {
                Bundle b = assets.Open(std::string(kKeys[k]) + "_" + std::to_string(n) + ".ab");
                TemplatePtr t = b.LoadTemplate(std::to_string(n));
                int count = 0;
                for (Button* button : t->GetComponentsInChildren<Button>(true))
                    if (button->node()->name().find("Round") != std::string::npos) ++count;
                if (count == spots) return known[spots] = {k, n};
            }
        }
        return {-1, -1};
    }

    // One countdown tick: steps frames until the elapsed time changes (or two seconds passed).
    void Tick() {
        const int before = panel->_currentTime;
        for (int i = 0; i < 120 && panel->_currentTime == before; ++i) game().Frames(1);
    }
    // Ticks until `left` seconds remain on the clock.
    void RunDownTo(int left) {
        for (int i = 0; i < 400 && panel->RemainingTime() > left; ++i) Tick();
        ASSERT_EQ(panel->RemainingTime(), left);
    }

    TestGame& game() { return *session; }

    // Quits and starts the game again over the same preferences: a new world, the start scene, and
    // every switch back to its launch value.
    void Restart(const std::function<void()>& whileStopped = {}) {
        session.reset();
        if (whileStopped) whileStopped();
        Notification::NotificationCenter::ResetDefault();
        Common::ResetForTests();
        AdsManager::ResetForTests();
        session.emplace(7);
        Random::SetCurrent(&random);
        panelNode = nullptr;
        panel = nullptr;
        StartGame();
    }

    Node* Find(std::string_view path) const { return panelNode->Find(path); }
    Button* Spot(LevelItem* item, size_t i) const { return item->buttons.at(i).get(); }
    static bool Found(const Button* spot) {
        return spot->node()->GetComponent<Image>()->color() == Color::White();
    }
    std::string TimeText() const { return panel->timeText->text(); }
    Color TimeColor() const { return panel->timeText->color(); }

    void TapSpot(LevelItem* item, size_t i) { game().Tap(Spot(item, i)->node()); }
    // A point of the picture that lies on no difference spot.
    Vec2 MissPoint(LevelItem* item) const {
        // Inside the frame too: a zoomed picture is clipped to it.
        Vec2 pc[4], fc[4];
        item->node()->WorldCorners(pc);
        item->node()->parent()->WorldCorners(fc);
        pc[0] = {std::max(pc[0].x, fc[0].x), std::max(pc[0].y, fc[0].y)};
        pc[2] = {std::min(pc[2].x, fc[2].x), std::min(pc[2].y, fc[2].y)};
        for (float fy = 0.1f; fy < 1; fy += 0.1f) {
            for (float fx = 0.1f; fx < 1; fx += 0.05f) {
                const Vec2 p{pc[0].x + (pc[2].x - pc[0].x) * fx, pc[0].y + (pc[2].y - pc[0].y) * fy};
                bool clear = true;
                for (const Ref<Button>& b : item->buttons) {
                    Vec2 c[4];
                    b->node()->WorldCorners(c);
                    if (p.x > c[0].x - 30 && p.x < c[2].x + 30 && p.y > c[0].y - 30 && p.y < c[2].y + 30)
                        clear = false;
                }
                if (clear) return p;
            }
        }
        ADD_FAILURE() << "no free point on the picture";
        return {};
    }
    // Finds every difference in the plain picture, half a second apart.
    void FindAll(LevelItem* item) {
        for (size_t i = 0; i < item->buttons.size(); ++i) {
            TapSpot(item, i);
            game().Advance(0.5f);
        }
    }

    int OneShots(std::string_view clip) const {
        int n = 0;
        for (const auto& c : audio.CallsOf(NullAudioBackend::Op::PlayOneShot))
            if (c.clip == clip) ++n;
        return n;
    }

    ComponentRegistry registry;
    AssetBundles assets;
    NullAudioBackend audio;
    MemoryPrefsStore prefs;
    ScopedCurrent<PrefsStore> usePrefs;
    FakeClock clock{LocalDateTime{2024, 5, 14, 10, 0, 0, 0}};
    ScopedCurrent<Clock> useClock{clock};
    FakeLocale locale{DeviceLanguage::English};
    ScopedCurrent<Locale> useLocale{locale};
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
    Node* panelNode = nullptr;
    ZelGamePanel* panel = nullptr;
};

}  // namespace ts::testing
