#pragma once
// The daily challenges' tests play the shipped game headless, as the main mode's tests do (the start
// scene and ui.ab of the data folder, the real daily stage bundles, fixed frame steps, a fake ad SDK,
// a fake clock and a fresh preferences store), with the daily challenges' components registered.
// The clock's date is the test's "today"; helpers open the calendar tab, play a day's pairs and
// read the calendar's cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InitPanel.h"
#include "core/MenuPanel.h"
#include "daily/DailyChallengeData.h"
#include "daily/DailyChallengesPanel.h"
#include "daily/DailyComponents.h"
#include "daily/DailyGamePanel.h"
#include "daily/DayItem.h"
#include "daily/MenuChallengeButton.h"
#include "daily/TrophyPanel.h"
#include "platform/scene/World.h"
#include "services/Language.h"
#include "tests/play/PlayFixture.h"

namespace ts::testing {

class DailyTest : public ::testing::Test {
protected:
    using DayStatus = DayItem::DayStatus;
    static constexpr const char* kRewarded = "Rewarded_Android";
    static constexpr const char* kInterstitial = "Interstitial_Android";

    DailyTest() : assets(MakeRegistry()) {
        SetDataFolder(TS_DATA_DIR);
        Notification::NotificationCenter::ResetDefault();
        Common::ResetForTests();
        AdsManager::ResetForTests();
        SoundChannel::SetBackend(&audio);
        SetLogToStderr(false);
        Random::SetCurrent(&random);
    }
    ~DailyTest() override {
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
        RegisterDailyComponents(registry);
        InstallComponentLookup(registry);
        return registry;
    }

    TestGame& game() { return *session; }

    // A new run of the game over the same preferences: a fresh world and fresh shared state.
    void NewSession() {
        session.reset();
        Notification::NotificationCenter::ResetDefault();
        Common::ResetForTests();
        AdsManager::ResetForTests();
        session.emplace(7);
        Random::SetCurrent(&random);
        canvas = nullptr;
        calendar = nullptr;
    }

    void SetToday(int year, int month, int day) { clock.Set(LocalDateTime{year, month, day, 10, 0, 0, 0}); }

    // The shipped start scene: tab bar and menu. Ads are ready; the rating window was offered
    // already, so a win window shows its own buttons only.
    void StartGame() {
        ASSERT_GT(LoadScene("scene.json", game().world(), assets), 0u);
        game().Frames(2);
        canvas = game().root()->Find("Canvas");
        ASSERT_TRUE(canvas);
        AdsManager::isLoaded = true;
        AdsManager::isInterstitialLoaded = true;
        if (!prefs.HasKey("Rate")) prefs.SetInt("Rate", 1);
    }

    // The tab bar's challenge tab, through its fade.
    void OpenCalendar() {
        InitPanel* tabs = FindObjectOfType<InitPanel>();
        ASSERT_TRUE(tabs);
        ASSERT_TRUE(game().Tap(tabs->_challengeButton->node()));
        game().Advance(0.7f);
        calendar = FindObjectOfType<DailyChallengesPanel>();
        ASSERT_TRUE(calendar);
    }

    MenuPanel* Menu() { return FindObjectOfType<MenuPanel>(); }
    MenuChallengeButton* MenuButton() {
        MenuPanel* menu = Menu();
        return menu ? menu->_challengeButton->node()->GetComponent<MenuChallengeButton>() : nullptr;
    }

    // The daily stage screen once it has started.
    DailyGamePanel* Daily() { return FindObjectOfType<DailyGamePanel>(); }

    // Builds "DailyGamePanel" for a date as the calendar does (without its fade) and lets it start.
    DailyGamePanel* OpenDay(int year, int month, int day) {
        Node* node = UIFactory::instance->CreateUI(UIPanelName::DailyGame, canvas);
        auto* panel = node->GetComponent<DailyGamePanel>();
        panel->ReloadDate(day, month, year);
        game().Frames(1);
        return panel;
    }

