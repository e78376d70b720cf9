// The main-mode stage screen played through the shipped start scene and stage bundles: the countdown
// per second, misses and their clamp, the win half a second after the last find, the saved stage
// counter, hints for a rewarded video, panning and the pinch and button zoom.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

#include <cmath>
#include <cstdio>

#include "core/MenuPanel.h"
#include "core/base/NotificationKey.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/Input.h"
#include "platform/ui/SafeArea.h"
#include "play/ZelZoomButton.h"
#include "tests/play/PlayFixture.h"

namespace ts {
namespace {

using testing::PlayTest;
using testing::TestGame;

constexpr Color kInk{0x2E / 255.f, 0x2A / 255.f, 0x3B / 255.f, 1};  // the calm clock
constexpr Color kRed{0xC6 / 255.f, 0x28 / 255.f, 0x28 / 255.f, 1};

class StageScreenTest : public PlayTest {};

TEST_F(StageScreenTest, CountdownShowsTextColourPulseAndWarningsPerSecond) {
    StartGame();
    OpenStage(4);
    EXPECT_EQ(panel->gameTime, 100);  // 25 s per difference
    // The first tick comes with the stage.
    EXPECT_EQ(TimeText(), "01:39");
    EXPECT_EQ(TimeColor(), kInk);

    struct Row {
        int left;
        const char* text;
        Color color;
        bool pulse;    // the label pulses from 19 s down
        bool warning;  // "TimeCountdown" at 60, 30 and 15 s
    };
    const Row rows[] = {
        {61, "01:01", kInk, false, false}, {60, "01:00", kInk, false, true},
        {31, "00:31", kInk, false, false}, {30, "00:30", kRed, false, true},
        {20, "00:20", kRed, false, false}, {19, "00:19", kRed, true, false},
        {15, "00:15", kRed, true, true},   {1, "00:01", kRed, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        RunDownTo(row.left + 1);
        const int warnings = OneShots("TimeCountdown");
        Tick();
        EXPECT_EQ(panel->RemainingTime(), row.left);
        EXPECT_EQ(TimeText(), row.text);
        EXPECT_EQ(TimeColor(), row.color);
        EXPECT_EQ(panel->timeText->node()->localScale().x != 1.f, row.pulse);
        EXPECT_EQ(OneShots("TimeCountdown") - warnings, row.warning ? 1 : 0);
    }
    // The last tick ends the stage: the game-over window, and the clock stops at 00:00.
    EXPECT_FALSE(panel->overGo->activeSelf());
    Tick();
    EXPECT_EQ(TimeText(), "00:00");
    EXPECT_TRUE(panel->overGo->activeSelf());
    EXPECT_FALSE(panel->IsInvoking());
    game().Advance(3);
    EXPECT_EQ(panel->_currentTime, panel->gameTime);
}

struct MissCase {
    int left;          // seconds left when the picture is tapped beside the spots
    bool vibration;    // the vibration switch
    int leftAfter;     // a fifth of 100 s, never below 0
    const char* text;  // shown at once
};

class MissTest : public PlayTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissTest, MissCostsAFifthOfTheStageTimeAndShowsTheRedFeedback) {
    const MissCase& c = GetParam();
    StartGame();
    OpenStage(4);
    Common::isVibration = c.vibration;
    RunDownTo(c.left);
    const size_t children = panelNode->childCount();
    game().Tap(MissPoint(panel->item2.get()));
    EXPECT_EQ(panel->RemainingTime(), c.leftAfter);
    EXPECT_EQ(TimeText(), c.text);
    EXPECT_EQ(OneShots("Error"), 1);
    EXPECT_EQ(host.vibrations, c.vibration ? 1 : 0);
    // The red marker sits on the panel for a second.
    ASSERT_EQ(panelNode->childCount(), children + 1);
    Node* marker = panelNode->children().back().get();
    EXPECT_EQ(marker->name(), "TapMarker(Clone)");
    EXPECT_EQ(marker->GetComponent<Image>()->color().r, 1.f);
    EXPECT_EQ(marker->GetComponent<Image>()->color().g, 0.f);
    game().Advance(1.1f);
    EXPECT_EQ(panelNode->childCount(), children);
    if (c.leftAfter == 0) {
        EXPECT_TRUE(panel->overGo->activeSelf());  // the next tick found nothing left
    }
}

INSTANTIATE_TEST_SUITE_P(Clock, MissTest,
                         ::testing::Values(MissCase{30, true, 10, "00:10"}, MissCase{15, false, 0, "00:00"},
                                           MissCase{20, true, 0, "00:00"}));

TEST_F(StageScreenTest, WinComesHalfASecondAfterTheLastFindIsCounted) {
    testing::EventRecorder reloads(Notification::NotificationKey::UserDataReload);
    StartGame();
    OpenStage(4);
    LevelItem* plain = panel->item1.get();
    for (size_t i = 0; i + 1 < plain->buttons.size(); ++i) {
        TapSpot(plain, i);
        game().Advance(0.5f);
    }
    EXPECT_EQ(panel->itemIndex, 3);
    TapSpot(plain, 3);  // the click is in the second frame of the tap
    game().Advance(0.3f);
    EXPECT_EQ(panel->itemIndex, 3);  // counted when the 0.4 s animation ends
    game().Advance(0.15f);
    EXPECT_EQ(panel->itemIndex, 4);
    EXPECT_FALSE(panel->winGo->activeSelf());
    // Both pictures pulse their spots before the win.
    game().Advance(0.2f);
    int pulsing = 0;
    for (LevelItem* item : {panel->item1.get(), panel->item2.get()})
        for (const Ref<Button>& b : item->buttons) pulsing += b->node()->localScale() != Vec3::One();
    EXPECT_GT(pulsing, 0);
    game().Advance(0.2f);
    EXPECT_FALSE(panel->winGo->activeSelf());
    game().Advance(0.15f);
    EXPECT_TRUE(panel->winGo->activeSelf());
    EXPECT_TRUE(panel->isPause);
    EXPECT_EQ(prefs.GetInt("CurrentStage"), 2);
    EXPECT_EQ(reloads.values, std::vector<bool>{true});

    // Under the window, a finished stage costs no time and cannot be panned.
    panel->winGo->SetActive(false);
    panel->LevelItemZoom(true);
    const int left = panel->RemainingTime();
    game().Tap(MissPoint(plain));
    game().Drag(MissPoint(plain), {150, 0}, 0.3f);
    EXPECT_EQ(panel->RemainingTime(), left);
    EXPECT_EQ(OneShots("Error"), 0);
    EXPECT_EQ(plain->node()->localPosition(), Vec3());
}

TEST_F(StageScreenTest, StageCounterRisesWithAWinAndSurvivesAReplayAndARestart) {
    StartGame();
    EXPECT_EQ(prefs.GetInt("CurrentStage"), 1);  // seeded by the tab bar
    OpenStage();
    EXPECT_EQ(panel->levelText->text(), "Level 1");
    FindAll(panel->item1.get());
    game().Advance(1);
    ASSERT_TRUE(panel->winGo->activeSelf());
    EXPECT_EQ(prefs.GetInt("CurrentStage"), 2);
    // The menu under the stage follows without being rebuilt.
    auto* menu = FindObjectOfType<MenuPanel>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->_stageText->text(), "Level 2");

