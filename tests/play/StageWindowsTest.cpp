// The windows of the main-mode stage screen: pause (also from the back key), the quit confirmation
// (from the back button and from the pause window), game over with extra time for a rewarded video,
// the win window with its timed buttons, the rating prompt of the first win and the celebration, and
// the window of a stage whose pictures have not come.
#include <gtest/gtest.h>

#include "core/base/NotificationKey.h"
#include "core/base/UIFactory.h"
#include "platform/assets/DataFetch.h"
#include "platform/ui/Toggle.h"
#include "play/GameOverWindow.h"
#include "play/GameWin.h"
#include "play/LosePanel.h"
#include "play/PauseWindow.h"
#include "play/StageFetchNotice.h"
#include "play/TipWindow.h"
#include "services/Language.h"
#include "services/LanguageKey.h"
#include "tests/play/PlayFixture.h"

namespace ts {
namespace {

using testing::PlayTest;

// Drives the windows over a running stage with taps, keys and hand-stepped time, then checks which
// window shows, whether the stage clock stands still and how many ads were asked for. Open must
// come first in a test that uses the four window pointers; the picture-fetch test builds its
// screens itself and leaves them null. A check right after a tap sees its immediate effect, while
// one after an Advance sees the state once a pop or fade has had time to end. WinStage and Holds
// step time too, so where they are called shifts the timings that follow.
class StageWindowsTest : public PlayTest {
protected:
    // The window nodes are looked up once per test and stay valid only while this stage screen
    // lives; after a quit that removes GamePanel(Clone) they must not be used.
    void Open() {
        StartGame();
        OpenStage(4);
        pause = Find("Pause");
        tip = Find("Tip");
        over = Find("GameOver");
        win = Find("Win");
    }
    // A window stands open: active, its card popped in completely.
    static bool Standing(Node* window) {
        // The exact comparison with scale one is deliberate: a card still popping in or out fails
        // it, so callers first advance about half a second.
        return window->activeInHierarchy() && window->Find("window")->localScale() == Vec3::One();
    }
    // Steps until the win window shows (after any fade has let go of the screen).
    void WinStage() {
        // Finding starts only after 0.7 s, because a fade from opening the stage or from Continue
        // may still cover it. The wait that follows is capped at 120 frames, so a win that never
        // comes fails the test instead of hanging it. The assertion returns from this helper only,
        // not from the test that called it.
        game().Advance(0.7f);
        FindAll(panel->item1.get());
        for (int i = 0; i < 120 && !win->activeSelf(); ++i) game().Frames(1);
        ASSERT_TRUE(win->activeSelf());
    }
    // Tells whether the stage clock stands still by stepping 2.1 s and comparing the elapsed
    // count, long enough for a clock counting seconds to move. It is not a passive check: on a
    // running stage those seconds are really spent, and pops or delays in progress finish
    // meanwhile.
    bool Holds() {
        const int before = panel->_currentTime;
        game().Advance(2.1f);
        return panel->_currentTime == before;
    }
    // Counts direct children by clone name whether active or not. A closed prompt stays as an
    // inactive child, so one offer over two wins gives 1, and a second offer would give 2.
    size_t RateWindows() const {
        size_t n = 0;
        for (const auto& c : win->children()) n += c->name() == "RateWindow(Clone)";
        return n;
    }

