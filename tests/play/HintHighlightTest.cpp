// The hint highlight: the hole starts as large as the screen and closes onto the hinted spot, a tap
// over the spot is passed through to it, anything else on the overlay is swallowed, and the overlay
// goes away when a difference is counted, on pause and on back.
#include <gtest/gtest.h>

#include <cmath>

#include "play/EventPermeate.h"
#include "tests/play/PlayFixture.h"

namespace ts {
namespace {

using testing::PlayTest;
using testing::TestGame;

class HintHighlightTest : public PlayTest {
protected:
    // The hint button's request (the overlay of an earlier hint would swallow a tap on the button).
    void Hint() {
        panel->TipEvent();
        ads.ShowCompletes(AdShowCompletionState::Completed);
        AdsManager::isLoaded = true;  // the next video is ready too
        guide = panel->_guide.get();
        ASSERT_TRUE(guide);
        ASSERT_TRUE(guide->IsMask());
        overlay = guide->mask.get();
    }
    static float FarthestCorner(Vec2 c) {
        float d = 0;
        for (Vec2 corner : {Vec2{-540, -960}, Vec2{-540, 960}, Vec2{540, 960}, Vec2{540, -960}})
            d = std::max(d, (corner - c).Length());
        return d;
    }
    static float HalfDiagonal(const Node* spot) {
        Vec2 c[4];
        spot->WorldCorners(c);
        return (c[2] - c[0]).Length() / 2;
    }

    GuideManager* guide = nullptr;
    HoleOverlay* overlay = nullptr;
};

TEST_F(HintHighlightTest, HoleStartsFullScreenAndClosesOntoTheSpot) {
    StartGame();
    OpenStage(4);
    Hint();
    Node* spot = Spot(panel->item2.get(), 0)->node();
    const Vec2 centre = TestGame::Centre(spot);
    EXPECT_NEAR(overlay->center().x, centre.x, 0.01f);
    EXPECT_NEAR(overlay->center().y, centre.y, 0.01f);
    EXPECT_EQ(overlay->node(), overlay->node()->parent()->children().back().get());
    EXPECT_EQ(guide->node()->GetComponent<EventPermeate>()->target.get(), spot);
    const float start = overlay->radius();
    const float end = HalfDiagonal(spot);
    EXPECT_NEAR(start, FarthestCorner(centre), 0.5f);
    EXPECT_NEAR(guide->diameter, end, 0.01f);

    game().Advance(0.5f);
    const float covered = (start - overlay->radius()) / (start - end);
    EXPECT_GT(covered, 0.94f);
    EXPECT_LT(covered, 0.98f);
    game().Advance(1.5f);
    EXPECT_NEAR(overlay->radius(), end, 0.05f);
    EXPECT_EQ(guide->current, overlay->radius());

    // A second hint opens the hole from the screen's size again.
    Hint();
    EXPECT_NEAR(overlay->radius(), FarthestCorner(TestGame::Centre(Spot(panel->item2.get(), 0)->node())),
                0.5f);
}

TEST_F(HintHighlightTest, TapOverTheSpotPassesThroughAndElsewhereIsSwallowed) {
    StartGame();
    OpenStage(4);
    Hint();
    game().Advance(1);
    const int elapsed = panel->_currentTime;
    // Elsewhere on the overlay: nothing, not even a miss.
    game().Tap(MissPoint(panel->item2.get()));
    game().Tap(TestGame::Centre(Find("BottomBar/Zoom")));
    EXPECT_TRUE(guide->IsMask());
    EXPECT_EQ(OneShots("Error"), 0);
    EXPECT_EQ(panel->item1->node()->localScale(), Vec3::One());  // the zoom button under it was not hit
    EXPECT_LE(panel->_currentTime, elapsed + 1);

    game().Tap(TestGame::Centre(Spot(panel->item2.get(), 0)->node()));
    EXPECT_FALSE(guide->IsMask());
    EXPECT_EQ(OneShots("Right"), 1);
    game().Advance(0.5f);
    EXPECT_EQ(panel->itemIndex, 1);
    EXPECT_TRUE(Found(Spot(panel->item1.get(), 0)));
}

enum class HideMoment { AnotherFind, Pause, Back };

std::string MomentName(const ::testing::TestParamInfo<HideMoment>& info) {
    static const char* const kNames[] = {"AnotherFind", "Pause", "Back"};
    return kNames[static_cast<int>(info.param)];
}

class HideTest : public HintHighlightTest, public ::testing::WithParamInterface<HideMoment> {};

TEST_P(HideTest, OverlayHidesWhenAFindIsCountedOnPauseAndOnBack) {
    StartGame();
    OpenStage(4);
    Hint();
    switch (GetParam()) {
        case HideMoment::AnotherFind:
            panel->item1->ClickBtn(Spot(panel->item1.get(), 2), true);
            EXPECT_TRUE(guide->IsMask());  // until the find is counted
            game().Advance(0.5f);
            break;
        case HideMoment::Pause:
            panel->PauseEvent();
            break;
        case HideMoment::Back:
            panel->BackMenuEvent();
            break;
    }
    EXPECT_FALSE(guide->IsMask());
    // The developer key places it again on the same spot, opening from the screen's size.
    game().PressKey(Key::O);
    EXPECT_TRUE(guide->IsMask());
    EXPECT_GT(overlay->radius(), 1000.f);
}

INSTANTIATE_TEST_SUITE_P(Moments, HideTest,
                         ::testing::Values(HideMoment::AnotherFind, HideMoment::Pause, HideMoment::Back),
                         MomentName);

TEST_F(HintHighlightTest, DeveloperKeyWithoutAHintShowsNothing) {
    StartGame();
    OpenStage(4);
    game().PressKey(Key::O);
    EXPECT_FALSE(panel->_guide->IsMask());
    EXPECT_TRUE(log.Has("GuideManager: no target to highlight"));
}

}  // namespace
}  // namespace ts
