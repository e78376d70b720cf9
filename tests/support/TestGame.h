#pragma once
// The harness every game and toolkit test can build on: a real frame loop stepped with fixed
// deltas, input injected as a player would give it, and fresh singletons for each test.
#include <memory>

#include "platform/scene/World.h"
#include "platform/time/GameLoop.h"
#include "platform/time/Random.h"
#include "platform/ui/Input.h"
#include "platform/ui/Key.h"

namespace ts::testing {

class TestGame {
public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit TestGame(uint64_t seed = 1);
    ~TestGame();

    GameLoop& loop() { return loop_; }
    World& world() { return loop_.world(); }
    Node* root() { return loop_.world().root(); }
    Input& input() { return loop_.input(); }

    void Frames(int n = 1, float dt = kFrame);
    // Steps fixed frames until `seconds` of game time have passed.
    void Advance(float seconds, float dt = kFrame);

    // A press and a release one frame apart at a canvas point or a node's rectangle centre.
    void Tap(Vec2 point);
    bool Tap(const Node* node);
    // Press, move in steps over `seconds`, release.
    void Drag(Vec2 from, Vec2 delta, float seconds);
    // Two fingers around `centre` moving apart (factor > 1) or together over `seconds`.
    void Pinch(Vec2 centre, float factor, float seconds, float startSpread = 200);
    void PressKey(Key key);

    // The centre of a node's rectangle in canvas units.
    static Vec2 Centre(const Node* node);

private:
    GameLoop loop_;
    Random random_;
};

}  // namespace ts::testing
