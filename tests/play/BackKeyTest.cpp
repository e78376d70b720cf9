// The back key in every state of a stage, on the main and the daily stage screen: whatever the state,
// afterwards at most one stage window is shown, it stands fully popped in, the stage is held exactly
// while it is shown, and a paused stage can be resumed and paused again (nothing is left frozen).
#include <gtest/gtest.h>

#include <functional>

#include "daily/DailyGamePanel.h"
#include "play/GameWin.h"
#include "play/PauseWindow.h"
#include "play/TipWindow.h"
#include "tests/play/PlayFixture.h"

namespace ts {
namespace {

using testing::PlayTest;

enum class Mode { Main, Daily };
// The values index the names in Name below, so the two lists must keep the same order and length.
enum class Expect { None, Pause, Tip, Over, Win };

const char* Name(Expect e) {
    constexpr const char* names[] = {"no window", "pause", "quit confirmation", "game over", "win"};
    return names[static_cast<int>(e)];
}

// Public, so the scenario table below can drive it.
class BackKeyTest : public PlayTest {
public:
    using PlayTest::ads;
    using PlayTest::game;

    // Brings up a running stage and sets screen and root, which the other helpers need. Both kinds
    // of stage are reached through the common StageScreen from there on. It is called again after
    // each NewSession, since the pointers belong to the session that made them.
    void Open(Mode mode) {
        StartGame();
        if (mode == Mode::Main) {
            OpenStage(4);
            screen = panel;
            root = panelNode;
        } else {
            root = UIFactory::instance->CreateUI(UIPanelName::DailyGame, canvas);
            auto* daily = root->GetComponent<DailyGamePanel>();
            daily->ReloadDate(14, 5, 2024);
            game().Frames(1);
            screen = daily;
        }
        ASSERT_TRUE(screen && screen->item1 && screen->item2);
    }
    // The quit confirmation is looked up by name under the screen's root, the others through the
    // screen's own references. Expect::None has no node and gives null. The pointer is borrowed,
    // not owned.
    Node* Window(Expect e) const {
        switch (e) {
            case Expect::Pause:
                return screen->pauseGo.get();
            case Expect::Tip:
                return root->Find("Tip");
            case Expect::Over:
                return screen->overGo.get();
            case Expect::Win:
                return screen->winGo.get();
            case Expect::None:
                break;
        }
        return nullptr;
    }
    // The path is relative to the root of the open screen. A tap that isn't accepted fails here
    // with its path, instead of showing up later as a wrong window.
    void Tap(const char* path) { ASSERT_TRUE(game().Tap(root->Find(path))) << path; }
    // The daily stage wins after its third pair: the first two are solved here.
    void PlayToTheLastPair() {
        // Null on the main stage, which makes the loop below end at once, so callers need not ask
        // which mode they are in.
        auto* daily = dynamic_cast<DailyGamePanel*>(screen);
        for (int i = 0; daily && i < 2; ++i) {
            for (const Ref<Button>& b : daily->item1->buttons) {
                game().Tap(b->node());
                game().Advance(0.3f);
            }
            // Gives the solved pair time to make way for the next, whose buttons the next round
            // reads afresh from item1.
            game().Advance(1.f);
        }
    }
    void FindAllButTheLast() {
        PlayToTheLastPair();
        // Read after the earlier pairs are solved, so these are the buttons of the pair now in
        // play.
        LevelItem* plain = screen->item1.get();
        // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an
        // empty list.
        for (size_t i = 0; i + 1 < plain->buttons.size(); ++i) {
            game().Tap(plain->buttons[i]->node());
            game().Advance(0.3f);
        }
    }
    // Call it after FindAllButTheLast, so that this tap completes the stage. The list must not be
    // empty, as back() requires.
    void FindTheLast() {
        LevelItem* plain = screen->item1.get();
        game().Tap(plain->buttons.back()->node());
    }
    // The time counts up towards the budget. Setting it one short leaves a single one-second tick
    // to go, and 1.1 seconds is long enough for that tick to arrive.
    void RunOutOfTime() {
        screen->_currentTime = screen->TimeBudget() - 1;
        game().Advance(1.1f);
    }
    // Tells a held stage from a running one by its clock: over 2.1 seconds a running stage must
    // have ticked. This really advances the game, so whatever else is pending moves on as well.
    bool Held() {
        const int before = screen->_currentTime;
        game().Advance(2.1f);
        return screen->_currentTime == before;
    }

