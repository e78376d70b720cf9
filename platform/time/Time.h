#pragma once
// Game time as the frame function advances it. Game code reads these instead of a wall clock.
#include <cstdint>

namespace ts {

struct Time {
    static float Delta();                     // this frame's capped delta in seconds
    static double Now();                      // game time since start-up
    static uint64_t Frame();                  // frames run so far
    static constexpr float kMaxDelta = 0.1f;  // a stalled window must not skip a countdown

    // Used by the frame function and by tests.
    static void Advance(float delta);
    static void Reset();
};

}  // namespace ts
