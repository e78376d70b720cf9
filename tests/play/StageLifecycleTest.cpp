// The host sends the game to the background and back while a stage runs, through SDL's queue as a
// phone's OS does: the stage stops behind its pause window and the player finds it there.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/host/AppLifecycle.h"
#include "tests/play/PlayFixture.h"

namespace ts::testing {
namespace {

class StageLifecycleTest : public PlayTest {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // Pushes a host event and lets the next frame read it, as the app's input phase does.
    void Host(Uint32 type) { SendHostEvent(type, *shots.renderer); }

    Screenshots shots{TS_BINARY_DIR};
};

TEST_F(StageLifecycleTest, BackgroundPausesARunningStageBehindItsPauseWindowWithoutAnAd) {
    ASSERT_TRUE(shots.renderer);
    StartGame();
    OpenStage(4);
    const size_t interstitials = ads.ShowCount(kInterstitial);
    Host(SDL_APP_WILLENTERBACKGROUND);
    Host(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_TRUE(AppLifecycle::Current().inBackground());
    EXPECT_TRUE(panel->isPause);
    EXPECT_TRUE(panel->pauseGo->activeSelf());
    EXPECT_EQ(ads.ShowCount(kInterstitial), interstitials);

    // However long it stays away, the clock stands.
    const int left = panel->RemainingTime();
    game().Advance(5);
    EXPECT_EQ(panel->RemainingTime(), left);

    Host(SDL_APP_WILLENTERFOREGROUND);
    Host(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(AppLifecycle::Current().inBackground());
    game().Advance(1);
    EXPECT_TRUE(panel->pauseGo->activeSelf());
    EXPECT_EQ(panel->RemainingTime(), left);
}

TEST_F(StageLifecycleTest, BackgroundOverAnOpenWindowKeepsThatWindow) {
    ASSERT_TRUE(shots.renderer);
    StartGame();
    OpenStage(4);
    panel->BackMenuEvent();  // the quit confirmation
    game().Advance(1);
    Host(SDL_APP_WILLENTERBACKGROUND);
    game().Advance(1);
    EXPECT_TRUE(Find("Tip")->activeSelf());
    EXPECT_FALSE(panel->pauseGo->activeSelf());
    Host(SDL_APP_DIDENTERFOREGROUND);
}

}  // namespace
}  // namespace ts::testing
