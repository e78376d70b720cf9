// Achievements that move in play: a main-mode win, every difference found, a completed daily day and
// a month trophy each step their records once, and a record they complete is announced once the
// player is back between screens (the menu after a stage, the calendar after a daily challenge).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "achievements/AchieveCompletePanel.h"
#include "achievements/AchievementDataHandler.h"
#include "achievements/AchievementEvents.h"
#include "achievements/AchievementItem.h"
#include "achievements/AchievementPanel.h"
#include "core/InitPanel.h"
#include "play/GameWin.h"
#include "services/Language.h"
#include "tests/daily/DailyFixture.h"
#include "tests/play/PlayFixture.h"

namespace ts::testing {
namespace {

// Progress by record id, for the records that have moved.
std::map<int, int> Moved() {
    std::map<int, int> moved;
    for (const auto& record : AchievementDataHandler::instance().GetAchievementDatas())
        if (record->progress != 0) moved[record->id] = record->progress;
    return moved;
}

AchieveCompletePanel* ShownPopup() {
    AchieveCompletePanel* popup = FindObjectOfType<AchieveCompletePanel>(true);
    return popup && popup->node()->activeInHierarchy() ? popup : nullptr;
}

// The title the pop-up or a row shows for a record of the shipped table.
std::string Title(int id) {
    return Language::GetNativeLanguage("Achievement_Name_" + std::to_string(id));
}

using StageAchievementsTest = PlayTest;

TEST_F(StageAchievementsTest, FindsAndAWinStepTheirRecordsOnceAndThePopupWaitsForTheMenu) {
    prefs.SetInt("Rate", 1);  // the rating window was offered already: the win window shows its buttons
    StartGame();
    OpenStage(3);
    LevelItem* plain = panel->item1.get();
    LevelItem* contrast = panel->item2.get();

    // One find steps records 1 to 3 once, though both pictures play it; the same spot again, in
    // either picture, is no new find.
    TapSpot(plain, 0);
    game().Advance(0.5f);
    EXPECT_EQ(Moved(), (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    TapSpot(plain, 0);
    TapSpot(contrast, 0);
    game().Advance(0.5f);
    EXPECT_EQ(Moved(), (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_NE(prefs.GetString(AchievementDataHandler::kPrefsKey).find(R"("id":"1")"), std::string::npos)
        << "saved with each find";

    // The win steps the stage records 0, 8 and 9 once.
    TapSpot(contrast, 1);
    game().Advance(0.5f);
    TapSpot(plain, 2);
    game().Advance(1.f);
    ASSERT_TRUE(panel->winGo->activeSelf());
    EXPECT_EQ(Moved(), (std::map<int, int>{{0, 1}, {1, 3}, {2, 3}, {3, 3}, {8, 1}, {9, 1}}));

    // Record 0 is complete, but the stage is still on screen: nothing is announced yet, also not
    // after the fade of "continue", which builds the next stage.
    ASSERT_EQ(AchievementDataHandler::instance().achievemenQueue.size(), 1u);
    EXPECT_FALSE(ShownPopup());
    game().Advance(3.1f);
    ASSERT_TRUE(game().Tap(panel->winGo->Find("window/Continue")));
    game().Advance(0.7f);
    EXPECT_FALSE(ShownPopup());
    EXPECT_EQ(Moved()[0], 1);

    // Back on the menu, the pop-up announces the first win.
    FindAll(panel->item1.get());
    game().Advance(0.5f);
    EXPECT_EQ(Moved()[8], 2);
    game().Advance(3.1f);
    ASSERT_TRUE(game().Tap(panel->winGo->Find("window/Menu")));
    game().Advance(0.7f);
    EXPECT_FALSE(canvas->Find("GamePanel(Clone)"));
    AchieveCompletePanel* popup = ShownPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->_nameText->text(), Title(0));
    EXPECT_EQ(AchievementDataHandler::instance().achievemenQueue.size(), 0u);
}

class DailyAchievementsTest : public DailyTest {
protected:
    void PlayToday() {
        ASSERT_TRUE(game().Tap(calendar->_startButton->node()));
        game().Advance(0.7f);
        DailyGamePanel* daily = Daily();
        ASSERT_TRUE(daily);
        for (int pair = 0; pair < 3; ++pair) SolvePair(daily);
        ASSERT_TRUE(daily->winGo->activeSelf());
    }
};

TEST_F(DailyAchievementsTest, ADayStepsItsRecordsOnceEverAndTheMonthTrophyItsOwnAnnouncedOnTheCalendar) {
    CompleteMonth(2024, 3, /*except=*/14);
    StartGame();
    OpenCalendar();

    // Today's challenge completes the day and with it the month.
    PlayToday();
    std::map<int, int> moved = Moved();
    const int finds = moved[1];
    EXPECT_GE(finds, 3);  // every find of the three pairs counts, as in the main mode
    EXPECT_EQ(moved,
              (std::map<int, int>{{1, finds}, {2, finds}, {3, finds}, {10, 1}, {11, 1}, {12, 1}, {13, 1}}));

    // The daily screen is still up: the two completed records (the day, then the trophy) wait.
    EXPECT_FALSE(ShownPopup());
    game().Advance(2.1f);
    ASSERT_TRUE(game().Tap(Daily()->winGo->Find("window/Continue")));
    game().Advance(0.7f);
    ASSERT_FALSE(Daily());
    ASSERT_EQ(FindObjectOfType<DailyChallengesPanel>(), calendar);
    AchieveCompletePanel* popup = ShownPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->_nameText->text(), Title(10));
    game().Advance(1.5f);
    ASSERT_TRUE(game().Tap(popup->_closeButton->node()));
    game().Frames(1);
    ASSERT_TRUE(ShownPopup());
    EXPECT_EQ(popup->_nameText->text(), Title(12));
    game().Advance(1.5f);
    ASSERT_TRUE(game().Tap(popup->_closeButton->node()));
    game().Frames(1);
    EXPECT_FALSE(ShownPopup());

    // Playing the done day again counts its finds, but neither the day nor the trophy again.
    PlayToday();
    moved = Moved();
    EXPECT_GT(moved[1], finds);
    EXPECT_EQ(moved[10], 1);
    EXPECT_EQ(moved[11], 1);
    EXPECT_EQ(moved[12], 1);
    EXPECT_EQ(moved[13], 1);
    EXPECT_EQ(moved.count(0), 0u);  // a daily win is no main-mode stage
}

}  // namespace
}  // namespace ts::testing
