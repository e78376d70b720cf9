// The memory game on the shipped screen: boards by level with every picture on exactly two cards,
// the 4 s preview, turning a card and back, a mismatch and a match, taps ignored while two cards
// are open or turning, and the next board after a cleared one.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "minigames/memory/MiniGame_MemoryGame.h"
#include "minigames/memory/MiniGame_MemoryItem.h"
#include "tests/minigames/MiniGameFixture.h"

namespace ts::testing {
namespace {

using MiniGame::MemoryItemStatus;
using MiniGame::MiniGame_MemoryGame;
using MiniGame::MiniGame_MemoryItem;

// Plays the memory game by tapping card nodes and reads each card's status, the list of open
// cards, the score and the sounds. A card shows its picture with status None during the preview,
// is then Cover, becomes Open when tapped, and ends as Successful after a match or as Cover again
// after a mismatch. Most tests start from `Open`, which runs past the preview, and the tests about
// pairs let `Pick` choose cards by picture because the deal is not known beforehand. Game time has
// to be advanced between taps, since a card that is still turning blocks the others.
class MemoryGameTest : public MiniGameTest {
protected:
    MiniGame_MemoryGame* Open() {
        if (!OpenHub()) return nullptr;
        auto* g = OpenGame<MiniGame_MemoryGame>("MemoryGame");
        game().Advance(4.5f);  // the preview is over and every card is face down
        return g;
    }
    static MiniGame_MemoryItem* Item(const Ref<Node>& card) {
        return card->GetComponent<MiniGame_MemoryItem>();
    }
    // Two cards of the board with the same picture, or with different ones.
    static std::pair<Node*, Node*> Pick(MiniGame_MemoryGame* g, bool same) {
        // Tries every ordered pair except a card with itself and takes the first that fits. Only
        // cards lying face down qualify, so matched cards are never offered again. If nothing
        // fits, both pointers are null and callers must check them.
        for (const Ref<Node>& a : g->_goList)
            for (const Ref<Node>& b : g->_goList)
                if (a.get() != b.get() && (Item(a)->GetSprite() == Item(b)->GetSprite()) == same &&
                    Item(a)->GetStatus() == MemoryItemStatus::Cover &&
                    Item(b)->GetStatus() == MemoryItemStatus::Cover)
                    return {a.get(), b.get()};
        return {nullptr, nullptr};
    }
    // The pause after the first tap lets that card finish turning, as the second tap would
    // otherwise be ignored. On return both cards have been turned and compared.
    void TurnPair(Node* a, Node* b) {
        game().Tap(a);
        game().Advance(0.25f);
        game().Tap(b);
        game().Advance(0.25f);
    }
};

TEST_F(MemoryGameTest, BoardsGrowWithTheLevelAndShowEveryPictureTwice) {
    auto* g = Open();
    ASSERT_TRUE(g);
    struct Case {
        int index, cards, rows;
    };
    // Levels 3 and 7 expect the same 16 cards in 4 rows, so the board stops growing there.
    for (const Case& c : {Case{0, 6, 2}, Case{1, 8, 2}, Case{2, 12, 3}, Case{3, 16, 4}, Case{7, 16, 4}}) {
        SCOPED_TRACE(c.index);
        // `Init` sizes the board from the level, so the level has to be set first.
        g->_index = c.index;
        g->Init();
        game().Frames(1);
        ASSERT_EQ(static_cast<int>(g->_goList.size()), c.cards);
        // Counts the nodes really under the parent, so cards left over from the previous, smaller
        // board would show up here.
        EXPECT_EQ(static_cast<int>(g->_itemParent->childCount()), c.cards);
        EXPECT_EQ(g->_gridLayout->count(), c.rows);
        std::map<const Sprite*, int> pictures;
        for (const Ref<Node>& card : g->_goList) {
            // Sprites are counted by pointer, so two cards have the same picture only if they
            // share one sprite object. For 16 cards this must give 8 entries of 2.
            ++pictures[Item(card)->GetSprite().get()];
            EXPECT_EQ(Item(card)->GetStatus(), MemoryItemStatus::None);
        }
        EXPECT_EQ(static_cast<int>(pictures.size()), c.cards / 2);
        for (const auto& [picture, count] : pictures) EXPECT_EQ(count, 2);
    }
}

TEST_F(MemoryGameTest, TapsDuringThePreviewDoNothingAndTheCardsTurnFaceDownAfterIt) {
    ASSERT_TRUE(OpenHub());
    // Opened directly, because `Open` would already have run past the preview this test is about.
    auto* g = OpenGame<MiniGame_MemoryGame>("MemoryGame");
    ASSERT_TRUE(g);
    Node* card = g->_goList[0].get();
    const int clicks = OneShots("Btn");
    game().Tap(card);
    game().Advance(0.3f);
    EXPECT_EQ(Item(g->_goList[0])->GetStatus(), MemoryItemStatus::None);
    EXPECT_EQ(OneShots("Btn"), clicks);
    // An inactive Mask means the picture is visible; an active one with the memory_back sprite is
    // the card's back. `Run` returns 0 when every line of the script holds, and the error text is
    // shown otherwise.
    EXPECT_EQ(Run("expect active Canvas/MemoryGame(Clone)/Board/Card(Clone)/Mask false\n"
                  "advance 3.5\n"
                  "expect active Canvas/MemoryGame(Clone)/Board/Card(Clone)/Mask true\n"
                  "expect sprite Canvas/MemoryGame(Clone)/Board/Card(Clone)/Mask memory_back\n"),
              0)
        << err.str();
    for (const Ref<Node>& c : g->_goList) EXPECT_EQ(Item(c)->GetStatus(), MemoryItemStatus::Cover);
    EXPECT_FALSE(g->isAniming);
}

TEST_F(MemoryGameTest, AnOpenCardTappedAgainTurnsBackWithoutAComparison) {
    auto* g = Open();
    ASSERT_TRUE(g);
    Node* card = g->_goList[0].get();
    const int clicks = OneShots("Btn");
    game().Tap(card);
    // The flag is up as soon as the tap is handled, which is why the tap on the second card in the
    // next line has no effect.
    EXPECT_TRUE(g->isAniming);
    game().Tap(g->_goList[1].get());  // while it turns
    game().Advance(0.25f);
    EXPECT_EQ(Item(g->_goList[0])->GetStatus(), MemoryItemStatus::Open);
    EXPECT_EQ(Item(g->_goList[1])->GetStatus(), MemoryItemStatus::Cover);
    EXPECT_FALSE(card->Find("Mask")->activeSelf());
    // Only the first card waits for a partner. Tapping it again must take it off this list, or the
    // next card would be compared with one that lies face down.
    EXPECT_EQ(g->GetMemoryItems().size(), 1u);
    game().Tap(card);
    game().Advance(0.25f);
    EXPECT_EQ(Item(g->_goList[0])->GetStatus(), MemoryItemStatus::Cover);
    EXPECT_TRUE(g->GetMemoryItems().empty());
    // Three taps were made but only two click sounds are expected, as the ignored one is silent.
    EXPECT_EQ(OneShots("Btn"), clicks + 2);
    EXPECT_EQ(OneShots("Right") + OneShots("Error"), 0);
}

TEST_F(MemoryGameTest, AMatchScoresAndStaysOpenAMismatchTurnsBothBack) {
    for (bool same : {true, false}) {
        SCOPED_TRACE(same);
        // The first round stores a best score of 10. Without deleting the key, the mismatch round
        // would show that instead of 0.
        NewSession([&] { prefs.DeleteKey("MINIGAME_MEMORYGAME_SCORE"); });
        auto* g = Open();
        ASSERT_TRUE(g);
        auto [a, b] = Pick(g, same);
        ASSERT_TRUE(a && b);
        const int vibrations = host.vibrations;
        TurnPair(a, b);
        EXPECT_EQ(g->_score, same ? 10 : 0);
        EXPECT_EQ(host.vibrations - vibrations, same ? 0 : 1);
        EXPECT_EQ(OneShots(same ? "Right" : "Error"), 1);
        // A third card cannot be turned while the two are compared.
        Node* third = nullptr;
        // Ends on the last card that is not in the pair. The first board has six cards, so one is
        // always found.
        for (const Ref<Node>& c : g->_goList)
            if (c.get() != a && c.get() != b) third = c.get();
        game().Tap(third);
        game().Advance(0.6f);
        EXPECT_EQ(third->GetComponent<MiniGame_MemoryItem>()->GetStatus(), MemoryItemStatus::Cover);
        const MemoryItemStatus after = same ? MemoryItemStatus::Successful : MemoryItemStatus::Cover;
        EXPECT_EQ(a->GetComponent<MiniGame_MemoryItem>()->GetStatus(), after);
        EXPECT_EQ(b->GetComponent<MiniGame_MemoryItem>()->GetStatus(), after);
        EXPECT_TRUE(g->GetMemoryItems().empty());
        EXPECT_EQ(TextAt(g->node(), "TopBar/Best/Text"), same ? "Best Score: 10" : "Best Score: 0");
        // A matched card ignores taps.
        if (same) {
            game().Tap(a);
            game().Advance(0.3f);
            EXPECT_EQ(a->GetComponent<MiniGame_MemoryItem>()->GetStatus(), MemoryItemStatus::Successful);
        }
    }
}

TEST_F(MemoryGameTest, AClearedBoardIsFollowedByALargerOne) {
    auto* g = Open();
    ASSERT_TRUE(g);
    // The first board has six cards, so three pairs clear it, at 10 points each.
    for (int pair = 0; pair < 3; ++pair) {
        auto [a, b] = Pick(g, true);
        ASSERT_TRUE(a && b);
        TurnPair(a, b);
        // Lets the comparison finish before the next pair is picked and tapped.
        game().Advance(0.4f);
    }
    EXPECT_EQ(g->_score, 30);
    // The level has not moved yet: the cleared board stays for a moment, and only the longer wait
    // below brings the board of eight.
    EXPECT_EQ(g->_index, 0);
    game().Advance(1.2f);
    EXPECT_EQ(g->_index, 1);
    EXPECT_EQ(g->_goList.size(), 8u);
}

}  // namespace
}  // namespace ts::testing