    // The next stage shows the raised counter; a replay after a game over keeps it.
    panel->InitGame();
    EXPECT_EQ(panel->levelText->text(), "Level 2");
    RunDownTo(0);
    ASSERT_TRUE(panel->overGo->activeSelf());
    panel->Again();
    game().Advance(1);
    EXPECT_EQ(panel->levelText->text(), "Level 2");
    EXPECT_EQ(prefs.GetInt("CurrentStage"), 2);
}

TEST_F(StageScreenTest, SavedStageCounterOutOfRangeIsReadWithinIt) {
    // A hand-edited or damaged file: no "Level -5", no overflow past the largest int with a win.
    struct Case {
        int saved;
        const char* shown;
        int afterWin;
    };
    for (const Case& c : {Case{-5, "Level 1", 2}, Case{INT_MAX, "Level 999999", 999999},
                          Case{999998, "Level 999998", 999999}}) {
        SCOPED_TRACE(c.saved);
        Restart([&] { prefs.SetInt("CurrentStage", c.saved); });
        OpenStage();
        EXPECT_EQ(panel->levelText->text(), c.shown);
        FindAll(panel->item1.get());
        game().Advance(1);
        ASSERT_TRUE(panel->winGo->activeSelf());
        EXPECT_EQ(prefs.GetInt("CurrentStage"), c.afterWin);
    }
}

TEST_F(StageScreenTest, StageCounterSurvivesARestartOfTheGame) {
    const std::string path = ::testing::TempDir() + "play_counter_prefs_" + std::to_string(getpid()) + ".db";
    std::remove(path.c_str());
    std::unique_ptr<PrefsStore> store = OpenPrefsStore(path);
    PrefsStore* previous = PrefsStore::SetCurrent(store.get());
    StartGame();
    OpenStage();
    FindAll(panel->item1.get());
    game().Advance(1);
    EXPECT_EQ(store->GetInt("CurrentStage"), 2);

    Restart([&] {
        store.reset();  // the process ends; the next one opens the saved file
        store = OpenPrefsStore(path);
        PrefsStore::SetCurrent(store.get());
    });
    OpenStage();
    EXPECT_EQ(panel->levelText->text(), "Level 2");
    session.reset();
    PrefsStore::SetCurrent(previous);
    store.reset();
    std::remove(path.c_str());
}

TEST_F(StageScreenTest, ReplayAfterGameOverStartsTheSamePairAgain) {
    StartGame();
    OpenStage(4);
    TapSpot(panel->item1.get(), 0);
    game().Advance(0.5f);
    const std::string stage = panel->item1->node()->parent()->name();
    RunDownTo(0);
    ASSERT_TRUE(panel->overGo->activeSelf());
    panel->Again();
    game().Advance(0.2f);
    EXPECT_EQ(panel->itemIndex, 1);  // the fade covers the screen first
    game().Advance(0.3f);
    EXPECT_EQ(panel->item1->node()->parent()->name(), stage);
    EXPECT_EQ(panel->itemIndex, 0);
    for (LevelItem* item : {panel->item1.get(), panel->item2.get()})
        for (size_t i = 0; i < item->buttons.size(); ++i) EXPECT_FALSE(Found(Spot(item, i)));
    for (const Ref<Image>& indicator : panel->_unknownsImages)
        EXPECT_EQ(indicator->sprite(), panel->unknowSprite);
    EXPECT_EQ(panel->gameTime, 100);
    EXPECT_EQ(TimeText(), "01:39");
    Tick();
    EXPECT_EQ(TimeText(), "01:38");
}

TEST_F(StageScreenTest, IndicatorsFillFromTheLeftWhateverSpotIsFound) {
    StartGame();
    OpenStage(4);
    ASSERT_EQ(panel->_unknownsImages.size(), 4u);
    TapSpot(panel->item2.get(), 3);
    game().Advance(0.5f);
    EXPECT_EQ(panel->_unknownsImages[0]->sprite(), panel->knowSprite);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(panel->_unknownsImages[i]->sprite(), panel->unknowSprite);
}

struct HintCase {
    const char* name;
    void (*answer)(FakeAdSdk&);
    bool highlight;
};

class HintTest : public PlayTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintTest, HintVideoHoldsTheClockAndHighlightsOnlyForAReward) {
    const HintCase& c = GetParam();
    StartGame();
    OpenStage(4);
    LevelItem* contrast = panel->item2.get();
    TapSpot(contrast, 0);  // the hint goes to the first spot not yet found
    game().Advance(0.5f);
    panel->LevelItemZoom(true);

