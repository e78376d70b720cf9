/*
 * Drives a real game loop from test code by feeding it input and stepping it between events. Each
 * press, move and release is followed by a frame, so the loop has already run on the last event
 * when a gesture returns. Advance and the gestures all go through Frames, the one place here that
 * steps the loop.
 */
#include "tests/support/TestGame.h"

#include <algorithm>
#include <cmath>

namespace ts::testing {

// The generator is lent by address, so the destructor has to unhook it before random_ goes away.
TestGame::TestGame(uint64_t seed) : random_(seed) {
    Random::SetCurrent(&random_);
}

TestGame::~TestGame() {
    Random::SetCurrent(nullptr);
}

void TestGame::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) loop_.Step(dt);
}

void TestGame::Advance(float seconds, float dt) {
    // Rounds to whole frames, since a float quotient can land just under one: 0.5 s at 1/60 gives
    // 30, and 0 s still steps once.
    int n = std::max(1, static_cast<int>(std::lround(seconds / dt)));
    Frames(n, dt);
}

void TestGame::Tap(Vec2 p) {
    input().PointerDown(p.x, p.y);
    Frames(1);
    input().PointerUp(p.x, p.y);
    Frames(1);
}

bool TestGame::Tap(const Node* node) {
    if (!node) return false;
    Tap(Centre(node));
    return true;
}

void TestGame::Drag(Vec2 from, Vec2 delta, float seconds) {
    int steps = std::max(2, static_cast<int>(std::lround(seconds / kFrame)));
    input().PointerDown(from.x, from.y);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // At i == steps the fraction is 1, so the last move already reaches the end point.
        Vec2 p = from + delta * (static_cast<float>(i) / steps);
        input().PointerMove(p.x, p.y);
        Frames(1);
    }
    Vec2 end = from + delta;
    input().PointerUp(end.x, end.y);
    Frames(1);
}

void TestGame::Pinch(Vec2 centre, float factor, float seconds, float startSpread) {
    int steps = std::max(2, static_cast<int>(std::lround(seconds / kFrame)));
    auto place = [&](float spread, bool down) {
        Vec2 a{centre.x - spread / 2, centre.y}, b{centre.x + spread / 2, centre.y};
        if (down) {
            input().TouchDown(1, a.x, a.y);
            input().TouchDown(2, b.x, b.y);
        } else {
            input().TouchMove(1, a.x, a.y);
            input().TouchMove(2, b.x, b.y);
        }
    };
    place(startSpread, true);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        place(startSpread * (1 + (factor - 1) * t), false);
        Frames(1);
    }
    float end = startSpread * factor;
    input().TouchUp(1, centre.x - end / 2, centre.y);
    input().TouchUp(2, centre.x + end / 2, centre.y);
    Frames(1);
}

void TestGame::PressKey(Key key) {
    input().KeyDown(key);
    Frames(1);
    input().KeyUp(key);
    Frames(1);
}

Vec2 TestGame::Centre(const Node* node) {
    Rect r = node->localRect();
    return node->TransformPoint(r.Center());
}

}  // namespace ts::testing
