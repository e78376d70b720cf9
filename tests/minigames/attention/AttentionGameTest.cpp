// The attention game on the shipped screen: boards by level with exactly one identical pair, the
// right and the wrong pair, unselecting a tile, and taps ignored while a pair is settled.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "minigames/attention/MiniGame_AttentionGame.h"
#include "tests/minigames/MiniGameFixture.h"

namespace ts::testing {
namespace {

using MiniGame::MiniGame_AttentionGame;

// Plays the attention game by tapping real tiles and reads the game's own fields to see what each
// tap did. Open goes through the hub to the game, and Pick then searches the dealt board for a
// matching or a differing pair by node name. The clock is stepped by hand, because tiles appear,
// settle and are replaced over time, so a check made too early would meet the previous state.
class AttentionGameTest : public MiniGameTest {
protected:
    // Gives null when the hub does not open, so each test asserts on the result before it touches
    // the board.
    MiniGame_AttentionGame* Open() {
        if (!OpenHub()) return nullptr;
        auto* g = OpenGame<MiniGame_AttentionGame>("AttentionGame");
        game().Advance(1.5f);  // the tiles have appeared
        return g;
    }
    // Two tiles of the board: the identical pair, or two that differ.
    static std::pair<Node*, Node*> Pick(MiniGame_AttentionGame* g, bool identical) {
        // A name met a second time marks the identical pair: for names A, B, A the first and third
        // tiles come back.
        std::map<std::string, Node*> seen;
        Node* first = nullptr;
        for (const Ref<Node>& t : g->_goList) {
            if (auto it = seen.find(t->name()); it != seen.end() && identical) return {it->second, t.get()};
            seen[t->name()] = t.get();
            // For a differing pair the first tile is kept until a tile with another name turns up.
            // Names A, A, B give the first and third tiles, so the identical pair is never
            // returned here.
            if (!identical && !first)
                first = t.get();
            else if (!identical && t->name() != first->name())
                return {first, t.get()};
        }
        return {nullptr, nullptr};
    }
    static std::string Background(Node* tile) { return tile->GetComponent<Image>()->sprite()->name; }
    // The length is compared first, because the unsigned subtraction would wrap around for a
    // string shorter than its tail.
    static bool EndsWith(const std::string& s, std::string_view tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
};

TEST_F(AttentionGameTest, BoardsGrowWithTheLevelAndHoldExactlyOneIdenticalPair) {
    auto* g = Open();
    ASSERT_TRUE(g);
    struct Case {
        int index, tiles, rows;
    };
    // The cases sit on both sides of each change: index 2 to 3 goes from 8 to 12 tiles, 5 to 6
    // from 12 to 16, and 8 to 9 keeps 16 tiles but adds a row. Index 25 shows that growth stops
    // there.
    for (const Case& c : {Case{0, 8, 2}, Case{2, 8, 2}, Case{3, 12, 3}, Case{5, 12, 3}, Case{6, 16, 3},
                          Case{8, 16, 3}, Case{9, 16, 4}, Case{25, 16, 4}}) {
        SCOPED_TRACE(c.index);
        g->_index = c.index;
        g->Init();
        game().Frames(1);
        ASSERT_EQ(static_cast<int>(g->_goList.size()), c.tiles);
        EXPECT_EQ(static_cast<int>(g->_itemParent->childCount()), c.tiles);  // the old board is gone
        EXPECT_EQ(g->_gridLayout->count(), c.rows);
        std::map<std::string, int> names;
        std::set<const Sprite*> pictures;
        for (const Ref<Node>& t : g->_goList) {
            ++names[t->name()];
            pictures.insert(t->Find("Image")->GetComponent<Image>()->sprite().get());
        }
        // One name fewer than tiles means exactly one name occurs twice, such as 7 names on 8
        // tiles. Pictures are counted separately by address, so differently named tiles sharing a
        // picture would also show up.
        EXPECT_EQ(static_cast<int>(names.size()), c.tiles - 1);
        EXPECT_EQ(static_cast<int>(pictures.size()), c.tiles - 1);
        auto [a, b] = Pick(g, true);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->Find("Image")->GetComponent<Image>()->sprite(),
                  b->Find("Image")->GetComponent<Image>()->sprite());
    }
}

TEST_F(AttentionGameTest, ThePairScoresAndTwoDifferentTilesDoNotAndANewBoardFollows) {
    for (bool identical : {true, false}) {
        SCOPED_TRACE(identical);
        // The saved score is deleted for each round, otherwise the 5 points of the right pair
        // would still be the best score when the wrong pair expects 0.
        NewSession([&] { prefs.DeleteKey("MINIGAME_ATTENTIONGAME_SCORE"); });
        auto* g = Open();
        ASSERT_TRUE(g);
        auto [a, b] = Pick(g, identical);
        ASSERT_TRUE(a && b);
        const int vibrations = host.vibrations;
        game().Tap(a);
        EXPECT_FALSE(g->_isSettlement);
        game().Tap(b);
        EXPECT_TRUE(g->_isSettlement);
        // The judged pair says what it was: a wrong pick never keeps a look a right one could have.
        const std::string judged = identical ? "tile_right" : "tile_wrong";
        EXPECT_TRUE(EndsWith(Background(a), judged)) << Background(a);
        EXPECT_TRUE(EndsWith(Background(b), judged)) << Background(b);
        EXPECT_EQ(g->_goList.size(), 2u);  // the rest are hidden at once
        int visible = 0;
        for (const auto& child : g->_itemParent->children()) visible += child->activeSelf() ? 1 : 0;
        EXPECT_EQ(visible, 2);
        const std::string marker = identical ? "RightGo(Clone)" : "ErrorGo(Clone)";
        int markers = 0;
        for (const auto& child : g->node()->children()) markers += child->name() == marker ? 1 : 0;
        EXPECT_EQ(markers, 2);
        EXPECT_EQ(OneShots(identical ? "Right" : "Error"), 1);
        EXPECT_EQ(host.vibrations - vibrations, identical ? 0 : 1);

        // Settling: another tap changes nothing.
        game().Tap(a);
        EXPECT_TRUE(EndsWith(Background(a), judged));
        // The settlement has two stages: after 0.6 s the tiles are hidden but the score has not
        // moved, and 0.1 s later the points, the index and the new board are all in place.
        game().Advance(0.6f);
        EXPECT_FALSE(a->activeSelf());  // hidden when its marker finished rising
        EXPECT_EQ(g->_score, 0);
        game().Advance(0.1f);
        EXPECT_EQ(g->_score, identical ? 5 : 0);
        EXPECT_EQ(g->_index, identical ? 1 : 0);
        // Both outcomes deal 8 tiles, since index 0 and index 1 belong to the same board size.
        EXPECT_EQ(g->_goList.size(), 8u);
        EXPECT_FALSE(g->_isSettlement);
        EXPECT_EQ(TextAt(g->node(), "TopBar/Score/Text"), identical ? "Score: 5" : "Score: 0");
        EXPECT_EQ(TextAt(g->node(), "TopBar/Best/Text"), identical ? "Best Score: 5" : "Best Score: 0");
    }
}

TEST_F(AttentionGameTest, ASecondTapOnASelectedTileUnselectsIt) {
    auto* g = Open();
    ASSERT_TRUE(g);
    Node* tile = g->_goList[0].get();
    ASSERT_EQ(Run("expect sprite Canvas/AttentionGame(Clone)/Board/" + tile->name() + " tile_normal\n"), 0)
        << err.str();
    game().Tap(tile);
    EXPECT_TRUE(EndsWith(Background(tile), "tile_selected"));
    game().Tap(tile);
    EXPECT_TRUE(EndsWith(Background(tile), "tile_normal"));
    EXPECT_FALSE(g->_isSettlement);
    EXPECT_EQ(g->_goList.size(), 8u);
    // A tile has the same name as itself, so this also shows that tapping it twice is not judged
    // as a matching pair.
    EXPECT_EQ(OneShots("Right") + OneShots("Error"), 0);
}

}  // namespace
}  // namespace ts::testing
