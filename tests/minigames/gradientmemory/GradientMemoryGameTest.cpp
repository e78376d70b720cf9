// The gradient memory game over the shipped minigame.ab: board sizes by level, the glow and the
// taps it holds back, right and wrong boards, a deal that draws no target, and the mini-game
// achievements, stepped only by a game that runs out of time and announced back on the hub.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "achievements/AchieveCompletePanel.h"
#include "achievements/AchievementDataHandler.h"
#include "minigames/gradientmemory/MiniGame_GradientMemoryGame.h"
#include "platform/ui/Image.h"
#include "tests/minigames/GameScreenFixture.h"

namespace ts::testing {
namespace {

using MiniGame::MiniGame_GradienItem;
using MiniGame::MiniGame_GradientMemoryGame;

class GradientMemoryGameTest : public GameScreenTest {
protected:
    MiniGame_GradientMemoryGame* OpenGame() {
        MiniGame_GradientMemoryGame* g = Open<MiniGame_GradientMemoryGame>("GradientMemoryGame");
        return g;
    }
    std::vector<MiniGame_GradienItem*> Tiles(bool targets) const {
        std::vector<MiniGame_GradienItem*> found;
        for (Node* t : Live(screen->_itemParent.get()))
            if (auto* item = t->GetComponent<MiniGame_GradienItem>(); item && item->_isTarget == targets)
                found.push_back(item);
        return found;
    }
    size_t TileCount() const { return Live(screen->_itemParent.get()).size(); }
    static std::map<int, int> Progress(std::initializer_list<int> ids) {
        std::map<int, int> found;
        for (int id : ids) found[id] = AchievementDataHandler::instance().GetAchievementData(id)->progress;
        return found;
    }

