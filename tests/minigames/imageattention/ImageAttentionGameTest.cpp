// The image attention game over the shipped minigame.ab: the 3 s first look, the picture to find on
// each board and the pictures a board leaves out, right and wrong answers, the guard while an answer
// shows, the guide's first visit and the localised time label.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/base/Common.h"
#include "minigames/imageattention/MiniGame_ImageAttentionGame.h"
#include "tests/minigames/GameScreenFixture.h"

namespace ts::testing {
namespace {

using MiniGame::MiniGame_ImageAttentionGame;

// Follows the picture to find from board to board, comparing sprites by identity. Each test stores
// the opened screen first, because the helpers read the board through it. After a first look of 3
// s, a board asks for one picture that was also on the board before, and a tap on any tile settles
// it. While the answer shows, further taps are held back, and the next board comes about 0.6 s
// later.
class ImageAttentionGameTest : public GameScreenTest {
protected:
    // Tiles on their way out are skipped, so a board that has just been replaced is not counted
    // with the new one.
    std::vector<Node*> Tiles() const { return Live(screen->_itemParent.get()); }
    std::vector<SpritePtr> Board() const {
        std::vector<SpritePtr> found;
        for (Node* t : Tiles()) found.push_back(MiniGame_ImageAttentionGame::PictureOf(t));
        return found;
    }
    // With `showing` false the comparison is turned round, giving the first tile that shows any
    // other picture, which is a sure wrong answer.
    Node* TileShowing(const SpritePtr& sprite, bool showing = true) const {
        for (Node* t : Tiles())
            if ((MiniGame_ImageAttentionGame::PictureOf(t) == sprite) == showing) return t;
        return nullptr;
    }
    static bool Has(const std::vector<SpritePtr>& list, const SpritePtr& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    }

