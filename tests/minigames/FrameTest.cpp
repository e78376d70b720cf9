// The frame every mini-game screen shares, played through the hub: the guide on the first visit,
// the countdown, the end by time or by the end button with its interstitials, the best score and
// the praise, the back key, and the way back to the hub.
#include <gtest/gtest.h>

#include <limits>

#include <vector>

#include <SDL.h>

#include "core/base/UIGradient.h"
#include "minigames/logic/MiniGame_LogicGame.h"
#include "platform/host/AppLifecycle.h"
#include "platform/ui/Key.h"
#include "tests/minigames/MiniGameFixture.h"

namespace ts::testing {
namespace {

using MiniGame::MiniGame_Frame;

// Drives the shipped game headless and checks what the mini-game screens have in common: clock,
// ending, scoring, fades and keys. A test opens the hub, then a game through its card, and acts by
// taps, keys or driver scripts while time is stepped by hand. OpenGame gives null when no hub is
// open, so that order matters. The loops over saved scores start a new session per case, while the
// interstitial loop keeps one session because its cases build on one another.
class FrameTest : public MiniGameTest {};

// Opening the game has already counted some ticks, so the check is relative: five seconds in the
// background add nothing and three in the foreground add exactly three. A clock that caught up
// afterwards would stand at counted + 8.
TEST_F(FrameTest, TheClockStandsWhileTheAppIsInTheBackground) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    Screenshots shots{TS_BINARY_DIR};
    ASSERT_TRUE(shots.renderer);
    auto send = [&](Uint32 type) { SendHostEvent(type, *shots.renderer); };
    ASSERT_TRUE(OpenHub());
    MiniGame_Frame* frame = OpenGame("LogicGame");
    ASSERT_TRUE(frame);
    send(SDL_APP_WILLENTERBACKGROUND);
    send(SDL_APP_DIDENTERBACKGROUND);
    const int counted = frame->_currentTime;
    game().Advance(5);
    EXPECT_EQ(frame->_currentTime, counted);
    send(SDL_APP_WILLENTERFOREGROUND);
    send(SDL_APP_DIDENTERFOREGROUND);
    game().Advance(3);
    EXPECT_EQ(frame->_currentTime, counted + 3);
    EXPECT_FALSE(frame->Ended());
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Passing false leaves the guide's flag unsaved, which makes this a first visit. The flag under
// the clone's name is already 1 while the guide is still up, so it does not depend on the guide
// being closed. The clock holds 01:30 behind the guide and reaches 01:29 one second after it
// closes.
TEST_F(FrameTest, GuideShowsOnceWithItsFlagSetAtOnceAndTheTimeStandsStillBehindIt) {
    ASSERT_TRUE(OpenHub());
    ASSERT_TRUE(OpenGame("AttentionGame", false));
    EXPECT_EQ(
        Run("expect active Canvas/AttentionGame(Clone)/Guide true\n"
            "expect prefs AttentionGame(Clone) 1\n"
            "expect prefs AttentionGame 1\n"
            "expect text Canvas/AttentionGame(Clone)/Guide/Button/Text Continue\n"
            "expect text Canvas/AttentionGame(Clone)/Guide/Title Attention\n"
            "expect text Canvas/AttentionGame(Clone)/Guide/Text \"Exactly two tiles show the same picture. "
            "Find them and tap both!\"\n"
            "expect text Canvas/AttentionGame(Clone)/TopBar/SkipButton/Text Skip\n"
            "advance 5\n"
            "expect text Canvas/AttentionGame(Clone)/TopBar/Time/Text \"Time: 01:30\"\n"
            "tap Canvas/AttentionGame(Clone)/Guide/Button\n"
            "expect active Canvas/AttentionGame(Clone)/Guide false\n"
            "advance 1\n"
            "expect text Canvas/AttentionGame(Clone)/TopBar/Time/Text \"Time: 01:29\"\n"
            "tap Canvas/AttentionGame(Clone)/TopBar/SkipButton\n"
            "advance 0.2\n"
            "tap Canvas/AttentionGame(Clone)/ResultPanel/Continue\n"
            "advance 0.7\n"
            "expect missing Canvas/AttentionGame(Clone)\n"
            "tap Canvas/MiniGamePanel(Clone)/Cards/AttentionGame\n"
            "advance 0.35\n"
            "expect active Canvas/AttentionGame(Clone)/Guide false\n"),
        0)
        << err.str();
}

// Ticks fall 0, 1, 2 and so on seconds after creation. At 0.4 + 87.65 = 88.05 s, 89 of them have
// come and 90 - 89 = 1 is shown; a second later the 90th brings 00:00 and the result panel
// together. The last three seconds check that the clock does not go below zero.
TEST_F(FrameTest, FirstTickAtCreationAndTheEndOnTheLastTickWithZeroShown) {
    ASSERT_TRUE(OpenHub());
    ASSERT_TRUE(OpenGame("LogicGame"));
    // Built 0.4 s ago: the first tick came with the first frame, 90 s show 89 s left.
    EXPECT_EQ(Run("expect text Canvas/LogicGame(Clone)/TopBar/Time/Text \"Time: 01:29\"\n"
                  "advance 87.65\n"
                  "expect text Canvas/LogicGame(Clone)/TopBar/Time/Text \"Time: 00:01\"\n"
                  "expect active Canvas/LogicGame(Clone)/ResultPanel false\n"
                  "advance 1\n"
                  "expect text Canvas/LogicGame(Clone)/TopBar/Time/Text \"Time: 00:00\"\n"
                  "expect active Canvas/LogicGame(Clone)/ResultPanel true\n"
                  "advance 3\n"
                  "expect text Canvas/LogicGame(Clone)/TopBar/Time/Text \"Time: 00:00\"\n"),
              0)
        << err.str();
    EXPECT_EQ(Common::miniGameWinIndex, 1);
    // The panel is drawn above everything else on the screen.
    Node* screen = canvas->Find("LogicGame(Clone)");
    EXPECT_EQ(screen->child(screen->childCount() - 1)->name(), "ResultPanel");
}

// The games share one time-out counter, so the order of the cases matters. The 1st and 3rd
// time-outs show nothing, the 2nd and 4th show an interstitial, whichever game they happen in.
// MemoryGame ended by its button shows one too but leaves the counter at 2, so the next time-out
// is the 3rd.
TEST_F(FrameTest, EveryOtherTimeOutOfAnyGameAndEveryEndButtonShowAnInterstitial) {
    ASSERT_TRUE(OpenHub());
    struct Case {
        const char* game;
        bool byTime;
        int interstitialsAfterTheEnd;
        int timeOuts;
    };
    // The card tap itself asks for one; the counts are those of the end alone.
    for (const Case& c :
         {Case{"AttentionGame", true, 0, 1}, Case{"LogicGame", true, 1, 2}, Case{"MemoryGame", false, 1, 2},
          Case{"MemoryGame", true, 0, 3}, Case{"AttentionGame", true, 1, 4}}) {
        SCOPED_TRACE(c.game);
        MiniGame_Frame* frame = OpenGame(c.game);
        ASSERT_TRUE(frame);
        game().Frames(2);
        const int before = Interstitials();
        if (c.byTime) {
            // The field counts elapsed seconds upward, so a 90 s game is set to 89 here and need
            // not be played through.
            frame->_currentTime = frame->_gameTime - 1;  // the next tick is the last
            game().Advance(1);
        } else {
            game().Tap(canvas->Find(std::string(c.game) + "(Clone)/TopBar/SkipButton"));
        }
        EXPECT_TRUE(frame->Ended());
        EXPECT_EQ(Interstitials() - before, c.interstitialsAfterTheEnd);
        EXPECT_EQ(Common::miniGameWinIndex, c.timeOuts);
        game().Tap(canvas->Find(std::string(c.game) + "(Clone)/ResultPanel/Continue"));
        game().Advance(0.7f);
    }
}

// A saved best outside what the game can produce (planted, or damaged) is read at the nearer end of
// its range: never "Best Score: -5", and a win never overflows it. One beyond an int (the text a
// script's "prefs set" leaves for a number that large) is the highest best, so the lower score of a
// skipped game leaves it as it was.
TEST_F(FrameTest, SavedBestOutOfRangeIsReadWithinIt) {
    struct Case {
        int saved;
        const char* savedText;  // saved as this text instead of `saved`
        const char* shown;
    };
    // -5 is raised to 0 and the largest int is lowered to 999999. 5000000000 does not fit an int
    // (at most 2147483647) and must also show as 999999 instead of wrapping or falling back to 0.
    // 42 lies in range and passes unchanged.
    for (const Case& c : {Case{-5, nullptr, "Best Score: 0"},
                          Case{std::numeric_limits<int>::max(), nullptr, "Best Score: 999999"},
                          Case{0, "5000000000", "Best Score: 999999"}, Case{42, nullptr, "Best Score: 42"}}) {
        SCOPED_TRACE(c.savedText ? c.savedText : std::to_string(c.saved));
        NewSession([&] {
            if (c.savedText)
                prefs.SetString("MINIGAME_LOGICGAME_SCORE", c.savedText);
            else
                prefs.SetInt("MINIGAME_LOGICGAME_SCORE", c.saved);
        });
        ASSERT_TRUE(OpenHub());
        auto* logic = OpenGame<MiniGame::MiniGame_LogicGame>("LogicGame");
        ASSERT_TRUE(logic);
        Node* screen = logic->node();
        EXPECT_EQ(TextAt(screen, "TopBar/Best/Text"), c.shown);
        game().Tap(screen->Find("TopBar/SkipButton"));
        EXPECT_EQ(TextAt(screen, "ResultPanel/Best"), c.shown);
        // The limit applies to what is read, not to what is stored: a skipped game that wrote
        // 999999 back would fail here.
        if (c.savedText) {
            EXPECT_EQ(prefs.GetString("MINIGAME_LOGICGAME_SCORE"), c.savedText);
        }
    }
}

// A right answer is worth 5 points. Against a saved best of 10, one answer gives 5 and misses it,
// two give 10 and already count as reaching it, and three give 15, which becomes the new best.
// With nothing saved the best is 0, so a score of 0 reaches it too.
TEST_F(FrameTest, BestScoreFollowsTheScoreAndThePraiseSaysWhetherItWasReached) {
    struct Case {
        int savedBest;  // -1: nothing saved
        int rightAnswers;
        const char* praise;
        int bestAfter;
        const char* bestLabel;
    };
    for (const Case& c :
         {Case{-1, 0, "Brilliant! You did it!", 0, "Best Score: 0"},
          Case{10, 1, "Nice work! Keep practicing to beat your best score.", 10, "Best Score: 10"},
          Case{10, 2, "Brilliant! You did it!", 10, "Best Score: 10"},
          Case{10, 3, "Brilliant! You did it!", 15, "Best Score: 15"}}) {
        SCOPED_TRACE(c.rightAnswers);
        NewSession([&] {
            prefs.DeleteKey("MINIGAME_LOGICGAME_SCORE");
            if (c.savedBest >= 0) prefs.SetInt("MINIGAME_LOGICGAME_SCORE", c.savedBest);
        });
        ASSERT_TRUE(OpenHub());
        auto* logic = OpenGame<MiniGame::MiniGame_LogicGame>("LogicGame");
        ASSERT_TRUE(logic);
        Node* screen = logic->node();
        EXPECT_EQ(TextAt(screen, "TopBar/Best/Text"),
                  "Best Score: " + std::to_string(c.savedBest < 0 ? 0 : c.savedBest));
        EXPECT_EQ(prefs.GetInt("MINIGAME_LOGICGAME_SCORE"), c.savedBest < 0 ? 0 : c.savedBest);
        // Points are added directly, which keeps the score independent of the questions on the
        // board.
        for (int i = 0; i < c.rightAnswers; ++i) logic->AddScore();
        game().Tap(screen->Find("TopBar/SkipButton"));
        EXPECT_EQ(TextAt(screen, "ResultPanel/Title"), "Logic");
        EXPECT_EQ(TextAt(screen, "ResultPanel/Praise"), c.praise);
        EXPECT_EQ(TextAt(screen, "ResultPanel/Best"), c.bestLabel);
        EXPECT_EQ(TextAt(screen, "ResultPanel/Current"), "Score: " + std::to_string(5 * c.rightAnswers));
        // The top bar has to follow as well: in the last case it goes from 10 to 15 when the game
        // ends.
        EXPECT_EQ(TextAt(screen, "TopBar/Best/Text"), c.bestLabel);
        EXPECT_EQ(prefs.GetInt("MINIGAME_LOGICGAME_SCORE"), c.bestAfter);
    }
}

TEST_F(FrameTest, ContinueLeavesUnderTheFadeForTheHubWithTheMainMusicBack) {
    ASSERT_TRUE(OpenHub());
    EXPECT_EQ(audio.MusicClip(), "GameBgm");
    MiniGame_Frame* frame = OpenGame("MemoryGame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(audio.MusicClip(), "MiniGameBgm");
    EXPECT_FALSE(UIGradient::instance->IsShowing());
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.3f);
    game().Tap(canvas->Find("MemoryGame(Clone)/TopBar/SkipButton"));
    EXPECT_EQ(OneShots("Right"), 1);
    game().Tap(canvas->Find("MemoryGame(Clone)/ResultPanel/Continue"));
    EXPECT_EQ(audio.MusicClip(), "GameBgm");
    EXPECT_TRUE(canvas->Find("MemoryGame(Clone)"));  // destroyed while the fade covers it
    game().Advance(0.35f);
    EXPECT_FALSE(canvas->Find("MemoryGame(Clone)"));
    game().Advance(0.35f);
    ASSERT_TRUE(Hub());
    EXPECT_TRUE(Hub()->activeInHierarchy());
}

// The later taps are aimed at the board and the end button beneath the panel. One that got through
// would show as a changed score or settlement flag, or as a third interstitial.
TEST_F(FrameTest, ResultPanelTakesEveryTapOnceShown) {
    ASSERT_TRUE(OpenHub());
    auto* logic = OpenGame<MiniGame::MiniGame_LogicGame>("LogicGame");
    ASSERT_TRUE(logic);
    game().Advance(0.4f);
    game().Tap(logic->node()->Find("TopBar/SkipButton"));
    game().Tap(logic->node()->Find("Same"));
    game().Tap(logic->node()->Find("None"));
    game().Tap(logic->node()->Find("TopBar/SkipButton"));
    EXPECT_EQ(logic->_score, 0);
    EXPECT_FALSE(logic->_isSettlement);
    EXPECT_EQ(Interstitials(), 2);  // the card and the end, nothing more
}

TEST_F(FrameTest, BackKeyClosesTheGuideThenEndsThenContinuesThenQuitsTheHubNeverTwoFadesAtOnce) {
    ASSERT_TRUE(OpenHub());
    MiniGame_Frame* frame = OpenGame("MemoryGame", false);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->GuideShowing());
    const int interstitials = Interstitials();

