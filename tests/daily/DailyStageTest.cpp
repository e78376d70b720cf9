// The daily stage screen played through the shipped start scene and the daily stage bundles: three
// pairs numbered day x pair against one 210 s clock, misses, the completion key and its notice, the
// replay after a game over, pause and back; and the menu's challenge button, which opens today's
// challenge or, once it is done, the calendar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/AchieveCompletePanel.h"
#include "core/base/NotificationKey.h"
#include "tests/daily/DailyFixture.h"

namespace ts {
namespace {

using testing::DailyTest;
using testing::EventRecorder;
using DayStatus = DayItem::DayStatus;

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{0xC6 / 255.f, 0x28 / 255.f, 0x28 / 255.f, 1};

class DailyStageTest : public DailyTest {};

TEST_F(DailyStageTest, ThreePairsAreNumberedDayTimesPairAndShareOneClock) {
    EventRecorder reloads(Notification::NotificationKey::UserDataReload);
    StartGame();
    DailyGamePanel* daily = OpenDay(2024, 3, 7);
    EXPECT_EQ(daily->_gameTime, 210);
    EXPECT_EQ(daily->timeText->text(), "03:29");  // the first tick comes with the first pair
    EXPECT_EQ(daily->_dateText->text(), "Daily Challenges  7-3-2024");

    for (int pair = 1; pair <= 3; ++pair) {
        SCOPED_TRACE(pair);
        EXPECT_EQ(daily->_levelIndex, pair);
        EXPECT_EQ(StageNumber(daily), 7 * pair);
        EXPECT_EQ(daily->levelText->text(), "Level " + std::to_string(pair));
        EXPECT_EQ(daily->itemIndex, 0);
        const int elapsed = daily->_currentTime;
        SolvePair(daily);
        // Nothing is saved or announced before the third pair; the clock never starts again.
        EXPECT_EQ(prefs.HasKey("YEAR_2024_MONTH_3_DAY_7"), pair == 3);
        EXPECT_EQ(reloads.values.size(), pair == 3 ? 1u : 0u);
        EXPECT_GT(daily->_currentTime, elapsed);
    }
    EXPECT_EQ(prefs.GetInt("YEAR_2024_MONTH_3_DAY_7"), 1);
    EXPECT_EQ(reloads.values, std::vector<bool>{true});
    EXPECT_TRUE(daily->winGo->activeSelf());
    EXPECT_TRUE(daily->isPause);
    EXPECT_EQ(daily->levelText->text(), "3/3");
    EXPECT_EQ(prefs.GetInt("CurrentStage"), 1);  // the main mode's counter is not touched
    const int left = daily->RemainingTime();
    game().Advance(3);
    EXPECT_EQ(daily->RemainingTime(), left);  // held under the win window
}

TEST_F(DailyStageTest, NextPairStartsWithTheTimeThatWasLeft) {
    StartGame();
    DailyGamePanel* daily = OpenDay(2024, 3, 2);
    daily->_currentTime = 160;  // 50 s left when pair 1 is won
    daily->Win();
    EXPECT_EQ(daily->_levelIndex, 2);
    EXPECT_EQ(StageNumber(daily), 4);
    EXPECT_EQ(daily->levelText->text(), "Level 2");
    game().Frames(1);
    EXPECT_EQ(daily->timeText->text(), "00:49");
    // Day 2's third pair and day 3's second share their pictures (number 6).
    daily->Win();
    EXPECT_EQ(StageNumber(daily), 6);
    Destroy(daily->node());
    game().Frames(1);
    DailyGamePanel* other = OpenDay(2024, 3, 3);
    other->Win();
    EXPECT_EQ(StageNumber(other), 6);
}

TEST_F(DailyStageTest, MissCostsTenSecondsNeverBelowZero) {
    StartGame();
    DailyGamePanel* daily = OpenDay(2024, 3, 7);
    RunDownTo(daily, 100);
    game().Tap(MissPoint(daily->item2.get()));
    EXPECT_EQ(daily->RemainingTime(), 90);
    EXPECT_EQ(daily->timeText->text(), "01:30");
    RunDownTo(daily, 6);
    game().Tap(MissPoint(daily->item1.get()));
    EXPECT_EQ(daily->RemainingTime(), 0);
    EXPECT_EQ(daily->timeText->text(), "00:00");
    EXPECT_FALSE(daily->overGo->activeSelf());
    Tick(daily);
    EXPECT_TRUE(daily->overGo->activeSelf());
    EXPECT_FALSE(daily->IsInvoking());
    EXPECT_FALSE(prefs.HasKey("YEAR_2024_MONTH_3_DAY_7"));
}

TEST_F(DailyStageTest, TimeLabelIsBlackAboveThirtySecondsAndRedFromThirtyDown) {
    StartGame();
    DailyGamePanel* daily = OpenDay(2024, 3, 7);
    struct Row {
        int left;
        Color color;
    };
    for (const Row row : {Row{31, kBlack}, Row{30, kRed}, Row{29, kRed}}) {
        RunDownTo(daily, row.left);
        EXPECT_EQ(daily->timeText->color(), row.color) << row.left;
    }
}

TEST_F(DailyStageTest, ReplayAfterGameOverStartsTheDayAgainAtPairOne) {
    StartGame();
    DailyGamePanel* daily = OpenDay(2024, 3, 9);
    SolvePair(daily);
    SolvePair(daily);
    ASSERT_EQ(daily->_levelIndex, 3);
    RunDownTo(daily, 0);
    ASSERT_TRUE(daily->overGo->activeSelf());
    const size_t interstitials = ads.ShowCount(kInterstitial);
    ASSERT_TRUE(game().Tap(daily->overGo->Find("window/Again")));
    EXPECT_EQ(ads.ShowCount(kInterstitial), interstitials + 1);
    EXPECT_FALSE(daily->overGo->activeSelf());
    game().Frames(2);
    EXPECT_EQ(daily->_levelIndex, 1);
    EXPECT_EQ(StageNumber(daily), 9);
    EXPECT_EQ(daily->_gameTime, 210);
    EXPECT_EQ(daily->RemainingTime(), 209);
    EXPECT_EQ(daily->timeText->text(), "03:29");
}

TEST_F(DailyStageTest, PauseAndBackActOnEveryPressAlsoWhileHeld) {
    StartGame();
    DailyGamePanel* daily = OpenDay(2024, 3, 7);
    game().PressKey(kBackKey);
    game().Frames(1);
    EXPECT_TRUE(daily->pauseGo->activeSelf());
    EXPECT_EQ(ads.ShowCount(kInterstitial), 1u);
    const int elapsed = daily->_currentTime;
    game().Advance(2);
    EXPECT_EQ(daily->_currentTime, elapsed);
    daily->pauseGo->SetActive(false);  // as if popped out, the screen still held
    game().PressKey(kBackKey);
    game().Frames(1);
    EXPECT_TRUE(daily->pauseGo->activeSelf());
    EXPECT_EQ(ads.ShowCount(kInterstitial), 2u);  // a second press asks again
    daily->BackMenuEvent();
    EXPECT_TRUE(daily->node()->Find("Tip")->activeSelf());
    EXPECT_TRUE(daily->isPause);
}

TEST_F(DailyStageTest, WonDayLeavesThePanelFromTheWinWindow) {
    StartGame();
    OpenCalendar();
    game().Tap(calendar->_startButton->node());
    game().Advance(0.7f);
    DailyGamePanel* daily = Daily();
    ASSERT_TRUE(daily);
    for (int pair = 0; pair < 3; ++pair) SolvePair(daily);
    Node* next = daily->winGo->Find("window/Continue");
    game().Advance(2.1f);  // the window's entry, then its continue button fades in
    ASSERT_TRUE(next->activeInHierarchy());
    game().Tap(next);
    game().Advance(0.7f);
    EXPECT_FALSE(Daily());
    EXPECT_EQ(FindObjectOfType<DailyChallengesPanel>(), calendar);  // uncovered, already redrawn
    EXPECT_EQ(calendar->CellOfDay(14)->dayStatus(), DayStatus::CompletedSelected);
}

TEST_F(DailyStageTest, MenuChallengeButtonOpensTodayAndOnceDoneTheCalendar) {
    StartGame();
    MenuPanel* menu = Menu();
    MenuChallengeButton* button = MenuButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->_dayText->text(), "14");
    EXPECT_EQ(button->_statusText->text(), Language::GetNativeLanguage("Daily_ChallengeStatus_Start"));

