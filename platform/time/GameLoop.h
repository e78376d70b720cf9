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

private:
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<World> world_;
};

}  // namespace ts
