// The picture pair: a find shows in both pictures and counts once, taps on found or busy spots change
// nothing, the hint timer of both pictures, and what a freshly prepared picture looks like.
#include <gtest/gtest.h>

#include "tests/play/PlayFixture.h"

namespace ts {
namespace {

using testing::PlayTest;

class PicturePairTest : public PlayTest {};

class FindTest : public PlayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FindTest, FindShowsInBothPicturesAndCountsOnce) {
    StartGame();
    OpenStage(4);
    LevelItem* tapped = GetParam() ? panel->item2.get() : panel->item1.get();
    LevelItem* twin = tapped->_levelItem.get();
    ASSERT_EQ(twin->_levelItem.get(), tapped);
    const int elapsed = panel->_currentTime;
    const size_t children = panelNode->childCount();

    TapSpot(tapped, 2);
    // The green marker and "Right" at once, at the spot.
    ASSERT_EQ(panelNode->childCount(), children + 1);
    Node* marker = panelNode->children().back().get();
    EXPECT_EQ(marker->GetComponent<Image>()->color().g, 1.f);
    EXPECT_EQ(marker->GetComponent<Image>()->color().r, 0.f);
    EXPECT_EQ(marker->position().xy(), Spot(tapped, 2)->node()->position().xy());
    EXPECT_EQ(OneShots("Right"), 1);
    // A second tap while the spot still animates is ignored.
    TapSpot(tapped, 2);
    game().Advance(0.5f);
    EXPECT_TRUE(Found(Spot(tapped, 2)));
    EXPECT_TRUE(Found(Spot(twin, 2)));
    EXPECT_EQ(Spot(twin, 2)->node()->localScale(), Vec3::One());
    EXPECT_EQ(panel->itemIndex, 1);
    EXPECT_EQ(OneShots("Right"), 1);

    // A found spot changes nothing, in either picture.
    TapSpot(tapped, 2);
    TapSpot(twin, 2);
    game().Advance(0.5f);
    EXPECT_EQ(panel->itemIndex, 1);
    EXPECT_EQ(OneShots("Right"), 1);
    EXPECT_EQ(OneShots("Error"), 0);
    EXPECT_LE(panel->_currentTime, elapsed + 2);  // ticks only
}

INSTANTIATE_TEST_SUITE_P(Pictures, FindTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Contrast" : "Plain";
                         });

TEST_F(PicturePairTest, ReloadPreparesSpotsInTreeOrderWithoutPressTint) {
    StartGame();
    OpenStage(4);
    for (LevelItem* item : {panel->item1.get(), panel->item2.get()}) {
        ASSERT_EQ(item->buttons.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            Button* spot = Spot(item, i);
            EXPECT_EQ(spot->node()->name(), "Round" + std::to_string(i + 1));
            EXPECT_EQ(spot->transition(), Transition::None);
            EXPECT_EQ(spot->node()->GetComponent<Image>()->color(), Color::Clear());
        }
        EXPECT_EQ(item->node()->GetComponent<Image>()->color(), Color::White());
        EXPECT_EQ(item->_gamePanel.get(), panel);
        EXPECT_FALSE(item->_dailyGamePanel);
    }
    EXPECT_EQ(panel->item1->_contrast->GetComponent<Image>()->color(), Color::White());
    // A name no spot has is ignored.
    panel->item2->ResponseClick("Round99");
    game().Advance(0.5f);
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Found(Spot(panel->item2.get(), i)));
}

TEST_F(PicturePairTest, HintTimerRunsASecondAndATapOnASpotStopsBoth) {
    StartGame();
    OpenStage(4);
    LevelItem* plain = panel->item1.get();
    LevelItem* contrast = panel->item2.get();
    plain->Tip();
    contrast->Tip();
    EXPECT_TRUE(plain->_isTip);
    EXPECT_TRUE(contrast->_isTip);
    game().Advance(1.05f);
    EXPECT_FALSE(plain->_isTip);
    EXPECT_FALSE(contrast->_isTip);

    plain->Tip();
    contrast->Tip();
    game().Advance(0.3f);
    TapSpot(plain, 1);  // kills both timers; only the tapped picture's flag is cleared by the tap
    game().Advance(1);
    EXPECT_FALSE(plain->_isTip);
    EXPECT_TRUE(contrast->_isTip);
    TapSpot(contrast, 3);
    EXPECT_FALSE(contrast->_isTip);
    game().Advance(0.5f);
    EXPECT_EQ(panel->itemIndex, 2);
}

TEST_F(PicturePairTest, HintWhenEverySpotIsFoundDoesNothing) {
    StartGame();
    OpenStage(3);
    LevelItem* contrast = panel->item2.get();
    FindAll(contrast);
    panel->LevelItemZoom(true);
    contrast->Tip();
    EXPECT_FALSE(contrast->_isTip);
    EXPECT_FALSE(panel->_guide->target);
    EXPECT_EQ(contrast->node()->localScale(), Vec3(2, 2, 2));
}

TEST_F(PicturePairTest, AgainMarksEverySpotNotFound) {
    StartGame();
    OpenStage(4);
    TapSpot(panel->item1.get(), 0);
    TapSpot(panel->item1.get(), 1);
    game().Advance(0.5f);
    for (LevelItem* item : {panel->item1.get(), panel->item2.get()}) {
        item->Again();
        for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Found(Spot(item, i)));
    }
}

}  // namespace
}  // namespace ts
