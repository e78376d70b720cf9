// The interactive loop on a simulated clock: an unchanged screen rests until its next timer, input
// or the longest rest, timers keep their own time across rests, an animated screen runs at the
// frame period, and a routine polling every frame does not make the loop spin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The schedule on a hand-stepped clock: each frame works for `work(i)` seconds; a display that
// waits (refresh > 0) holds the present to its next refresh. The first frame starts between two
// refreshes, as the first frame after a rest does.
struct ScheduleCase {
    const char* what;
    bool vsync;
    double refresh;
    std::function<double(int)> work;
    int framesIn2s;  // frames started in the first two seconds
    bool sleeps;     // whether the loop sleeps at all, or the display paces it
};

TEST(FrameScheduleTest, KeepsASteadySixtyAcrossLongFramesStallsAndDisplays) {
    constexpr double kPeriod = 1.0 / 60;
    const auto every20th = [](double length) {
        return [length](int i) { return i % 20 == 19 ? length : 0.004; };
    };
    const ScheduleCase cases[] = {
        {"short frames", false, 0, every20th(0.004), 120, true},
        // The next frames start at once after a long one; the deadlines after it stay where they were.
        {"a frame of 1.5 periods now and then", false, 0, every20th(0.025), 120, true},
        {"a frame of 2.5 periods now and then", false, 0, every20th(0.042), 120, true},
        // The frames of the stall are lost, and the loop goes on at the frame rate from there.
        {"a stall of 200 ms", false, 0, [](int i) { return i == 30 ? 0.2 : 0.004; }, 109, true},
        // The present paces: the loop never sleeps.
        {"a display that waits at 60 Hz", true, kPeriod, every20th(0.004), 120, false},
        {"a display that waits, a little slower than 60 Hz", true, 1 / 59.9, every20th(0.004), 120, false},
        {"a display that waits, with a long frame now and then", true, 1 / 59.9, every20th(0.025), 114,
         false},
        // A faster display: the deadlines keep the game at 60, and make up a long frame in the
        // refreshes to spare.
        {"a display that waits, a little faster than 60 Hz", true, 1 / 60.1, every20th(0.004), 120, true},
        {"a display that waits at 62.5 Hz, with a long frame now and then", true, 1 / 62.5, every20th(0.021),
         120, true},
        {"a display that waits at 120 Hz", true, 1.0 / 120, every20th(0.004), 120, true},
        {"vsync reported but presents return at once", true, 0, every20th(0.004), 120, true},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.what);
        FrameSchedule schedule(kPeriod, c.vsync);
        std::vector<double> starts;
        double now = 0.005, slept = 0;
        for (int i = 0; now < 2; ++i) {
            const double start = now;
            starts.push_back(start);
            now += c.work(i);
            if (c.refresh > 0) now = std::ceil(now / c.refresh - 1e-9) * c.refresh;
            const double wait = schedule.AfterPresent(start, now);
            EXPECT_GE(wait, 0);
            now += wait;
            slept += wait;
        }
        const auto in2s = std::count_if(starts.begin(), starts.end(), [](double t) { return t < 2 - 1e-9; });
        EXPECT_NEAR(in2s, c.framesIn2s, 1);
        EXPECT_EQ(slept > 0, c.sleeps);
        // No burst: never more than the two frames a long one is made up with beyond the rate (a
        // display slightly faster than the game may fit a little more).
        for (size_t i = 8; i < starts.size(); ++i)
            EXPECT_GE(starts[i] - starts[i - 8], 6 * kPeriod - 0.001) << "frames " << i - 8 << " to " << i;
    }
}

TEST(FrameScheduleTest, ARestStartsANewScheduleFromTheNextFrame) {
    constexpr double kPeriod = 1.0 / 60;
    FrameSchedule schedule(kPeriod, false);
    EXPECT_NEAR(schedule.AfterPresent(0, 0.004), kPeriod - 0.004, 1e-12);
    schedule.Rest();
    // Two seconds later: the frame is due one period after its own start, not long ago.
    EXPECT_NEAR(schedule.AfterPresent(2, 2.004), kPeriod - 0.004, 1e-12);
}

}  // namespace
}  // namespace ts
