#include "platform/time/GameLoop.h"

#include <algorithm>
#include <utility>

#include "platform/scene/World.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Input.h"

namespace ts {
namespace {
GameLoop* gCurrent = nullptr;
}

GameLoop::GameLoop()
    : scheduler_(std::make_unique<Scheduler>()),
      tweens_(std::make_unique<TweenManager>()),
      input_(std::make_unique<Input>()),
      events_(std::make_unique<EventSystem>()),
      world_(std::make_unique<World>()) {
    Scheduler::SetCurrent(scheduler_.get());
    TweenManager::SetCurrent(tweens_.get());
    Input::SetCurrent(input_.get());
    EventSystem::SetCurrent(events_.get());
    World::SetCurrent(world_.get());
    Time::Reset();
    gCurrent = this;
}

GameLoop::~GameLoop() {
    world_.reset();  // OnDisable/OnDestroy may still kill tweens and timers
    events_.reset();
    input_.reset();
    tweens_.reset();
    scheduler_.reset();
    World::SetCurrent(nullptr);
    EventSystem::SetCurrent(nullptr);
    Input::SetCurrent(nullptr);
    TweenManager::SetCurrent(nullptr);
    Scheduler::SetCurrent(nullptr);
    if (gCurrent == this) gCurrent = nullptr;
}

GameLoop* GameLoop::Current() {
    return gCurrent;
}

// The order is what game code relies on to the frame:
//  1. input first, so clicks and drags of this frame are seen by this frame's updates;
//  2. Start after input and before Update, once, for components activated since the last frame
//     (whoever built a panel could still set its fields in the frame that built it);
//  3. Update in tree order;
//  4. timers and routines after Update, so a countdown started in Update fires in the same frame
//     when its first delay is zero;
//  5. tweens, whose completions may start new work for the next frame;
//  6. deferred destroys last among the game phases, so everything above could still reach a
//     node destroyed this frame, while its tweens, timers and routines already stopped;
//  7. layout after destroys, so grids re-flow without the removed children;
//  8. render the settled state.
void GameLoop::Step(float delta) {
    float dt = paused ? 0.f : std::clamp(delta, 0.f, Time::kMaxDelta);
    Time::Advance(dt);
    scheduler_->Advance(dt);

    // OS events and injected input (tests, the driver) are queued, then applied as this frame's state.
    if (pumpEvents) pumpEvents();
    input_->BeginFrame();
    input_->SetKeysBlocked(paused);  // the back key must not reach a screen hidden behind an ad
    events_->Process(*input_, *world_);

    world_->RunStarts();
    world_->RunUpdates();
    scheduler_->RunDue();
    tweens_->Update(dt);
    world_->FlushDestroys();
    RunLayouts(*world_);
    presented = false;
    if (render) render();
}

void GameLoop::StepAfterRest(float rested) {
    const float beyondCap = std::max(0.f, rested - Time::kMaxDelta);
    if (!paused && beyondCap > 0) {
        Time::Advance(beyondCap);
        scheduler_->Advance(beyondCap);
    }
    Step(rested);
}

double GameLoop::RestAllowed(double maxRest) const {
    return std::clamp(scheduler_->SecondsToNextDue(), 0.0, maxRest);
}

double FrameSchedule::AfterPresent(double start, double now) {
    if (!anchored_) {
        // The first frame after a rest (or of the run) sets the schedule: where the present waits
        // for the display it returned at a refresh, so the next frame is due now and the ones
        // after it a period apart, in step with the display; otherwise one period after this one.
        anchored_ = true;
        due_ = vsync_ ? now : start + period_;
    } else {
        due_ += period_;
    }
    if (now - due_ > kStallPeriods * period_) due_ = now;
    const double wait = due_ - now;
    if (wait <= 0 || (vsync_ && wait < kVsyncSlack * period_)) return 0;
    return wait;
}

void GameLoop::RunPaced(const Pacing& pacing) {
    PacedFrames frames(*this, pacing);
    while (!pacing.quit()) {
        const PacedFrames::After after = frames.Frame();
        if (after.wait <= 0) continue;
        if (after.resting)
            pacing.waitForInput(after.wait);
        else
            pacing.sleep(after.wait);
    }
}

PacedFrames::PacedFrames(GameLoop& loop, GameLoop::Pacing pacing)
    : loop_(loop),
      pacing_(std::move(pacing)),
      schedule_(pacing_.framePeriod, pacing_.vsync),
      last_(pacing_.now()) {}

PacedFrames::After PacedFrames::Frame() {
    const double start = pacing_.now();
    const auto delta = static_cast<float>(start - last_);
    last_ = start;
    if (rested_)
        loop_.StepAfterRest(delta);
    else
        loop_.Step(delta);
    if (loop_.presented) {
        rested_ = false;
        return {schedule_.AfterPresent(start, pacing_.now()), false};
    }
    const double frameLeft = pacing_.framePeriod - (pacing_.now() - start);
    schedule_.Rest();
    rested_ = true;
    return {std::max(loop_.RestAllowed(pacing_.maxRest), frameLeft), true};
}

}  // namespace ts
