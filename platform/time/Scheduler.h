#pragma once
// Repeating timers and deferred routines, run in the frame's timer phase.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace ts {

class Component;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of the running game (or of the test in progress).
    static Scheduler* Current();
    static void SetCurrent(Scheduler* s);

    double time() const { return time_; }

    void AddTimer(Component* owner, std::string key, std::function<void()> fn, float firstDelay,
                  float period);
    void CancelTimers(const Component* owner, std::string_view key = {}, bool allKeys = true);
    bool HasTimer(const Component* owner, std::string_view key = {}, bool anyKey = true) const;

    void StartRoutine(Component* owner, Routine routine);
    void StopRoutines(const Component* owner);
    size_t routineCount() const;
    size_t timerCount() const;
    // Game seconds until the next timer or waiting routine is due: 0 when one is due now or a routine
    // polls a condition every frame, a very large number when nothing waits.
    double SecondsToNextDue() const;

    // The frame advances the clock at its start (so timers started in Update measure from this
    // frame) and runs what is due in its timer phase. Tick does both, for tests.
    void Advance(float delta) { time_ += delta; }
    void RunDue();
    void Tick(float delta) {
        Advance(delta);
        RunDue();
    }

private:
    struct Timer {
        Ref<Component> owner;
        std::string key;
        std::function<void()> fn;
        double next;
        float period;
        bool cancelled = false;
    };
    struct Entry {
        Ref<Component> owner;
        uint32_t epoch;
        Routine::Handle handle;
        uint64_t suspendedInTick;
        bool done = false;
    };
    bool OwnerAlive(const Entry& e) const;
    void Resume(Entry& e);
    void Compact();

    double time_ = 0;
    uint64_t tick_ = 0;
    int busy_ = 0;  // timers or routines being iterated: removals wait for Compact
    std::vector<Timer> timers_;
    std::vector<Entry> routines_;
};

}  // namespace ts