    MiniGame_ImageAttentionGame* screen = nullptr;
};

TEST_F(ImageAttentionGameTest, EachBoardHoldsOnePictureOfTheLastAndNothingElseOfTheLastTwo) {
    screen = Open<MiniGame_ImageAttentionGame>("ImageAttentionGame");
    ASSERT_TRUE(screen);
    const std::vector<SpritePtr> first = Board();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(std::set<SpritePtr>(first.begin(), first.end()).size(), 3u);

    // The first look: taps only pulse.
    game().Advance(0.5f);
    // Still well inside the 3 s look, so the tap must leave the board, markers and sounds as they
    // were.
    ASSERT_TRUE(game().Tap(Tiles()[0]));
    EXPECT_EQ(Markers(screen, true) + Markers(screen, false), 0);
    EXPECT_EQ(OneShots("Right") + OneShots("Error"), 0);
    EXPECT_EQ(Board(), first);
    game().Advance(2.6f);

    // A sliding window over the two boards before the current one; it moves on at the end of each
    // round.
    std::vector<SpritePtr> before = {}, last = first;
    int score = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const std::vector<SpritePtr> board = Board();
        ASSERT_EQ(board.size(), 3u);
        EXPECT_EQ(std::set<SpritePtr>(board.begin(), board.end()).size(), 3u);
        int fromLast = 0;
        for (const SpritePtr& s : board) {
            // The picture to find is exempt from the ban below, but must come from the last board.
            // If A B C is followed by B D E with B to find, the board after that asks for B, D or
            // E, and its other two pictures are none of A to E.
            if (s == screen->targetSprite) {
                EXPECT_TRUE(Has(last, s)) << "the picture to find was on the board before";
                continue;
            }
            if (Has(last, s)) ++fromLast;
            EXPECT_FALSE(Has(last, s) || Has(before, s)) << "a picture of the last two boards came back";
        }
        EXPECT_EQ(fromLast, 0);
        ASSERT_TRUE(Has(board, screen->targetSprite));

        // Alternately right and wrong; the next board follows 0.6 s later either way.
        const bool right = round % 3 != 2;
        // Rounds 0 and 1 are answered right and round 2 wrong, and so on in threes.
        ASSERT_TRUE(game().Tap(TileShowing(screen->targetSprite, right)));
        EXPECT_EQ(Markers(screen, right), 1);
        if (right) score += 2;
        EXPECT_EQ(screen->_score, score);
        game().Advance(0.7f);
        before = last;
        last = board;
    }
    // Over 20 rounds, 2, 5, 8, 11, 14 and 17 are wrong, which leaves 14 right answers at 2 points
    // each and a stored score of 28.
    EXPECT_EQ(OneShots("Right"), 14);
    EXPECT_EQ(OneShots("Error"), 6);
    EXPECT_EQ(host.vibrations, 0);  // this game does not vibrate
    EXPECT_EQ(prefs.GetInt("MINIGME_IMAGEATTENTIONGAME_SCORE"), score);
}

TEST_F(ImageAttentionGameTest, TapsWhileAnAnswerShowsAreIgnored) {
    screen = Open<MiniGame_ImageAttentionGame>("ImageAttentionGame");
    ASSERT_TRUE(screen);
    game().Advance(3.1f);
    const std::vector<SpritePtr> board = Board();
    ASSERT_TRUE(game().Tap(TileShowing(screen->targetSprite, false)));
    EXPECT_TRUE(screen->isAniming);
    // The right tile, then the same tile again, while the marker rises.
    ASSERT_TRUE(game().Tap(TileShowing(screen->targetSprite)));
    game().Advance(0.2f);
    // Had the tap on the right tile counted, the score would be 2 and a right marker would show.
    EXPECT_EQ(screen->_score, 0);
    EXPECT_EQ(Markers(screen, true), 0);
    EXPECT_EQ(Markers(screen, false), 1);
    EXPECT_EQ(Board(), board);
    game().Advance(0.5f);
    EXPECT_FALSE(screen->isAniming);
    // Holds even if the same picture is asked for again, since the other two must be new.
    EXPECT_NE(Board(), board);
}

TEST_F(ImageAttentionGameTest, FirstVisitDealsBehindTheGuideAndTheLookStartsWhenItCloses) {
    screen = Open<MiniGame_ImageAttentionGame>("ImageAttentionGame", /*guideSeen=*/false);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->GuideShowing());
    const std::vector<SpritePtr> first = Board();
    EXPECT_EQ(first.size(), 3u);
    // Longer than the whole 3 s look, so a look running behind the guide would have ended by now.
    game().Advance(4.f);
    EXPECT_FALSE(screen->isStart);  // no look runs behind the guide
    EXPECT_EQ(Board(), first);
    ASSERT_TRUE(game().Tap(screen->_guide->Find("Button")));
    // 2.8 s after the guide closes the look is still on, and at 3.1 s it is over, so it is timed
    // from the closing tap.
    game().Advance(2.8f);
    EXPECT_FALSE(screen->isStart);
    game().Advance(0.3f);
    EXPECT_TRUE(screen->isStart);
    EXPECT_TRUE(Has(first, screen->targetSprite));
}

TEST_F(ImageAttentionGameTest, TimeLabelIsInTheDeviceLanguage) {
    locale.Set(DeviceLanguage::German);
    screen = Open<MiniGame_ImageAttentionGame>("ImageAttentionGame");
    ASSERT_TRUE(screen);
    const std::string label = Language::GetNativeLanguage("Mimi_Time");
    // An empty translation would let the next check pass with no word before the colon.
    ASSERT_FALSE(label.empty());
    // No time is stepped after Open, as the expected 119 belongs to this moment.
    EXPECT_EQ(Text(screen->_timeText), label + ": " + Common::FormatTwoTime(119));
    // Rules out a fixed Chinese word for "time" in the label, even if the lookup itself returned
    // it.
    EXPECT_EQ(Text(screen->_timeText).find("时间"), std::string::npos);
}

}  // namespace
}  // namespace ts::testing
