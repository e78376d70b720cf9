#pragma once
// Deferred routines as C++20 coroutines, so step-by-step behaviour reads as code:
//
//   Routine WinEffect::Rain() {
//       while (_isShow) { SpawnRibbon(); co_await Wait(0.05f); }
//   }
//   ... StartRoutine(Rain());
//
// A routine runs up to its first wait when started, then resumes in the frame's timer phase.
// It ends, with its locals destroyed, when its component's node is deactivated or destroyed, or
// when it (or its wait condition) throws: that is logged with the owner's type (see GameCode.h).
#include <exception>
#include <functional>
#include <utility>

#include "platform/time/CoroutineShim.h"

namespace ts {

class Routine {
public:
    struct promise_type {
        double wakeAt = 0;            // game time at which a Wait is over
        std::function<bool()> until;  // or a condition polled once per frame
        bool failed = false;
        std::exception_ptr error;  // what ended it, for the scheduler to report with its owner

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// co_await Wait(seconds): resumes in the timer phase of the first frame whose game time has
// reached now + seconds, and never in the frame that started the wait.
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await WaitUntil(condition): the condition is polled once per frame in the timer phase.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace ts