    game().Tap(Find("BottomBar/Hint"));
    ASSERT_EQ(ads.ShowCount(kRewarded), 1u);
    const int elapsed = panel->_currentTime;
    game().Advance(3);
    EXPECT_EQ(panel->_currentTime, elapsed);  // held while the video is awaited
    game().Tap(Find("BottomBar/Hint"));
    EXPECT_EQ(ads.ShowCount(kRewarded), 1u);  // a second tap meanwhile is ignored

    c.answer(ads);
    GuideManager* guide = panel->_guide.get();
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->IsMask(), c.highlight);
    if (c.highlight) {
        EXPECT_EQ(guide->target.get(), Spot(contrast, 1)->node()->GetComponent<Image>());
        for (LevelItem* item : {panel->item1.get(), panel->item2.get()}) {
            EXPECT_EQ(item->node()->localScale(), Vec3::One());
            EXPECT_EQ(item->node()->localPosition(), Vec3());
        }
        EXPECT_FALSE(Found(Spot(contrast, 1)));  // a hint marks, it does not count
    }
    EXPECT_FALSE(panel->_isViewAd);
    Tick();
    EXPECT_EQ(panel->_currentTime, elapsed + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Video, HintTest,
    ::testing::Values(
        HintCase{"Completed", [](FakeAdSdk& s) { s.ShowCompletes(AdShowCompletionState::Completed); }, true},
        HintCase{"Skipped", [](FakeAdSdk& s) { s.ShowCompletes(AdShowCompletionState::Skipped); }, false},
        HintCase{"Unknown", [](FakeAdSdk& s) { s.ShowCompletes(AdShowCompletionState::Unknown); }, false},
        HintCase{"Failed", [](FakeAdSdk& s) { s.ShowFails(); }, false}),
    [](const ::testing::TestParamInfo<HintCase>& p) { return std::string(p.param.name); });