    game().PressKey(kBackKey);
    EXPECT_FALSE(frame->GuideShowing());
    EXPECT_FALSE(frame->Ended());

    game().PressKey(kBackKey);
    EXPECT_TRUE(frame->Ended());
    EXPECT_EQ(Interstitials(), interstitials + 1);  // as the end button

    game().PressKey(kBackKey);  // continue: the fade starts
    EXPECT_TRUE(UIGradient::instance->IsShowing());
    game().PressKey(kBackKey);  // during the fade: neither the game nor the hub takes it
    // Had the hub taken the press made during the fade, it would be gone by now and the check for
    // it below would fail.
    game().Advance(0.7f);
    EXPECT_FALSE(canvas->Find("MemoryGame(Clone)"));
    ASSERT_TRUE(Hub());

    game().PressKey(kBackKey);
    game().PressKey(kBackKey);
    game().Advance(0.7f);
    EXPECT_FALSE(Hub());
    EXPECT_TRUE(canvas->Find("MenuPanel(Clone)"));
}

// The markers start 0.3 s apart, so their ages differ at each check. After the next 0.31 s the
// first is 0.61 s old and gone, while the second is 0.31 s old and still between start and start +
// 100. Another 0.3 s brings it to 0.61 s and removes it.
TEST_F(FrameTest, MarkersRiseAHundredUnitsInSixTenthsAndGoEachOnItsOwn) {
    ASSERT_TRUE(OpenHub());
    auto* logic = OpenGame<MiniGame::MiniGame_LogicGame>("LogicGame");
    ASSERT_TRUE(logic);
    game().Advance(0.4f);
    Node* target = logic->_leftImage->node();
    const float start = target->position().y;
    Node* first = logic->SpawnMarker(true, target);
    game().Advance(0.3f);
    Node* second = logic->SpawnMarker(false, target);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name(), "RightGo(Clone)");
    EXPECT_EQ(second->name(), "ErrorGo(Clone)");
    EXPECT_GT(first->position().y, start);
    // The refs turn null when their nodes are destroyed, which plain pointers would not; once time
    // is stepped below, first and second must not be used again.
    Ref<Node> a(first), b(second);
    game().Advance(0.31f);
    EXPECT_FALSE(a);
    ASSERT_TRUE(b);
    EXPECT_GT(b->position().y, start);
    EXPECT_LT(b->position().y, start + 100);
    game().Advance(0.3f);
    EXPECT_FALSE(b);
}

}  // namespace
}  // namespace ts::testing