    game().Tap(menu->_challengeButton->node());
    EXPECT_EQ(ads.ShowCount(kInterstitial), 1u);  // at once, not after the fade
    game().Advance(0.7f);
    DailyGamePanel* daily = Daily();
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->_dayIndex, 14);
    EXPECT_EQ(daily->_monthIndex, 3);
    EXPECT_EQ(daily->_yearIndex, 2024);
    EXPECT_EQ(StageNumber(daily), 14);
    for (int pair = 0; pair < 3; ++pair) SolvePair(daily);
    ASSERT_EQ(prefs.GetInt("YEAR_2024_MONTH_3_DAY_14"), 1);
    // The menu under the panel follows without being rebuilt.
    EXPECT_EQ(Menu(), menu);
    EXPECT_EQ(button->_statusText->text(), Language::GetNativeLanguage("Daily_ChallengeStatus_Completed"));

    game().Advance(3.1f);
    ASSERT_TRUE(game().Tap(daily->winGo->Find("window/Menu")));
    game().Advance(0.7f);
    ASSERT_FALSE(Daily());
    // Back on the menu, the first completed day is announced; the pop-up takes the touches until closed.
    AchieveCompletePanel* popup = FindObjectOfType<AchieveCompletePanel>();
    ASSERT_TRUE(popup);
    game().Advance(1.5f);
    ASSERT_TRUE(game().Tap(popup->_closeButton->node()));
    game().Frames(1);

