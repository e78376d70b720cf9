// Repeating timers and routines: when they fire, and that they stop with their component.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/time/Scheduler.h"

namespace ts {
namespace {

// Drives a scheduler by hand in 0.1 s ticks and checks which callbacks and coroutine steps have
// run after each stretch. The fixture makes its own scheduler the current one, so timers and
// routines started through an Owner land in it without being passed a scheduler. Destroy only
// marks a node, and the world's FlushDestroys finishes the job, so tests can look at the state in
// between. Routine tests record their steps in a log and count live guards, which shows both the
// order of resumption and the release of locals. The random number tests at the end use none of
// this.
class Owner : public Cloneable<Owner> {};

// Counts live locals of a routine, to see its frame really is destroyed.
struct Guard {
    int* live;
    explicit Guard(int* l) : live(l) { ++*live; }
    ~Guard() { --*live; }
};

class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() { Scheduler::SetCurrent(&scheduler); }
    ~SchedulerTest() override { Scheduler::SetCurrent(nullptr); }
    // Steps of 0.1 s until `seconds` have passed.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole tick; plain truncation could lose one when the
        // float product lands just below an integer.
        for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5f); i < n; ++i) scheduler.Tick(0.1f);
    }
    Owner* NewOwner(const char* name = "N") { return world.root()->CreateChild(name)->AddComponent<Owner>(); }

    // Declared before world, so it is destroyed after it: the scheduler object still exists while
    // the world tears down its components.
    Scheduler scheduler;
    World world;
};

TEST_F(SchedulerTest, RepeatingTimerFiresAtItsFirstDelayThenEveryPeriod) {
    struct Case {
        float firstDelay, period, runFor;
        int calls;
    };
    // In the second case the first call comes on tick 1 (0.1 s) and the second by tick 10 (1.0 s).
    // The period therefore counts from the due time 0; counted from the first call it would be due
    // at 1.1 s.
    const Case cases[] = {
        {0, 1, 0.1f, 1},  // no delay: the first tick calls it
        {0, 1, 1.0f, 2},  // 0 and 1.0
        {0.5f, 1, 0.4f, 0}, {0.5f, 1, 0.5f, 1},
        {0.5f, 1, 2.5f, 3}, {1, 0.5f, 3.0f, 5},  // 1.0 1.5 2.0 2.5 3.0
    };
    for (const auto& c : cases) {
        Owner* o = NewOwner();
        int calls = 0;
        o->InvokeRepeating(
            "tick", [&] { ++calls; }, c.firstDelay, c.period);
        Run(c.runFor);
        EXPECT_EQ(calls, c.calls) << "delay " << c.firstDelay << " period " << c.period << " for "
                                  << c.runFor;
        // The callback holds a reference to this iteration's calls, so the timer must be gone
        // before the next case ticks the same scheduler.
        o->CancelInvoke();
    }
}

TEST_F(SchedulerTest, CancelFromInsideTheCallAndByKey) {
    Owner* o = NewOwner();
    int a = 0, b = 0;
    o->InvokeRepeating(
        "a",
        [&] {
            if (++a == 2) o->CancelInvoke("a");
        },
        0, 0.1f);
    o->InvokeRepeating(
        "b", [&] { ++b; }, 0, 0.1f);
    EXPECT_TRUE(o->IsInvoking("a"));
    Run(1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 10);
    EXPECT_FALSE(o->IsInvoking("a"));
    EXPECT_TRUE(o->IsInvoking());
    o->CancelInvoke();
    EXPECT_FALSE(o->IsInvoking());
}

TEST_F(SchedulerTest, TimersKeepRunningWhileInactiveAndDieWithTheComponent) {
    Owner* o = NewOwner();
    int calls = 0;
    o->InvokeRepeating(
        "t", [&] { ++calls; }, 0, 0.1f);
    o->node()->SetActive(false);
    Run(0.3f);
    EXPECT_EQ(calls, 3);
    Destroy(o->node());
    Run(0.1f);
    EXPECT_EQ(calls, 3) << "marked for destruction: no more calls, even before the memory goes";
    world.FlushDestroys();
    Run(0.1f);
    // Read after both the flush and another tick, so the test does not fix which of the two drops
    // the timer.
    EXPECT_EQ(scheduler.timerCount(), 0u);
}

TEST_F(SchedulerTest, TimerStartedInsideATimerWaitsForTheNextTick) {
    Owner* o = NewOwner();
    int inner = 0;
    o->InvokeRepeating(
        "outer",
        [&] {
            // The callback still uses its captures after cancelling its own timer, so the
            // scheduler must keep the callable alive until the call returns.
            o->CancelInvoke("outer");
            o->InvokeRepeating(
                "inner", [&] { ++inner; }, 0, 1);
        },
        0, 1);
    scheduler.Tick(0.1f);
    EXPECT_EQ(inner, 0);
    scheduler.Tick(0.1f);
    EXPECT_EQ(inner, 1);
}