    MiniGame_GradientMemoryGame* screen = nullptr;
};

TEST_F(GradientMemoryGameTest, BoardsGrowWithTheClearedBoards) {
    screen = OpenGame();
    ASSERT_TRUE(screen);
    const Vec2 panelCell = screen->_gridLayout->cellSize();
    struct Case {
        int cleared, tiles, rows;
        bool largest;
    };
    const Case cases[] = {{0, 9, 3, false},  {1, 12, 3, false}, {2, 16, 4, false},
                          {4, 16, 4, false}, {5, 25, 5, true},  {9, 25, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        screen->_index = c.cleared;
        screen->Init();
        game().Frames(2);
        EXPECT_EQ(TileCount(), static_cast<size_t>(c.tiles));
        EXPECT_EQ(screen->_gridLayout->count(), c.rows);
        EXPECT_EQ(screen->_gridLayout->cellSize(), (c.largest ? Vec2{120, 120} : panelCell));
        EXPECT_FALSE(Tiles(true).empty());
    }
}

TEST_F(GradientMemoryGameTest, TapsCountOnlyOnceTheGlowIsOverAndAWrongTileDealsTheSameSizeAgain) {
    screen = OpenGame();
    ASSERT_TRUE(screen);
    std::vector<MiniGame_GradienItem*> targets = Tiles(true);
    ASSERT_FALSE(targets.empty());
    // During the deal and the glow: a pulse and the click, nothing else.
    const int clicks = OneShots("Btn");  // the hub's card clicked too
    for (float at : {0.5f, 1.5f}) {
        game().Advance(at == 0.5f ? 0.5f : 1.f);
        ASSERT_TRUE(screen->isAniming);
        ASSERT_TRUE(game().Tap(targets[0]->node()));
        EXPECT_FALSE(targets[0]->IsRightClicked());
    }
    EXPECT_EQ(OneShots("Btn"), clicks + 2);
    EXPECT_EQ(Markers(screen, true) + Markers(screen, false), 0);
    game().Advance(1.1f);  // 2.5 s after the deal the glow is over
    ASSERT_FALSE(screen->isAniming);

    // A found tile tapped again is only a click.
    ASSERT_TRUE(game().Tap(targets[0]->node()));
    EXPECT_TRUE(targets[0]->IsRightClicked());
    EXPECT_EQ(Markers(screen, true), 1);
    game().Advance(0.3f);
    const int rights = OneShots("Right");
    ASSERT_TRUE(game().Tap(targets[0]->node()));
    EXPECT_EQ(OneShots("Right"), rights);
    EXPECT_EQ(OneShots("Btn"), clicks + 4);

    // A tile that did not glow: the error mark, a vibration, and a fresh board of 9; the taps while
    // the board shrinks away count for nothing.
    std::vector<MiniGame_GradienItem*> plain = Tiles(false);
    if (plain.empty()) GTEST_SKIP() << "this deal has no plain tile";
    ASSERT_TRUE(game().Tap(plain[0]->node()));
    EXPECT_EQ(Markers(screen, false), 1);
    EXPECT_EQ(OneShots("Error"), 1);
    EXPECT_EQ(host.vibrations, 1);
    EXPECT_TRUE(screen->isAniming);
    if (targets.size() > 1) {
        ASSERT_TRUE(game().Tap(targets[1]->node()));
    }
    game().Advance(0.4f);
    EXPECT_EQ(OneShots("Error"), 1);
    EXPECT_EQ(screen->_score, 0);
    EXPECT_EQ(screen->_index, 0);
    EXPECT_EQ(TileCount(), 9u);
}

TEST_F(GradientMemoryGameTest, FindingEveryTargetScoresFifteenAndDealsTheNextSize) {
    screen = OpenGame();
    ASSERT_TRUE(screen);
    for (int board = 0; board < 3; ++board) {
        SCOPED_TRACE(board);
        game().Advance(2.6f);
        ASSERT_FALSE(screen->isAniming);
        for (MiniGame_GradienItem* target : Tiles(true)) ASSERT_TRUE(game().Tap(target->node()));
        EXPECT_EQ(screen->_score, 15 * (board + 1));
        EXPECT_EQ(screen->_index, board + 1);
        game().Advance(0.4f);
        EXPECT_EQ(TileCount(), board == 0 ? 12u : 16u);
    }
    EXPECT_EQ(prefs.GetInt("MINIGAME_GRADIENMEMORYGAME_SCORE"), 45);
}

TEST_F(GradientMemoryGameTest, ADealWithoutATargetIsDrawnAgain) {
    screen = OpenGame();
    ASSERT_TRUE(screen);
    game().Advance(3.f);
    // Nine plain tiles first, then a draw with one target (the fifth tile).
    random.queued = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1};
    const int before = screen->redeals;
    screen->Init();
    EXPECT_EQ(screen->redeals, before + 1);
    ASSERT_EQ(screen->_goList.size(), 1u);
    std::vector<MiniGame_GradienItem*> targets = Tiles(true);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->node(), Live(screen->_itemParent.get())[4]);
    game().Advance(2.6f);
    EXPECT_FALSE(screen->isAniming) << "the glow ends and the board takes taps";
    ASSERT_TRUE(game().Tap(targets[0]->node()));
    EXPECT_EQ(screen->_score, 15);
}

TEST_F(GradientMemoryGameTest, OnlyAGameEndedByTimeStepsTheMiniGameAchievementsAnnouncedOnTheHub) {
    // Ended by the end button: nothing moves.
    screen = OpenGame();
    ASSERT_TRUE(screen);
    game().Advance(5.f);
    ASSERT_TRUE(game().Tap(screen->_endButton->node()));
    ASSERT_TRUE(Ended(screen));
    EXPECT_EQ(Progress({4, 5, 6, 7}), (std::map<int, int>{{4, 0}, {5, 0}, {6, 0}, {7, 0}}));
    Destroy(screen->node());
    game().Frames(1);

    // Again from the hub, to the end of the time: one step each, the first record completes, and
    // it is announced once the game screen has gone and the hub shows again.
    auto* hub = FindObjectOfType<MiniGame::MiniGamePanel>();
    ASSERT_TRUE(hub);
    screen = OpenGame();
    ASSERT_TRUE(screen);
    game().Advance(118.5f);
    EXPECT_FALSE(Ended(screen));
    game().Advance(1.f);
    ASSERT_TRUE(Ended(screen));
    EXPECT_EQ(Progress({4, 5, 6, 7}), (std::map<int, int>{{4, 1}, {5, 1}, {6, 1}, {7, 1}}));
    game().Advance(3.f);
    EXPECT_EQ(Progress({4}), (std::map<int, int>{{4, 1}}));  // once per game
    EXPECT_FALSE(FindObjectOfType<AchieveCompletePanel>());

    ASSERT_TRUE(game().Tap(screen->_resultPanel->_continuButton->node()));
    game().Advance(0.7f);
    EXPECT_FALSE(FindObjectOfType<MiniGame_GradientMemoryGame>());
    EXPECT_EQ(FindObjectOfType<MiniGame::MiniGamePanel>(), hub);
    AchieveCompletePanel* popup = FindObjectOfType<AchieveCompletePanel>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->_nameText->text(), Language::GetNativeLanguage("Achievement_Name_4"));
}

}  // namespace
}  // namespace ts::testing
