// The interactive loop on a simulated clock: an unchanged screen rests until its next timer, input
// or the longest rest, timers keep their own time across rests, an animated screen runs at the
// frame period, and a routine polling every frame does not make the loop spin.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/scene/World.h"
#include "platform/time/Routine.h"
#include "tests/support/TestGame.h"

namespace ts {
namespace {

using testing::TestGame;

class Ticker : public Cloneable<Ticker> {
public:
    void Start() override {
        if (period > 0)
            InvokeRepeating(
                "tick", [this] { ++ticks; }, period, period);
        if (poll) StartRoutine(Poll());
    }
    Routine Poll() {
        co_await WaitUntil([] { return false; });
    }
    float period = 0;
    bool poll = false;
    int ticks = 0;
};

struct PacedRun {
    int steps = 0;
    int presents = 0;
    double longestWait = 0;
    double shortestWait = 1e9;
};

// Runs the loop for `seconds` of simulated time; `changes(step)` says whether that step's frame
// differs from the one shown.
PacedRun Simulate(TestGame& game, double seconds, const std::function<bool(int)>& changes) {
    PacedRun run;
    double now = 0;
    auto wait = [&](double s) {
        run.longestWait = std::max(run.longestWait, s);
        run.shortestWait = std::min(run.shortestWait, s);
        now += s;
    };
    game.loop().render = [&] {
        game.loop().presented = changes(run.steps++);
        if (game.loop().presented) ++run.presents;
        now += 0.002;  // drawing takes a little time
    };
    GameLoop::Pacing pacing;
    pacing.now = [&] { return now; };
    pacing.waitForInput = wait;
    pacing.sleep = wait;
    pacing.quit = [&] { return now >= seconds; };
    game.loop().RunPaced(pacing);
    return run;
}

TEST(PacedLoopTest, RestsWhenNothingChangesAndRunsAtTheFramePeriodWhenSomethingDoes) {
    struct Case {
        const char* what;
        float timer;  // seconds between ticks; 0: none
        bool poll;
        bool animating;
        int minSteps, maxSteps;  // over 10 s
        int ticks;
    };
    const Case cases[] = {
        // At most a step per longest rest: components polling a clock in Update stay current.
        {"idle", 0, false, false, 90, 101, 0},
        {"idle with a 1 s timer", 1, false, false, 90, 111, 10},
        {"idle with a 0.5 s timer", 0.5f, false, false, 90, 121, 20},
        {"a routine polling each frame", 0, true, false, 550, 601, 0},
        {"animating", 1, false, true, 580, 601, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game;
        Ticker* ticker = game.root()->CreateChild("Ticker")->AddComponent<Ticker>();
        ticker->period = c.timer;
        ticker->poll = c.poll;
        game.Frames(1);
        PacedRun run = Simulate(game, 10, [&](int) { return c.animating; });
        EXPECT_GE(run.steps, c.minSteps);
        EXPECT_LE(run.steps, c.maxSteps);
        EXPECT_NEAR(ticker->ticks, c.ticks, 1) << "timers keep their own clock";
        if (c.animating) {
            EXPECT_NEAR(run.presents, 600, 20);
        } else {
            EXPECT_EQ(run.presents, 0);
            EXPECT_LE(run.longestWait, 0.1 + 1e-9);
            EXPECT_GE(run.shortestWait, 1.0 / 60 - 0.002 - 1e-9) << "no spinning";
        }
    }
}

TEST(PacedLoopTest, AChangeAfterARestIsDrawnAtOnceAndTheLoopRestsAgainAfterIt) {
    TestGame game;
    game.Frames(1);
    // Idle, then one changed frame at step 20, then idle again.
    std::vector<int> presented;
    PacedRun run = Simulate(game, 4, [&](int step) {
        if (step == 20) presented.push_back(step);
        return step == 20;
    });
    EXPECT_EQ(run.presents, 1);
    EXPECT_LE(run.steps, 45);
}

}  // namespace
}  // namespace ts