    Node* pause = nullptr;
    Node* tip = nullptr;
    Node* over = nullptr;
    Node* win = nullptr;
};

TEST_F(StageWindowsTest, BackKeyPausesWithAnInterstitialAndContinueResumes) {
    Open();
    // Puts the guide's hole on an unfound spot before pausing, so the check below shows that
    // opening the pause window takes the mask away.
    panel->_guide->target = Spot(panel->item2.get(), 0)->node()->GetComponent<Image>();
    panel->_guide->SetHole();
    game().PressKey(Key::Escape);
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_TRUE(panel->isPause);
    EXPECT_FALSE(panel->_guide->IsMask());
    EXPECT_EQ(ads.ShowCount(kInterstitial), 1u);
    game().Advance(0.5f);
    EXPECT_TRUE(Standing(pause));
    EXPECT_TRUE(Holds());
    game().PressKey(Key::Escape);  // already paused: nothing more
    // The back button would normally open the quit confirmation; while the stage is paused it must
    // open nothing, or two windows would stand over each other.
    game().Tap(Find("TopBar/Back"));
    EXPECT_EQ(ads.ShowCount(kInterstitial), 1u);
    EXPECT_FALSE(tip->activeSelf());

    game().Tap(pause->Find("window/Continue"));
    // Continue releases the pause on the tap itself, while the card is still popping out. The quit
    // confirmation differs: it resumes only after its pop-out.
    EXPECT_FALSE(panel->isPause);
    game().Advance(0.5f);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FALSE(Holds());
    // Opened again, it pops in as before.
    game().Tap(Find("TopBar/Pause"));
    game().Advance(0.5f);
    EXPECT_TRUE(Standing(pause));
}

TEST_F(StageWindowsTest, PauseTogglesShowTheSwitchesAndChangeThem) {
    Open();
    // Set before the window opens because the toggles take their state from the switches at that
    // moment. Making vibration differ from the other two shows that each toggle reads its own
    // switch.
    Common::isVibration = false;
    // Clears the calls made while the game started, so the PlayMusic check below sees only what
    // opening the window causes.
    audio.ClearCalls();
    game().PressKey(Key::Escape);
    auto* window = pause->GetComponent<PauseWindow>();
    EXPECT_TRUE(window->_soundButton->isOn());
    EXPECT_TRUE(window->_musicButton->isOn());
    EXPECT_FALSE(window->_vibrationButton->isOn());
    EXPECT_TRUE(audio.CallsOf(NullAudioBackend::Op::PlayMusic).empty());  // music on already: untouched
    EXPECT_EQ(window->_pauseText->text(), "Paused");
    EXPECT_EQ(window->_vibrationText->text(), "Vibration");
    game().Advance(0.5f);

    game().Tap(window->_musicButton->node());
    EXPECT_FALSE(Common::isMusic);
    // Turning music back on has to start the clip again, not just flip the flag, hence the check
    // of the clip name as well.
    game().Tap(window->_musicButton->node());
    EXPECT_TRUE(Common::isMusic);
    EXPECT_EQ(audio.MusicClip(), "GameBgm");
    game().Tap(window->_vibrationButton->node());
    EXPECT_TRUE(Common::isVibration);
    game().Tap(window->_soundButton->node());
    EXPECT_FALSE(Common::isSound);
}

TEST_F(StageWindowsTest, QuitConfirmationFromPauseComesBackToPauseAndTheStageStaysPaused) {
    Open();
    game().Tap(Find("TopBar/Pause"));
    game().Advance(0.5f);
    game().Tap(pause->Find("window/Menu"));
    // Pressing Menu hands over from one window to the other with a gap in which neither is fully
    // open; the stage must stay paused right through it.
    EXPECT_TRUE(panel->isPause);
    game().Advance(0.3f);
    // At 0.3 s the confirmation must still be hidden; by 0.5 s it has replaced the pause window.
    // The two checks bracket the handover, so a change to the pop-out length needs both steps
    // adjusted.
    EXPECT_FALSE(tip->activeSelf());
    game().Advance(0.2f);  // 0.4 s after the press
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_TRUE(tip->activeSelf());
    game().Advance(0.5f);
    EXPECT_TRUE(Standing(tip));
    EXPECT_TRUE(Holds());

    game().Tap(tip->Find("window/Continue"));
    game().Advance(0.45f);
    // Opened from the pause window, the confirmation's Continue goes back there instead of
    // resuming, so isPause stays true after its pop-out.
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_TRUE(panel->isPause);
    game().Advance(0.5f);
    EXPECT_TRUE(Standing(pause));
    EXPECT_TRUE(Holds());

    game().Tap(pause->Find("window/Continue"));
    // No wait is needed before this: the pause ends on the tap, and the 2.1 s stepped inside also
    // let the pause window finish closing.
    EXPECT_FALSE(Holds());
    // The callback was one-shot: the next confirmation (from the back button) resumes the stage.
    game().Tap(Find("TopBar/Back"));
    game().Advance(0.5f);
    game().Tap(tip->Find("window/Continue"));
    game().Advance(0.5f);
    // Had the callback from the first confirmation survived, the pause window would be open again
    // here and the stage still paused.
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FALSE(panel->isPause);
}

TEST_F(StageWindowsTest, BackButtonAsksBeforeQuittingAndResumesAfterThePopOut) {
    Open();
    game().Tap(Find("TopBar/Back"));
    EXPECT_TRUE(tip->activeSelf());
    // Unlike the pause window, this confirmation asks for no ad when it opens.
    EXPECT_EQ(ads.ShowCount(kInterstitial), 0u);
    EXPECT_EQ(tip->GetComponent<TipWindow>()->_descText->text(),
              "Leave this stage? Your progress will be lost.");
    game().Advance(0.5f);
    EXPECT_TRUE(Holds());
    game().Tap(tip->Find("window/Continue"));
    game().Advance(0.3f);
    // Still paused 0.3 s after Continue and released by 0.45 s, so the clock cannot run while the
    // card covers the pictures.
    EXPECT_TRUE(panel->isPause);
    game().Advance(0.15f);
    EXPECT_FALSE(panel->isPause);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_FALSE(Holds());
}

TEST_F(StageWindowsTest, QuitConfirmationLeavesTheStageUnderTheFade) {
    Open();
    game().Tap(Find("TopBar/Back"));
    game().Advance(0.5f);
    game().Tap(tip->Find("window/Quit"));
    game().Advance(0.2f);
    // At 0.2 s the stage is still there under the fade; by 0.7 s the menu has taken its place.
    // Destroying the stage on the tap itself would fail here.
    EXPECT_TRUE(canvas->Find("GamePanel(Clone)"));
    game().Advance(0.5f);
    EXPECT_FALSE(canvas->Find("GamePanel(Clone)"));
    EXPECT_TRUE(canvas->Find("MenuPanel(Clone)"));
    EXPECT_EQ(ads.ShowCount(kInterstitial), 0u);
}

// One way a reward message can reach the game-over window. Time is added only when requested and
// payload are both true; the three cases cover both true and each one false alone.
struct ExtraTimeCase {
    const char* name;
    bool requested;  // the add-time button was pressed
    bool payload;    // what "ViewAd" carried
    bool added;
};

class ExtraTimeTest : public StageWindowsTest, public ::testing::WithParamInterface<ExtraTimeCase> {};

TEST_P(ExtraTimeTest, ExtraTimeOnlyForATrueViewAdThatWasAskedFor) {
    const ExtraTimeCase& c = GetParam();
    Open();
    // Letting the clock run out is what opens the game-over window, so the pause and the sound
    // come from the real path.
    RunDownTo(0);
    ASSERT_TRUE(over->activeSelf());
    EXPECT_EQ(OneShots("GameOver"), 1);
    auto* window = over->GetComponent<GameOverWindow>();
    EXPECT_EQ(window->_descText->text(), "Time's up!");
    EXPECT_EQ(window->_addTimeButton->node()->GetComponentInChildren<Text>()->text(), "+60 Seconds");
    game().Advance(0.5f);

    if (c.requested) {
        game().Tap(window->_addTimeButton->node());
        EXPECT_EQ(ads.ShowCount(kRewarded), 1u);
        game().Tap(window->_addTimeButton->node());  // unanswered yet: ignored
        EXPECT_EQ(ads.ShowCount(kRewarded), 1u);
    }
    // Posts the message directly, bypassing the ad network, so a payload can arrive without a
    // request. The handler runs within the call: the checks below need no frame in between.
    Notification::NotificationCenter::Default().Post(Notification::NotificationKey::ViewRewardAd, c.payload);
    EXPECT_FALSE(window->_isView);
    if (c.added) {
        EXPECT_FALSE(over->activeSelf());
        // The clock had reached 0, so the added 60 seconds are all that is left, and one tick
        // later the label reads 00:59.
        EXPECT_EQ(panel->RemainingTime(), 60);
        Tick();
        EXPECT_EQ(TimeText(), "00:59");
    } else {
        EXPECT_TRUE(over->activeSelf());
        // A refused reward leaves the stage exactly as it ended: no time left, the window open and
        // the clock standing.
        EXPECT_EQ(panel->RemainingTime(), 0);
        EXPECT_TRUE(Holds());
        // The button works again.
        AdsManager::isLoaded = true;
        game().Tap(window->_addTimeButton->node());
        // The expected count includes the earlier show: with a request before, this tap makes it
        // 2; in the case without one it is the first, so 1.
        EXPECT_EQ(ads.ShowCount(kRewarded), c.requested ? 2u : 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, ExtraTimeTest,
                         ::testing::Values(ExtraTimeCase{"Rewarded", true, true, true},
                                           ExtraTimeCase{"NotRewarded", true, false, false},
                                           ExtraTimeCase{"SomebodyElsesReward", false, true, false}),
                         [](const ::testing::TestParamInfo<ExtraTimeCase>& p) {
                             // The case name becomes the end of the test name, so it must be
                             // unique and hold only letters, digits or underscores; googletest
                             // rejects spaces.
                             return std::string(p.param.name);
                         });

// Covers the same reward from the other end: the ad network reports completion and the message to
// the window has to follow from that, with nothing posted by the test.
TEST_F(StageWindowsTest, ExtraTimeThroughTheAdNetworkRestartsTheCountdown) {
    Open();
    RunDownTo(0);
    game().Advance(0.5f);
    game().Tap(over->Find("window/AddTime"));
    ads.ShowCompletes(AdShowCompletionState::Completed);
    EXPECT_FALSE(over->activeSelf());
    EXPECT_FALSE(panel->isPause);
    // Running from 60 to 58 takes two real ticks, which proves that the countdown was restarted
    // and not merely set.
    RunDownTo(58);
    EXPECT_EQ(TimeText(), "00:58");
}

TEST_F(StageWindowsTest, GameOverAgainAndQuitAskForAnInterstitial) {
    Open();
    RunDownTo(0);
    game().Advance(0.5f);
    game().Tap(over->Find("window/Again"));
    EXPECT_EQ(ads.ShowCount(kInterstitial), 1u);
    // Again closes the window at once, and the fresh stage has its full 99 seconds after the fade,
    // with nothing carried over from the spent clock.
    EXPECT_FALSE(over->activeSelf());
    game().Advance(0.7f);
    EXPECT_EQ(panel->RemainingTime(), 99);

    RunDownTo(0);
    game().Advance(0.5f);
    game().Tap(over->Find("window/Quit"));
    // The count is cumulative: one from Again and one from Quit. Quitting here asks for an ad,
    // while quitting through the confirmation does not.
    EXPECT_EQ(ads.ShowCount(kInterstitial), 2u);
    game().Advance(0.7f);
    EXPECT_FALSE(canvas->Find("GamePanel(Clone)"));
}

TEST_F(StageWindowsTest, WinWindowShowsItsButtonsInTurnAndOffersRatingOnTheFirstWinOnly) {
    Open();
    WinStage();
    auto* window = win->GetComponent<GameWin>();
    EXPECT_EQ(OneShots("GameWin"), 1);
    EXPECT_EQ(window->_descText->text(), "Brilliant! You did it!");
    EXPECT_FALSE(window->_continueButton->node()->activeSelf());
    // The steps bracket the delays: Continue is hidden at 1.9 s and shown at 2.1 s, Menu hidden at
    // 2.9 s and shown at 3.1 s. WinStage stops at the first frame the window is active, which
    // keeps these margins of 0.1 s valid.
    game().Advance(1.9f);
    EXPECT_FALSE(window->_continueButton->node()->activeSelf());
    game().Advance(0.2f);
    EXPECT_TRUE(window->_continueButton->node()->activeSelf());
    EXPECT_FALSE(window->_menuButton->node()->activeSelf());
    EXPECT_EQ(RateWindows(), 0u);
    game().Advance(0.8f);
    EXPECT_FALSE(window->_menuButton->node()->activeSelf());
    game().Advance(0.2f);
    EXPECT_TRUE(window->_menuButton->node()->activeSelf());
    // The prompt comes together with the Menu button, and the stored mark is written when it is
    // offered, not when the player answers, so closing it also counts as having been asked.
    EXPECT_EQ(RateWindows(), 1u);
    EXPECT_EQ(prefs.GetInt("Rate"), 1);

    // The prompt pops in and closes over the win window.
    game().Advance(0.5f);
    game().Tap(win->Find("RateWindow(Clone)/window/Close"));
    game().Advance(0.5f);
    EXPECT_FALSE(win->Find("RateWindow(Clone)")->activeSelf());

    // Continue: an interstitial, the next stage at once, the window gone under the fade.
    Node* oldFrame = panel->item1->node()->parent();
    game().Tap(window->_continueButton->node());
    EXPECT_EQ(ads.ShowCount(kInterstitial), 1u);
    // A different parent shows that the next stage was already built during the tap, while the win
    // window still covers the screen.
    EXPECT_NE(panel->item1->node()->parent(), oldFrame);
    EXPECT_TRUE(win->activeSelf());
    game().Advance(0.35f);
    EXPECT_FALSE(win->activeSelf());
    EXPECT_EQ(panel->levelText->text(), "Level 2");

    // The second win offers no rating.
    WinStage();
    // Goes past both button delays in one step, to the point where the prompt came on the first
    // win.
    game().Advance(3.2f);
    EXPECT_TRUE(window->_menuButton->node()->activeSelf());
    // This is still the closed prompt from the first win; a new one would raise the count to 2.
    EXPECT_EQ(RateWindows(), 1u);
    game().Tap(window->_menuButton->node());
    game().Advance(0.7f);
    EXPECT_FALSE(canvas->Find("GamePanel(Clone)"));
    // Leaving by Menu adds no ad, so the single one from Continue remains.
    EXPECT_EQ(ads.ShowCount(kInterstitial), 1u);
}

// Stands in for the celebration's ribbon spawner, which takes "Stop".
class StopProbe : public Cloneable<StopProbe> {
public:
    // Returning false for other methods reports them as not handled, so only a real Stop is
    // counted.
    bool Invoke(std::string_view method, const Scalar&) override {
        if (method != "Stop") return false;
        ++stops;
        return true;
    }
    int stops = 0;
};

TEST_F(StageWindowsTest, CelebrationRunsWithEachWinAndStopsWhenTheWindowIsLeft) {
    Open();
    Node* effect = win->Find("WinEffect");
    ASSERT_TRUE(effect);
    auto* probe = effect->AddComponent<StopProbe>();
    // Must be set before the win: the prompt would otherwise open over the Continue button that is
    // tapped below.
    prefs.SetInt("Rate", 1);  // no rating prompt over the buttons
    WinStage();
    EXPECT_TRUE(effect->activeInHierarchy());
    EXPECT_FALSE(win->Find("Effect")->activeSelf());
    game().Advance(3.2f);
    game().Tap(win->GetComponent<GameWin>()->_continueButton->node());
    game().Advance(0.4f);
    EXPECT_FALSE(effect->activeInHierarchy());
    // Exactly one Stop per window left: none would let the spawner run on, and a second would mean
    // the closing ran twice.
    EXPECT_EQ(probe->stops, 1);
    WinStage();
    // The second win checks that stopping did not leave the celebration switched off for good.
    EXPECT_TRUE(effect->activeInHierarchy());
}

TEST_F(StageWindowsTest, DormantLosePanelOnlyNotesItsAdButton) {
    Open();
    auto& center = Notification::NotificationCenter::Default();
    // Taken before the panel exists, so the comparison at the end shows whether the panel removed
    // its own handler when destroyed.
    const size_t listeners = center.HandlerCount(Notification::NotificationKey::ViewRewardAd);
    Node* node = panelNode->CreateChild("LosePanel");
    Node* again = node->CreateChild("Again");
    again->AddComponent<Image>();
    auto* againButton = again->AddComponent<Button>();
    Node* ad = node->CreateChild("Ad");
    ad->AddComponent<Image>();
    auto* adButton = ad->AddComponent<Button>();
    // The component is added to an inactive node and activated only after both buttons are
    // assigned, so whatever it sets up on activation finds them.
    node->SetActive(false);
    auto* lose = node->AddComponent<LosePanel>();
    lose->againButton = againButton;
    lose->adButton = adButton;
    node->SetActive(true);

    adButton->Click();
    EXPECT_TRUE(lose->_isViewAd);
    // The click only raises the flag; no rewarded ad is requested.
    EXPECT_EQ(ads.ShowCount(kRewarded), 0u);
    againButton->Click();
    Notification::NotificationCenter::Default().Post(Notification::NotificationKey::ViewRewardAd, false);
    // Either payload clears the flag: false here, true after the second click.
    EXPECT_FALSE(lose->_isViewAd);
    adButton->Click();
    Notification::NotificationCenter::Default().Post(Notification::NotificationKey::ViewRewardAd, true);
    EXPECT_FALSE(lose->_isViewAd);
    Destroy(node);
    // Destruction is completed by a frame step, so the handler count is read only after it.
    game().Frames(1);
    EXPECT_EQ(center.HandlerCount(Notification::NotificationKey::ViewRewardAd), listeners);
}

// The stage's pictures on their way, then failed, then retried and come: the window says each,
// Retry only after the failure, and the stage is drawn and runs once they are here. Menu and the
// back key leave while waiting.
TEST_F(StageWindowsTest, StageWithoutItsPicturesWaitsInTheFetchWindow) {
    // Puts the pictures back even when an assertion leaves the test early; the held state lies
    // outside this test and would otherwise leak into later ones.
    struct Release {
        ~Release() { HoldDataFile(kSharedStagePictures, DataFetch::Here); }
    } release;
    StartGame();
    // Arrival comes last because it is the one pass that leaves its stage on the screen; the other
    // two return to the menu before the next is created.
    for (const char* leave : {"Menu", "back key", "arrival"}) {
        SCOPED_TRACE(leave);
        // Has to be set before the screen is created, so that the stage opens without its pictures
        // and shows the fetch window.
        HoldDataFile(kSharedStagePictures, DataFetch::Fetching);
        Node* screen = UIFactory::instance->CreateUI(UIPanelName::Game, canvas);
        game().Advance(0.5f);
        auto* stage = screen->GetComponent<ZelGamePanel>();
        Node* fetch = screen->Find("StageFetch");
        ASSERT_TRUE(stage && fetch);
        auto* notice = fetch->GetComponent<StageFetchNotice>();
        ASSERT_TRUE(notice && fetch->activeInHierarchy());
        EXPECT_FALSE(stage->item1);
        EXPECT_EQ(notice->_message->text(), Language::GetNativeLanguage(LanguageKey::Stage_Fetching));
        EXPECT_FALSE(notice->_retry->node()->activeInHierarchy());
        // With Retry hidden, Menu stands alone in the middle at x = 0; once Retry appears it moves
        // aside to make room.
        EXPECT_EQ(notice->_menu->node()->localPosition().x, 0);

        HoldDataFile(kSharedStagePictures, DataFetch::Failed);
        game().Advance(0.5f);
        EXPECT_EQ(notice->_message->text(), Language::GetNativeLanguage(LanguageKey::Stage_FetchFailed));
        EXPECT_TRUE(notice->_retry->node()->activeInHierarchy());
        EXPECT_NE(notice->_menu->node()->localPosition().x, 0);

        // Wrapped in a string_view because comparing const char pointers with == would compare
        // addresses, not the words.
        const std::string_view how = leave;
        if (how == "Menu" || how == "back key") {
            if (how == "Menu")
                ASSERT_TRUE(game().Tap(notice->_menu->node()));
            else
                game().PressKey(kBackKey);
            game().Advance(1.5f);
            EXPECT_FALSE(canvas->Find("GamePanel(Clone)")) << "still on the waiting stage";
            continue;
        }
        ASSERT_TRUE(game().Tap(notice->_retry->node()));
        game().Advance(0.5f);
        // Retry alone brings the waiting message back: the test has not changed the held state
        // since the failure.
        EXPECT_EQ(notice->_message->text(), Language::GetNativeLanguage(LanguageKey::Stage_Fetching));
        EXPECT_FALSE(notice->_retry->node()->activeInHierarchy());
        HoldDataFile(kSharedStagePictures, DataFetch::Here);
        game().Advance(0.5f);
        EXPECT_FALSE(fetch->activeInHierarchy());
        ASSERT_TRUE(stage->item1 && stage->item2);
        const int before = stage->_currentTime;
        game().Advance(2.1f);
        // The clock counts upward, so a larger value after 2.1 s means that the stage started by
        // itself once its pictures came.
        EXPECT_GT(stage->_currentTime, before) << "the clock stood after the pictures came";
    }
}

}  // namespace
}  // namespace ts
