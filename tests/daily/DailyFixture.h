#pragma once
// The daily challenges' tests play the shipped game headless, as the main mode's tests do (the start
// scene and ui.ab of the data folder, the real daily stage bundles, fixed frame steps, a fake ad SDK,
// a fake clock and a fresh preferences store).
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

class DailyTest : public ShippedGameTest {
protected:
    using DayStatus = DayItem::DayStatus;

    DailyTest() : ShippedGameTest(TS_DATA_DIR, nullptr, {2024, 3, 14, 10, 0, 0, 0}) {}

    // A new run of the game over the same preferences: a fresh world and fresh shared state.
    void NewSession() {
        ShippedGameTest::NewSession();
        calendar = nullptr;
    }

    void SetToday(int year, int month, int day) { clock.Set(LocalDateTime{year, month, day, 10, 0, 0, 0}); }

    // The shipped start scene: tab bar and menu. Ads are ready; the rating window was offered
    // already, so a win window shows its own buttons only.
    void StartGame() {
        ASSERT_NO_FATAL_FAILURE(ShippedGameTest::StartGame());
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
        return PointOffTheSpots(item, pc[0], pc[2]);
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

    DailyChallengesPanel* calendar = nullptr;
};

}  // namespace ts::testing