    StageScreen* screen = nullptr;
    Node* root = nullptr;
};

struct Scenario {
    const char* state;
    std::function<void(BackKeyTest&)> reach;  // brings the stage there, just before the key
    // Kept apart because the two screens answer differently while the quit confirmation is
    // involved: the main stage leaves it standing, the daily one ends with the pause window.
    Expect main, daily;                       // the window shown once everything settled
};

// Waits of 0.1 seconds stop in the middle of a pop-in or pop-out, and 0.6 seconds lets it finish,
// so most windows are tested both moving and standing.
const Scenario kScenarios[] = {
    {"playing", [](BackKeyTest&) {}, Expect::Pause, Expect::Pause},
    {"pause popping in",
     [](BackKeyTest& t) {
         t.game().PressKey(kBackKey);
         t.game().Advance(0.1f);
     },
     Expect::Pause, Expect::Pause},
    {"pause standing",
     [](BackKeyTest& t) {
         t.game().PressKey(kBackKey);
         t.game().Advance(0.6f);
     },
     Expect::Pause, Expect::Pause},
    {"pause popping out after continue",
     [](BackKeyTest& t) {
         // The key arrives while the window is on its way out, after the player chose to continue;
         // it has to end up fully open again, not half closed.
         t.game().PressKey(kBackKey);
         t.game().Advance(0.6f);
         t.Tap("Pause/window/Continue");
         t.game().Advance(0.1f);
     },
     Expect::Pause, Expect::Pause},
    {"quit confirmation popping in",
     [](BackKeyTest& t) {
         t.Tap("TopBar/Back");
         t.game().Advance(0.1f);
     },
     Expect::Tip, Expect::Pause},
    {"quit confirmation standing",
     [](BackKeyTest& t) {
         t.Tap("TopBar/Back");
         t.game().Advance(0.6f);
     },
     Expect::Tip, Expect::Pause},
    {"quit confirmation popping out after continue",
     [](BackKeyTest& t) {
         // On the main stage this is the one entry that ends with no window: the confirmation
         // finishes closing and the stage runs on.
         t.Tap("TopBar/Back");
         t.game().Advance(0.6f);
         t.Tap("Tip/window/Continue");
         t.game().Advance(0.1f);
     },
     Expect::None, Expect::Pause},
    {"quit confirmation from the pause window",
     [](BackKeyTest& t) {
         t.game().PressKey(kBackKey);
         t.game().Advance(0.6f);
         t.Tap("Pause/window/Menu");
         t.game().Advance(0.3f);  // between the pause window's pop-out and the confirmation
     },
     Expect::Tip, Expect::Pause},
    {"hint video playing",
     [](BackKeyTest& t) {
         // The video is left unfinished here, so the test itself reports the reward later, once
         // the pause window is up.
         t.Tap("BottomBar/Hint");
         t.game().Advance(0.2f);
     },
     Expect::Pause, Expect::Pause},
    {"hint highlight showing",
     [](BackKeyTest& t) {
         t.Tap("BottomBar/Hint");
         t.ads.ShowCompletes(AdShowCompletionState::Completed);
         t.game().Advance(0.2f);
         // Makes sure the highlight is really showing; otherwise the later check that it is gone
         // would pass without testing anything.
         ASSERT_TRUE(t.screen->_guide && t.screen->_guide->IsMask());
     },
     Expect::Pause, Expect::Pause},
    {"game over popping in", [](BackKeyTest& t) { t.RunOutOfTime(); }, Expect::Over, Expect::Over},
    {"game over standing",
     [](BackKeyTest& t) {
         t.RunOutOfTime();
         t.game().Advance(0.6f);
     },
     Expect::Over, Expect::Over},
    {"time runs out while the pause window pops out",
     [](BackKeyTest& t) {
         // Sets the clock directly, since RunOutOfTime would also let the last second pass. The
         // pause then holds it one short until Continue is tapped.
         t.screen->_currentTime = t.screen->TimeBudget() - 1;
         t.game().PressKey(kBackKey);
         t.game().Advance(0.6f);
         t.Tap("Pause/window/Continue");
         t.game().Advance(1.1f);  // the tick that ends the time comes during the pop-out
     },
     Expect::Over, Expect::Over},
    {"between the last find and the win window",
     [](BackKeyTest& t) {
         t.FindAllButTheLast();
         t.FindTheLast();
         // Late enough for the last find to be registered, but before the win window has come up.
         // The win must still arrive after the key.
         t.game().Advance(0.45f);
     },
     Expect::Win, Expect::Win},
    {"win window",
     [](BackKeyTest& t) {
         t.FindAllButTheLast();
         t.FindTheLast();
         t.game().Advance(2.f);
     },
     Expect::Win, Expect::Win},
};

// Runs the whole table once per screen, with a new session for each entry so that no window or
// hold carries over.
TEST_F(BackKeyTest, EveryStateEndsWithOneStandingWindowOrAStageThatRuns) {
    for (Mode mode : {Mode::Main, Mode::Daily}) {
        for (const Scenario& s : kScenarios) {
            const Expect expect = mode == Mode::Main ? s.main : s.daily;
            // Names the screen, the state and the expected window in any failure inside this
            // round, as the checks below are shared by the whole table.
            SCOPED_TRACE(std::string(mode == Mode::Main ? "main: " : "daily: ") + s.state + " -> " +
                         Name(expect));
            Open(mode);
            s.reach(*this);
            game().PressKey(kBackKey);
            game().Advance(1.2f);   // every pop-in, pop-out and delay has run
            if (screen->_isViewAd)  // the hint video ends behind the window, rewarded
                Notification::NotificationCenter::Default().Post(Notification::NotificationKey::ViewRewardAd,
                                                                 true);

            for (Expect e : {Expect::Pause, Expect::Tip, Expect::Over, Expect::Win}) {
                Node* w = Window(e);
                ASSERT_TRUE(w);
                // Compares both ways, so an unexpected window fails as surely as a missing one.
                // For Expect::None all four must be hidden.
                EXPECT_EQ(w->activeSelf(), e == expect) << Name(e);
                // A window caught halfway through its pop-in would be active but not at full
                // scale, and active alone would not show it.
                if (e == expect && e != Expect::Win) {
                    EXPECT_EQ(w->Find("window")->localScale(), Vec3::One()) << Name(e) << " stands";
                }
            }
            EXPECT_FALSE(screen->_guide && screen->_guide->IsMask()) << "no highlight over or after a window";
            if (expect != Expect::Win) {
                // A window must stop the clock, and no window must leave it running. The win is
                // left out of this check.
                EXPECT_EQ(Held(), expect != Expect::None);
            }

            if (expect == Expect::Pause) {
                // Not frozen: continue runs the stage, and its pause button pauses it again.
                Tap("Pause/window/Continue");
                game().Advance(0.6f);
                EXPECT_FALSE(screen->pauseGo->activeSelf());
                EXPECT_FALSE(Held());
                Tap("TopBar/Pause");
                game().Advance(0.6f);
                EXPECT_TRUE(screen->pauseGo->activeSelf());
                EXPECT_TRUE(Held());
            }
            // Ends this round's game; the next round starts again from Open.
            NewSession();
        }
    }
}

// Dealing a stage closes every stage window: the next stage after the win window, and a replay.
TEST_F(BackKeyTest, DealingAStageLeavesNoWindowOfTheOldOne) {
    // The win comes after a pause window was opened in between, so a hold left over from that
    // pause would show up as a frozen next stage.
    Open(Mode::Main);
    FindAllButTheLast();
    FindTheLast();
    game().Advance(0.45f);
    game().PressKey(kBackKey);  // the pause window comes before the win window
    game().Advance(2.5f);
    ASSERT_TRUE(screen->winGo->activeSelf());
    Node* next = screen->winGo->Find("window/Continue");
    // The button may appear some time after its window. The wait is capped at 200 frames, so if it
    // stays hidden the tap below fails instead of the test hanging.
    for (int i = 0; i < 200 && !next->activeInHierarchy(); ++i) game().Frames(1);
    // The rating window may or may not come up over the win window, so it is closed only when
    // found.
    if (Node* rate = screen->winGo->Find("RateWindow(Clone)/window/Close")) game().Tap(rate);
    game().Advance(0.5f);
    ASSERT_TRUE(game().Tap(next));
    game().Advance(1.5f);
    for (Expect e : {Expect::Pause, Expect::Tip, Expect::Over, Expect::Win})
        EXPECT_FALSE(Window(e)->activeSelf()) << Name(e) << " after the next stage was dealt";
    // Hidden windows are not enough: the new stage's clock must run as well.
    EXPECT_FALSE(Held());

    // Goes on with the stage just dealt, so the replay is tested after a win in the same session.
    RunOutOfTime();
    // Lets the game-over window finish its pop-in before its button is tapped.
    game().Advance(0.6f);
    ASSERT_TRUE(screen->overGo->activeSelf());
    Tap("GameOver/window/Again");
    game().Advance(1.5f);
    for (Expect e : {Expect::Pause, Expect::Tip, Expect::Over, Expect::Win})
        EXPECT_FALSE(Window(e)->activeSelf()) << Name(e) << " after the replay";
    // The replay must start with a running clock, although the stage before it ended by running
    // out of time.
    EXPECT_FALSE(Held());
}

}  // namespace
}  // namespace ts