TEST_F(StageScreenTest, HintWithoutALoadedVideoReleasesTheHoldAtOnce) {
    StartGame();
    OpenStage(4);
    AdsManager::isLoaded = false;
    game().Tap(Find("BottomBar/Hint"));
    EXPECT_EQ(ads.ShowCount(kRewarded), 0u);
    EXPECT_EQ(host.toasts, std::vector<std::string>{"Advertisement loading, please try again later."});
    EXPECT_FALSE(panel->_isViewAd);
    EXPECT_FALSE(panel->_guide->IsMask());
}

TEST_F(StageScreenTest, HintVideoEndingAfterEveryFindShowsNoHighlight) {
    StartGame();
    OpenStage(3);
    game().Tap(Find("BottomBar/Hint"));
    FindAll(panel->item1.get());
    ads.ShowCompletes(AdShowCompletionState::Completed);
    EXPECT_FALSE(panel->_guide->IsMask());
    EXPECT_FALSE(panel->_guide->target);
}

TEST_F(StageScreenTest, DragIsNeverAMissAndPansWithinTheZoomedPicture) {
    StartGame();
    OpenStage(4);
    LevelItem* plain = panel->item1.get();
    LevelItem* contrast = panel->item2.get();
    const Vec2 from = MissPoint(plain);

    // At scale 1 a drag leaves the pictures centred and costs nothing.
    const int elapsed = panel->_currentTime;
    game().Drag(from, {200, 120}, 0.3f);
    EXPECT_EQ(OneShots("Error"), 0);
    EXPECT_LE(panel->_currentTime, elapsed + 1);  // a tick at most, no penalty
    EXPECT_EQ(plain->node()->localPosition(), Vec3());

    // Zoomed to 2, a drag moves both pictures, up to half the width and height.
    panel->LevelItemZoom(true);
    game().Drag(from, {100, -50}, 0.3f);
    // The pan follows the pointer from where the drag began, past the drag threshold.
    const Vec3 panned = plain->node()->localPosition();
    EXPECT_GT(panned.x, 50.f);
    EXPECT_LT(panned.x, 100.f);
    EXPECT_NEAR(panned.y, -panned.x / 2, 1.f);
    EXPECT_EQ(contrast->node()->localPosition(), plain->node()->localPosition());
    game().Drag(from, {2000, 2000}, 0.3f);
    EXPECT_EQ(plain->node()->localPosition(), Vec3(500, 285, 0));
    EXPECT_EQ(contrast->node()->localPosition(), Vec3(500, 285, 0));
    EXPECT_EQ(OneShots("Error"), 0);

    // A pan that starts on a spot does not find it; a tap still does.
    panel->LevelItemZoom(false);
    game().Drag(TestGame::Centre(Spot(plain, 0)->node()), {60, 0}, 0.2f);
    game().Advance(0.5f);
    EXPECT_FALSE(Found(Spot(plain, 0)));
    TapSpot(plain, 0);
    game().Advance(0.5f);
    EXPECT_TRUE(Found(Spot(plain, 0)));
}

TEST_F(StageScreenTest, PinchZoomsBothPicturesBetweenOneAndTwo) {
    StartGame();
    OpenStage(4);
    LevelItem* plain = panel->item1.get();
    LevelItem* contrast = panel->item2.get();
    const Vec2 centre = TestGame::Centre(plain->node());

    game().Pinch(centre, 1.5f, 0.5f);  // 100 units wider: +0.4
    EXPECT_NEAR(plain->node()->localScale().x, 1.4f, 0.02f);
    EXPECT_EQ(contrast->node()->localScale(), plain->node()->localScale());
    game().Pinch(centre, 4, 0.5f, 200);  // far more than 2 would need: stops below it
    EXPECT_GT(plain->node()->localScale().x, 1.9f);
    EXPECT_LT(plain->node()->localScale().x, 2.f);
    EXPECT_EQ(OneShots("Error"), 0);  // the pinch's fingers are no misses

    // Shrinking below 1 snaps both back to 1 and centres them.
    panel->LevelItemZoom(true);
    game().Drag(MissPoint(plain), {80, 40}, 0.2f);
    game().Pinch(centre, 0.2f, 0.5f, 600);
    game().Frames(1);
    for (LevelItem* item : {plain, contrast}) {
        EXPECT_EQ(item->node()->localScale(), Vec3::One());
        EXPECT_EQ(item->node()->localPosition(), Vec3());
        EXPECT_FALSE(item->isZoom);
    }
}