    // Today is done: the same button switches the tab bar to the calendar.
    game().Tap(menu->_challengeButton->node());
    game().Advance(0.7f);
    EXPECT_FALSE(Daily());
    InitPanel* tabs = FindObjectOfType<InitPanel>();
    EXPECT_EQ(tabs->_tabName, tabs->_challengeButton->node()->name());
    calendar = FindObjectOfType<DailyChallengesPanel>();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->CellOfDay(14)->dayStatus(), DayStatus::CompletedSelected);
    EXPECT_EQ(calendar->_signText->text(), "1/31");
}

TEST_F(DailyStageTest, MenuLeftOpenAcrossMidnightKeepsItsDayAndFollowsTheNewDateAtTheNextNotice) {
    Complete(2024, 3, 14);
    StartGame();
    MenuChallengeButton* button = MenuButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->_statusText->text(), Language::GetNativeLanguage("Daily_ChallengeStatus_Completed"));
    SetToday(2024, 3, 15);
    Notification::NotificationCenter::Default().Post(Notification::NotificationKey::UserDataReload, true);
    EXPECT_EQ(button->_dayText->text(), "14");
    EXPECT_EQ(button->_statusText->text(), Language::GetNativeLanguage("Daily_ChallengeStatus_Start"));
}

// On a phone and on a tablet both pictures are shown in their own aspect, as the player sees them.
TEST_F(DailyStageTest, PicturesKeepTheirAspectOnPhoneAndTablet) {
    StartGame();
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "tablet" : "phone");
        Common::isPad = pad;
        DailyGamePanel* daily = OpenDay(2024, 3, 7);
        for (LevelItem* item : {daily->item1.get(), daily->item2.get()}) {
            Node* picture = item->node();
            for (Node* shown : {picture, picture->Find("Contrast")}) {
                ASSERT_NE(shown, nullptr);
                const Image* image = shown->GetComponent<Image>();
                ASSERT_TRUE(image && image->sprite());
                Vec2 c[4];
                shown->WorldCorners(c);
                const float shownAspect = (c[2].x - c[0].x) / (c[2].y - c[0].y);
                const float pictureAspect =
                    static_cast<float>(image->sprite()->width) / static_cast<float>(image->sprite()->height);
                EXPECT_NEAR(pictureAspect / shownAspect, 1.f, 1.f / (c[2].x - c[0].x));
            }
        }
        Destroy(daily->node());
        game().Frames(1);
    }
    Common::isPad = false;
}

}  // namespace
}  // namespace ts
