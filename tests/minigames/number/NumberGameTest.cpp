// The number game over the shipped minigame.ab: board sizes by level, taps in and out of order, the
// scale guard, and the points of a cleared board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/number/MiniGame_NumberGame.h"
#include "tests/minigames/GameScreenFixture.h"

namespace ts::testing {
namespace {

using MiniGame::MiniGame_NumberGame;

class NumberGameTest : public GameScreenTest {
protected:
    MiniGame_NumberGame* OpenGame() {
        MiniGame_NumberGame* g = Open<MiniGame_NumberGame>("NumberGame");
        game().Advance(1.f);  // every tile has appeared
        return g;
    }
    std::vector<Node*> Tiles() const { return Live(screen->_itemParent.get()); }
    Node* TileOf(int number) const {
        for (Node* t : Tiles())
            if (t->Find("Text")->GetComponent<ts::Text>()->text() == std::to_string(number)) return t;
        return nullptr;
    }
    void ClearBoard() {
        const int n = static_cast<int>(Tiles().size());
        for (int k = 1; k <= n; ++k) {
            ASSERT_TRUE(game().Tap(TileOf(k)));
            game().Advance(0.25f);
        }
        game().Advance(1.f);  // the next board is dealt and has appeared
    }

    MiniGame_NumberGame* screen = nullptr;
};

TEST_F(NumberGameTest, BoardsGrowWithTheClearedBoardsAndShowEveryNumberOnce) {
    screen = OpenGame();
    ASSERT_TRUE(screen);
    struct Case {
        int cleared, tiles, rows;
    };
    const Case cases[] = {{0, 6, 2}, {3, 8, 2}, {6, 12, 3}, {9, 16, 4}, {14, 16, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        screen->_index = c.cleared;
        screen->Init();
        game().Advance(1.5f);
        std::vector<int> numbers;
        for (Node* t : Tiles())
            numbers.push_back(std::stoi(t->Find("Text")->GetComponent<ts::Text>()->text()));
        std::sort(numbers.begin(), numbers.end());
        std::vector<int> expected(c.tiles);
        for (int i = 0; i < c.tiles; ++i) expected[i] = i + 1;
        EXPECT_EQ(numbers, expected);
        EXPECT_EQ(screen->_gridLayout->count(), c.rows);
        EXPECT_EQ(screen->_gridLayout->constraint(), GridConstraint::FixedRowCount);
    }
}

TEST_F(NumberGameTest, RightTapsRemoveTheirTilesAWrongOneChangesNothingAndAClearedBoardGivesItsTiles) {
    screen = OpenGame();
    ASSERT_TRUE(screen);
    // A higher number out of turn: click, error, a wrong marker, a vibration; 1 is still expected.
    const int clicks = OneShots("Btn");  // the hub's card clicked too
    ASSERT_TRUE(game().Tap(TileOf(3)));
    EXPECT_EQ(OneShots("Btn"), clicks + 1);
    EXPECT_EQ(OneShots("Error"), 1);
    EXPECT_EQ(Markers(screen, false), 1);
    EXPECT_EQ(host.vibrations, 1);
    EXPECT_EQ(screen->_itemIndex, 1);
    EXPECT_EQ(screen->_score, 0);
    game().Advance(0.3f);

    // In order: each tile shrinks away and scores a point, with no "Right" sound.
    Node* one = TileOf(1);
    ASSERT_TRUE(game().Tap(one));
    EXPECT_EQ(screen->_score, 1);
    EXPECT_EQ(screen->_itemIndex, 2);
    EXPECT_EQ(Markers(screen, true), 1);
    EXPECT_EQ(OneShots("Right"), 0);
    game().Advance(0.4f);
    EXPECT_EQ(one->localScale(), (Vec3{0, 0, 0}));
    ASSERT_TRUE(game().Tap(one));  // a vanished tile takes no tap
    EXPECT_EQ(screen->_score, 1);

    for (int k = 2; k <= 6; ++k) {
        ASSERT_TRUE(game().Tap(TileOf(k)));
        game().Advance(0.25f);
    }
    EXPECT_EQ(screen->_score, 6);
    game().Advance(0.2f);
    EXPECT_EQ(screen->_index, 1);
    EXPECT_EQ(screen->_itemIndex, 1);
    EXPECT_EQ(Tiles().size(), 6u);
    EXPECT_EQ(Text(screen->_currentScoreText), Language::GetNativeLanguage("Mini_CurrentScore") + ": 6");
    EXPECT_EQ(prefs.GetInt("MINIGAME_NUMBERGAME_SCORE"), 6);

    // Three cleared boards: 6 + 6 + 6 points, and the fourth board has 8 tiles.
    game().Advance(1.f);
    ClearBoard();
    ClearBoard();
    EXPECT_EQ(screen->_score, 18);
    EXPECT_EQ(Tiles().size(), 8u);
}

TEST_F(NumberGameTest, TilesStillAppearingOrPulsingTakeNoTap) {
    screen = OpenGame();
    ASSERT_TRUE(screen);
    // Right after a deal the tiles are still growing.
    screen->Init();
    game().Frames(1);
    const int clicks = OneShots("Btn");
    ASSERT_TRUE(game().Tap(TileOf(1)));
    EXPECT_EQ(OneShots("Btn"), clicks);
    EXPECT_EQ(screen->_score, 0);
    game().Advance(1.f);

    // The same tile twice within the pulse: the second tap is ignored.
    ASSERT_TRUE(game().Tap(TileOf(4)));
    ASSERT_TRUE(game().Tap(TileOf(4)));
    EXPECT_EQ(OneShots("Btn"), clicks + 1);
    EXPECT_EQ(OneShots("Error"), 1);
    game().Advance(0.3f);
    ASSERT_TRUE(game().Tap(TileOf(4)));
    EXPECT_EQ(OneShots("Error"), 2);
}

}  // namespace
}  // namespace ts::testing
