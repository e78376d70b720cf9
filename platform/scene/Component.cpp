/*
 * Turns activation changes into guarded lifecycle hooks, and forwards timers and routines to the
 * current Scheduler with the component itself as the key for cancelling or querying them.
 * Activation only queues Start with the World. Without a scheduler, starting work logs an error,
 * while cancelling does nothing and querying returns false.
 */
#include "platform/scene/Component.h"

#include "platform/log/Log.h"
#include "platform/scene/GameCode.h"
#include "platform/scene/World.h"
#include "platform/time/Scheduler.h"

namespace ts {

Component::~Component() = default;

void Component::Activate() {
    // Set before the hook runs, so an Awake that throws still counts as done.
    if (!awoken_) {
        awoken_ = true;
        GuardGameCode(this, "Awake", [this] { Awake(); });
        // Awake may itself have deactivated, detached or destroyed this component, and OnEnable
        // must not follow then.
        if (!node_ || !node_->activeInHierarchy() || destroyed_) return;
    }
    enabled_ = true;
    GuardGameCode(this, "OnEnable", [this] { OnEnable(); });
    // While a Start is still queued, disabling and enabling again does not queue a second one.
    if (!started_ && !startQueued_) {
        if (World* w = node_ ? node_->world() : nullptr) {
            startQueued_ = true;
            w->QueueStart(this);
        }
    }
}

void Component::Deactivate() {
    enabled_ = false;
    // Raised before the hook, so OnDisable already sees the new epoch.
    ++epoch_;
    GuardGameCode(this, "OnDisable", [this] { OnDisable(); });
}

namespace {
Scheduler* SchedulerFor(const char* what) {
    Scheduler* s = Scheduler::Current();
    if (!s) LogError(std::string(what) + ": no scheduler is running");
    return s;
}
}  // namespace

void Component::InvokeRepeating(std::string key, std::function<void()> fn, float firstDelay, float period) {
    if (Scheduler* s = SchedulerFor("InvokeRepeating"))
        s->AddTimer(this, std::move(key), std::move(fn), firstDelay, period);
}

void Component::CancelInvoke() {
    if (Scheduler* s = Scheduler::Current()) s->CancelTimers(this);
}

void Component::CancelInvoke(std::string_view key) {
    if (Scheduler* s = Scheduler::Current()) s->CancelTimers(this, key, false);
}

bool Component::IsInvoking() const {
    Scheduler* s = Scheduler::Current();
    return s && s->HasTimer(this);
}

bool Component::IsInvoking(std::string_view key) const {
    Scheduler* s = Scheduler::Current();
    return s && s->HasTimer(this, key, false);
}

void Component::StartRoutine(Routine routine) {
    if (Scheduler* s = SchedulerFor("StartRoutine")) s->StartRoutine(this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (Scheduler* s = Scheduler::Current()) s->StopRoutines(this);
}

}  // namespace ts
