#pragma once
// A soak mode (--monkey SECONDS): seeded random input over the live game for that much game time.
// Taps at random points and on random live buttons and toggles (so every screen is reached), drags,
// two-finger pinches and keys (the back key most of all), with random pauses between them.
//
// A watchdog fails the run when no screen has reacted for 30 s: neither the set of active nodes nor
// any text has changed although input kept coming (a stuck state). Any error line logged fails the run too.
// One summary line at the end: the actions of each kind and the screens seen.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <random>
#include <string>

#include "platform/scene/Math.h"

namespace ts {

class GameLoop;

class Monkey {
public:
    struct Settings {
        double seconds = 60;
        uint64_t seed = 1;
        bool realTime = false;  // in a window: 60 frames a second, ends when the window closes
        std::function<bool()> quitRequested;
    };

    static constexpr double kStuckSeconds = 30;
    static constexpr float kFrame = 1.f / 60;

    Monkey(GameLoop& loop, std::ostream& out, Settings settings);
    // 0 after the whole time with no error line and no stuck screen; 1 otherwise.
    int Run();

    struct Counts {
        long taps = 0, buttonTaps = 0, drags = 0, pinches = 0, keys = 0;
        long Total() const { return taps + buttonTaps + drags + pinches + keys; }
    };

private:
    bool Frames(int n);
    bool Wait(double seconds);
    Vec2 RandomPoint();
    bool TapAt(Vec2 p);
    bool TapSomethingLive();
    bool Drag();
    bool Pinch();
    bool PressKey();
    // A fingerprint of what is on screen: the paths of the active nodes under the root and their texts.
    uint64_t ScreenState() const;
    std::string ScreenName() const;

    GameLoop& loop_;
    std::ostream& out_;
    Settings settings_;
    std::mt19937_64 rng_;
    Counts counts_;
    double elapsed_ = 0;
    bool stopped_ = false;
};

}  // namespace ts