    // The day's picture number of the current pair, from the stage instance's name ("14(Clone)").
    static int StageNumber(const DailyGamePanel* panel) {
        return std::stoi(panel->item1->node()->parent()->name());
    }

    // Finds every difference of the current pair in the plain picture, half a second apart; the pair
    // is counted 0.4 s after the last find and won 0.5 s later.
    void SolvePair(DailyGamePanel* panel) {
        LevelItem* plain = panel->item1.get();
        ASSERT_TRUE(plain);
        const size_t spots = plain->buttons.size();
        for (size_t i = 0; i < spots; ++i) {
            game().Tap(plain->buttons[i]->node());
            game().Advance(0.5f);
        }
        game().Advance(0.5f);
    }

    // A point of the picture that lies on no difference spot.
    static Vec2 MissPoint(LevelItem* item) {
        Vec2 pc[4];
        item->node()->WorldCorners(pc);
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

    // One countdown tick: steps frames until the elapsed time changes (or two seconds passed).
    void Tick(DailyGamePanel* panel) {
        const int before = panel->_currentTime;
        for (int i = 0; i < 120 && panel->_currentTime == before; ++i) game().Frames(1);
    }
    void RunDownTo(DailyGamePanel* panel, int left) {
        for (int i = 0; i < 400 && panel->RemainingTime() > left; ++i) Tick(panel);
        ASSERT_EQ(panel->RemainingTime(), left);
    }

    // What the calendar shows in cell i: its number and state.
    struct Cell {
        int number;
        DayStatus status;
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    Cell CellAt(size_t i) const {
        DayItem* cell = calendar->_dayItems.at(i).get();
        return {cell->_currentDay, cell->dayStatus()};
    }
    // The look shown by cell i must be the one of its state, and its number the one it holds.
    void ExpectLookMatches(size_t i) const {
        DayItem* cell = calendar->_dayItems.at(i).get();
        const DayStatus s = cell->dayStatus();
        EXPECT_EQ(cell->_normal->activeSelf(), s == DayStatus::Normal) << "cell " << i;
        EXPECT_EQ(cell->_normalSelected->activeSelf(), s == DayStatus::NormalSelected) << "cell " << i;
        EXPECT_EQ(cell->_completed->activeSelf(), s == DayStatus::Completed) << "cell " << i;
        EXPECT_EQ(cell->_completedSelected->activeSelf(), s == DayStatus::CompletedSelected) << "cell " << i;
        EXPECT_EQ(cell->_future->node()->activeSelf(), s == DayStatus::Future) << "cell " << i;
        const std::string number = std::to_string(cell->_currentDay);
        EXPECT_EQ(cell->_future->text(), number);
        EXPECT_EQ(cell->_normal->Find("Text")->GetComponent<Text>()->text(), number);
        EXPECT_EQ(cell->_normalSelected->Find("Text")->GetComponent<Text>()->text(), number);
    }
    // The states of the displayed month's days 1..n, in order.
    std::vector<DayStatus> DayStates() const {
        std::vector<DayStatus> out;
        const int days = DaysInMonth(calendar->_yearIndex, calendar->_monthIndex);
        for (int d = 1; d <= days; ++d) out.push_back(calendar->CellOfDay(d)->dayStatus());
        return out;
    }

    static void Complete(int year, int month, int day) {
        DailyChallengeData::SetDayCompleted(year, month, day);
    }
    static void CompleteMonth(int year, int month, int except = 0) {
        for (int d = 1; d <= DaysInMonth(year, month); ++d)
            if (d != except) Complete(year, month, d);
    }

    ComponentRegistry registry;
    AssetBundles assets;
    NullAudioBackend audio;
    MemoryPrefsStore prefs;
    ScopedCurrent<PrefsStore> usePrefs{prefs};
    FakeClock clock{LocalDateTime{2024, 3, 14, 10, 0, 0, 0}};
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
    ScriptedRandom random{7};
    std::optional<TestGame> session{std::in_place, 7};

    Node* canvas = nullptr;
    DailyChallengesPanel* calendar = nullptr;
};

}  // namespace ts::testing
