#pragma once
// The toolkit's services for one running game (or one test) and the function that runs a frame.
#include <functional>
#include <memory>

namespace ts {

class World;
class Input;
class EventSystem;
class Scheduler;
class TweenManager;

// When an animating loop starts its next frame: a steady schedule at the frame period, kept apart
// from any clock so it can be stepped by hand. Each deadline is one period after the previous one,
// never after "now", so a frame that runs long is made up by starting the next ones at once; a
// frame that ends more than kStallPeriods behind (a stall) starts a new schedule from now instead
// of a burst of frames to catch up. Where the present waits for the display (vsync), the schedule
// starts in step with the display's refresh (when the first present returned), a wait shorter than
// kVsyncSlack is skipped rather than risking a sleep that overshoots the next refresh, and the
// deadlines keep the rate at the period on a display faster than the game.
class FrameSchedule {
public:
    static constexpr double kStallPeriods = 2;
    static constexpr double kVsyncSlack = 0.1;  // of a period

    FrameSchedule(double period, bool vsync) : period_(period), vsync_(vsync) {}

    // A frame that began at `start` presented and the loop is at `now`: the seconds to wait before
    // the next frame starts.
    double AfterPresent(double start, double now);
    // The loop rested instead (nothing changed): the next presented frame starts a new schedule.
    void Rest() { anchored_ = false; }

private:
    double period_;
    bool vsync_;
    bool anchored_ = false;
    double due_ = 0;  // when the next frame is due
};

class GameLoop {
public:
    // Creates the world, input, event system, scheduler and tween manager and makes them the
    // current instances; the destructor tears the world down first, while the others still exist.
    GameLoop();
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    static GameLoop* Current();

    World& world() { return *world_; }
    Input& input() { return *input_; }
    EventSystem& events() { return *events_; }
    Scheduler& scheduler() { return *scheduler_; }
    TweenManager& tweens() { return *tweens_; }

    // Phase 1's source of OS events (the SDL layer); tests inject into input() instead.
    std::function<void()> pumpEvents;
    // Phase 8.
    std::function<void()> render;
    // While set (an ad covers the game), frames run with a delta of zero: game time stands still,
    // and keys reach nobody.
    bool paused = false;

    // Runs one frame with the given delta, capped at Time::kMaxDelta.
    void Step(float delta);

    // --- resting between frames (a window) ---------------------------------------------------
    // Set by `render` when the frame it drew differed from the last one shown; cleared before it.
    bool presented = false;

    // The first frame after a rest: the clocks of timers and routines move on by the whole rest
    // (nothing on screen moved meanwhile, so nothing can jump), tweens by at most Time::kMaxDelta.
    void StepAfterRest(float rested);

    // What an interactive run needs from its host.
    struct Pacing {
        std::function<double()> now;               // seconds, monotonic
        std::function<void(double)> waitForInput;  // returns early when an event arrives
        std::function<void(double)> sleep;         // the whole time, whatever arrives
        std::function<bool()> quit;
        double framePeriod = 1.0 / 60;
        // Whether the renderer's present waits for the display's refresh.
        bool vsync = false;
        // The longest rest: components may poll a clock in Update (a countdown label), and a
        // delayed tween starts without a timer.
        double maxRest = 0.1;
    };
    // Steps until quit. A frame that presented something new is followed by the next one on the
    // FrameSchedule (a sleep to the deadline, none where the present waits for vsync). A frame that
    // changed nothing is followed by a rest until the next timer, input or maxRest, and never
    // shorter than the frame period, so a routine polling each frame does not spin.
    void RunPaced(const Pacing& pacing);
    // How long the loop may rest now: until the next timer or routine, at most `maxRest`.
    double RestAllowed(double maxRest) const;

private:
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<World> world_;
};

// RunPaced one frame at a time: a host that owns the loop itself (a browser calls the game back
// once per frame) runs a frame and then waits as told, returning to the host in between.
class PacedFrames {
public:
    struct After {
        double wait = 0;       // seconds before the next frame
        bool resting = false;  // nothing changed: the wait ends early when input arrives
    };
    PacedFrames(GameLoop& loop, GameLoop::Pacing pacing);
    After Frame();
    const GameLoop::Pacing& pacing() const { return pacing_; }

private:
    GameLoop& loop_;
    GameLoop::Pacing pacing_;
    FrameSchedule schedule_;
    double last_;
    bool rested_ = false;
};

}  // namespace ts