// With 0.1 s ticks the 0.25 s wait ends on tick 3, the zero wait on tick 4 and the last one ten
// ticks later. The coroutine frame keeps only a reference to log and a pointer to live, so both
// must outlive it.
Routine Steps(std::vector<std::string>& log, int* live) {
    Guard g(live);
    log.push_back("begin");
    co_await Wait(0.25f);
    log.push_back("after 0.25");
    co_await Wait(0);
    log.push_back("next frame");
    co_await Wait(1);
    log.push_back("end");
}

TEST_F(SchedulerTest, RoutineRunsToItsFirstWaitAtOnceThenOnGameTime) {
    Owner* o = NewOwner();
    std::vector<std::string> log;
    int live = 0;
    o->StartRoutine(Steps(log, &live));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    Run(0.2f);
    EXPECT_EQ(log.size(), 1u);
    Run(0.1f);
    EXPECT_EQ(log.back(), "after 0.25");
    Run(0.1f);
    EXPECT_EQ(log.back(), "next frame") << "a zero wait resumes in the next frame, not the same one";
    Run(1.0f);
    EXPECT_EQ(log.back(), "end");
    EXPECT_EQ(live, 0);
    EXPECT_EQ(scheduler.routineCount(), 0u);
}

TEST_F(SchedulerTest, RoutineEndsWhenItsNodeIsDeactivatedOrDestroyed) {
    enum class Stop { Deactivate, DeactivateAndBack, Destroy, StopAll };
    for (Stop stop : {Stop::Deactivate, Stop::DeactivateAndBack, Stop::Destroy, Stop::StopAll}) {
        Owner* o = NewOwner();
        std::vector<std::string> log;
        int live = 0;
        o->StartRoutine(Steps(log, &live));
        EXPECT_EQ(live, 1);
        switch (stop) {
            case Stop::Deactivate:
                o->node()->SetActive(false);
                break;
            // No tick falls between the two calls, so checking the active state only during Tick
            // would miss this case.
            case Stop::DeactivateAndBack:
                o->node()->SetActive(false);
                o->node()->SetActive(true);  // coming back does not revive it
                break;
            case Stop::Destroy:
                Destroy(o->node());
                break;
            case Stop::StopAll:
                o->StopAllRoutines();
                break;
        }
        // Twenty ticks are more than the 14 that Steps needs, so a surviving routine would show up
        // in the log.
        Run(2);
        EXPECT_EQ(log, (std::vector<std::string>{"begin"})) << static_cast<int>(stop);
        EXPECT_EQ(live, 0) << "its locals are destroyed";
        world.FlushDestroys();
    }
}

TEST_F(SchedulerTest, WaitUntilPollsEachFrameAndRoutinesMayStartRoutines) {
    Owner* o = NewOwner();
    bool ready = false;
    std::vector<std::string> log;
    // A lambda coroutine reads its captures through the closure object, so child and parent must
    // be named locals that outlive their routines.
    auto child = [&]() -> Routine {
        log.push_back("child");
        co_return;
    };
    auto parent = [&]() -> Routine {
        co_await WaitUntil([&] { return ready; });
        // Runs child to its end before returning, hence "child" is logged first. This happens
        // inside Tick, so routines can be added while others are being resumed.
        o->StartRoutine(child());
        log.push_back("parent");
    };
    o->StartRoutine(parent());
    Run(0.5f);
    EXPECT_TRUE(log.empty());
    ready = true;
    Run(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
}

TEST(RandomTest, RangesAndSeeds) {
    Random a(42), b(42);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        int v = a.Range(3, 7);
        EXPECT_EQ(v, b.Range(3, 7)) << "same seed, same numbers";
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7) << "the upper bound is excluded";
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 6;
        float f = a.Range(-1.f, 1.f);
        // The result is dropped; the draw keeps b level with a, or the next integer comparison
        // would use different positions in the sequence.
        b.Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(2.f, 2.f), 2.f);
}

// A launch's seed: 64 bits from the entropy device; where the device throws (a system without one),
// the clocks, so the game still starts and still deals differently a moment later.
TEST(RandomTest, EntropySeedUsesTheDeviceOrFallsBackToTheClock) {
    // The first word drawn becomes the high 32 bits of the seed, the second the low 32.
    uint32_t words[] = {0x12345678u, 0x9abcdef0u};
    int drawn = 0;
    EXPECT_EQ(Random::EntropySeed([&] { return words[drawn++]; }), 0x123456789abcdef0ull);

    // The return type must be spelled out: a body that only throws would deduce void.
    auto none = []() -> uint32_t { throw std::runtime_error("no entropy device"); };
    uint64_t early = 0;
    EXPECT_NO_THROW(early = Random::EntropySeed(none));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_NE(Random::EntropySeed(none), early);

    // The real device: two launches' seeds differ (a chance of 2^-64 that they would not).
    EXPECT_NE(Random::EntropySeed(), Random::EntropySeed());
}

}  // namespace
}  // namespace ts
