#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameCode.h"

namespace ts {
namespace {
Scheduler* gCurrent = nullptr;
}

void Routine::promise_type::unhandled_exception() {
    failed = true;
    error = std::current_exception();
}

void Wait::await_suspend(Routine::Handle h) const {
    Scheduler* s = Scheduler::Current();
    h.promise().until = nullptr;
    h.promise().wakeAt = (s ? s->time() : 0) + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    h.promise().until = std::move(condition);
}

Scheduler::Scheduler() {
    if (!gCurrent) gCurrent = this;
}

Scheduler::~Scheduler() {
    for (auto& e : routines_)
        if (e.handle) e.handle.destroy();
    if (gCurrent == this) gCurrent = nullptr;
}

Scheduler* Scheduler::Current() {
    return gCurrent;
}
void Scheduler::SetCurrent(Scheduler* s) {
    gCurrent = s;
}

void Scheduler::AddTimer(Component* owner, std::string key, std::function<void()> fn, float firstDelay,
                         float period) {
    if (!owner || !fn) return;
    timers_.push_back(
        {Ref<Component>(owner), std::move(key), std::move(fn), time_ + std::max(0.f, firstDelay), period});
}

void Scheduler::CancelTimers(const Component* owner, std::string_view key, bool allKeys) {
    for (auto& t : timers_)
        if (t.owner.get() == owner && (allKeys || t.key == key)) t.cancelled = true;
    if (!busy_) Compact();
}

bool Scheduler::HasTimer(const Component* owner, std::string_view key, bool anyKey) const {
    for (const auto& t : timers_)
        if (!t.cancelled && t.owner.get() == owner && (anyKey || t.key == key)) return true;
    return false;
}

void Scheduler::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    if (!owner || !owner->isActiveAndEnabled()) {
        LogWarning("routine not started: its component is not active");
        h.destroy();
        return;
    }
    routines_.push_back({Ref<Component>(owner), owner->activationEpoch(), h, tick_});
    // Like a plain call, the routine runs at once up to its first wait.
    ++busy_;
    Resume(routines_.back());
    --busy_;
    if (!busy_) Compact();
}

void Scheduler::StopRoutines(const Component* owner) {
    for (auto& e : routines_) {
        if (!e.done && e.owner.get() == owner) {
            e.done = true;  // destroyed in Compact, never while it may be the one running
        }
    }
    if (!busy_) Compact();
}

size_t Scheduler::routineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](const Entry& e) { return !e.done; });
}

size_t Scheduler::timerCount() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.cancelled; });
}

double Scheduler::SecondsToNextDue() const {
    double next = 1e30;
    for (const auto& t : timers_)
        if (!t.cancelled) next = std::min(next, t.next - time_);
    for (const auto& e : routines_) {
        if (e.done) continue;
        const auto& p = e.handle.promise();
        next = std::min(next, p.until ? 0.0 : p.wakeAt - time_);
    }
    return std::max(0.0, next);
}

bool Scheduler::OwnerAlive(const Entry& e) const {
    Component* c = e.owner.get();
    return c && !c->isDying() && c->isActiveAndEnabled() && c->activationEpoch() == e.epoch;
}

void Scheduler::Resume(Entry& entry) {
    Routine::Handle h = entry.handle;
    size_t index = &entry - routines_.data();
    h.resume();  // may start other routines and grow the vector: `entry` is not used after this
    Entry& e = routines_[index];
    e.suspendedInTick = tick_;
    if (h.done() || h.promise().failed) e.done = true;
    if (std::exception_ptr error = std::exchange(h.promise().error, nullptr)) {
        try {
            std::rethrow_exception(error);
        } catch (...) {
            LogGameCodeThrow(e.owner.get(), "routine");
        }
    }
}

void Scheduler::RunDue() {
    ++tick_;
    ++busy_;
    // Timers started during this pass wait for the next frame.
    // A timer fires at most once per frame; one that fell behind catches up over the next frames
    // instead of firing in a burst.
    size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer& t = timers_[i];
        if (t.cancelled) continue;
        Component* owner = t.owner.get();
        if (!owner || owner->isDying()) {
            t.cancelled = true;
            continue;
        }
        if (t.next > time_ + 1e-9) continue;
        t.next += t.period > 0 ? t.period : 1e30;
        // The call may cancel timers or add some (which moves the vector): it runs from a local,
        // moved rather than copied so a firing timer costs no allocation, and is moved back by index.
        auto fn = std::move(t.fn);
        try {
            fn();
        } catch (...) {
            LogGameCodeThrow(timers_[i].owner.get(), "timer \"" + timers_[i].key + "\"");
        }
        timers_[i].fn = std::move(fn);
    }
    size_t routineCount = routines_.size();
    for (size_t i = 0; i < routineCount; ++i) {
        if (routines_[i].done) continue;
        if (!OwnerAlive(routines_[i])) {
            routines_[i].done = true;
            continue;
        }
        if (routines_[i].suspendedInTick >= tick_) continue;
        auto& p = routines_[i].handle.promise();
        bool due = p.wakeAt <= time_ + 1e-9;
        if (p.until) {
            auto poll = [&] { due = p.until(); };
            if (!GuardGameCode(routines_[i].owner.get(), "routine's wait condition", poll)) {
                routines_[i].done = true;  // a condition that throws cannot tell when to go on
                continue;
            }
        }
        if (due) Resume(routines_[i]);
    }
    --busy_;
    Compact();
}

void Scheduler::Compact() {
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
    for (auto& e : routines_)
        if (e.done && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    std::erase_if(routines_, [](const Entry& e) { return e.done; });
}

}  // namespace ts