TEST_F(StageScreenTest, WheelPinchZoomsAndEndsLikeAFingerPinch) {
    StartGame();
    OpenStage(4);
    LevelItem* plain = panel->item1.get();
    const Vec2 centre = TestGame::Centre(plain->node());
    game().input().Wheel(centre.x, centre.y, 3);
    game().Frames(20);
    EXPECT_NEAR(plain->node()->localScale().x, 1.3f, 0.01f);
    EXPECT_FALSE(plain->isZoom);  // lifted: taps and pans work again at once
    game().Drag(MissPoint(plain), {150, 0}, 0.3f);
    EXPECT_GT(plain->node()->localPosition().x, 80.f);
    game().Tap(MissPoint(plain));
    EXPECT_EQ(OneShots("Error"), 1);
}

TEST_F(StageScreenTest, ZoomButtonSwitchesBetweenScaleTwoAndOne) {
    StartGame();
    OpenStage(4);
    Node* zoom = Find("BottomBar/Zoom");
    auto* button = zoom->GetComponent<ZelZoomButton>();
    auto* image = zoom->GetComponent<Image>();
    EXPECT_EQ(image->sprite(), button->zoomInSprite);
    game().Tap(zoom);
    for (LevelItem* item : {panel->item1.get(), panel->item2.get()})
        EXPECT_EQ(item->node()->localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(image->sprite(), button->zoomOutSprite);
    game().Drag(MissPoint(panel->item1.get()), {100, 0}, 0.2f);
    game().Tap(zoom);
    for (LevelItem* item : {panel->item1.get(), panel->item2.get()}) {
        EXPECT_EQ(item->node()->localScale(), Vec3::One());
        EXPECT_EQ(item->node()->localPosition(), Vec3());
    }
    EXPECT_EQ(image->sprite(), button->zoomInSprite);
}

TEST_F(StageScreenTest, StageLayoutPlacesTheFramesForPhoneAndTablet) {
    StartGame();
    OpenStage();
    Node* plainFrame = panel->item1->node()->parent();
    Node* contrastFrame = panel->item2->node()->parent();
    EXPECT_EQ(plainFrame->localPosition(), Vec3(0, 364, 0));
    EXPECT_EQ(contrastFrame->localPosition(), Vec3(0, -240, 0));
    EXPECT_NEAR(plainFrame->localScale().x, 1.035f, 1e-6f);
    EXPECT_TRUE(panel->item2->isContrast());
    EXPECT_TRUE(panel->item2->_contrast->activeSelf());
    EXPECT_FALSE(panel->item1->_contrast->activeSelf());

    Common::isPad = true;
    SafeArea::SetCanvas({1440, 1920}, 1440);  // a tablet's 3:4 canvas
    panel->InitGame();
    SafeArea::SetCanvas({1080, 1920}, 1080);
    plainFrame = panel->item1->node()->parent();
    contrastFrame = panel->item2->node()->parent();
    // A smaller pair from the same top edge down to the bottom of the band between the bars
    // (-530 .. 680 in the stage's units), one gap apart.
    const float scale = plainFrame->localScale().x;
    EXPECT_LT(scale, 1.035f);
    EXPECT_GT(scale, 0.95f);
    const float half = plainFrame->size().y * scale / 2;
    EXPECT_NEAR(plainFrame->localPosition().y + half, 364 + plainFrame->size().y * 1.035f / 2, 0.01f);
    EXPECT_NEAR(contrastFrame->localPosition().y - half, -530, 0.01f);
    EXPECT_NEAR((plainFrame->localPosition().y - half) - (contrastFrame->localPosition().y + half), 30,
                0.01f);
    // The old pair is gone by the end of the frame; one pair and one row of indicators remain.
    game().Frames(1);
    EXPECT_EQ(Find("Stage")->childCount(), 2u);
    EXPECT_EQ(panel->unkownParent->childCount(), panel->item1->buttons.size());
}

}  // namespace
}  // namespace ts
