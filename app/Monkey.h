#pragma once
// A soak mode (--monkey SECONDS): seeded random input over the live game for that much game time.
// Taps at random points and on random live buttons and toggles (so every screen is reached), drags,
// two-finger pinches and keys (the back key most of all), with random pauses between them.
//
// A watchdog fails the run when no screen has reacted for 30 s of input: neither the set of active
// nodes nor any text has changed, and no button, cell or list has taken a tap or a drag (a quiet
// screen such as a calendar whose cells change nothing when tapped still takes them; a frozen one,
// under a cover that swallows every touch or with widgets that answer nothing, does not). Its line
// names the screen and the last ten actions, each with what the finger landed on, so a real freeze
// can be told from a quiet screen. Any error line logged fails the run too. One summary line at the
// end: the actions of each kind and the screens seen.
#include <cstdint>
#include <deque>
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
    static constexpr size_t kActionsNamed = 10;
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
    bool TapAt(Vec2 p, const char* what = "tap");
    bool TapSomethingLive();
    bool Drag();
    bool Pinch();
    bool PressKey();
    // Notes an action for the watchdog's line, with what the finger landed on at `at`.
    void Note(std::string action, Vec2 at);
    void Note(std::string action);
    // Whether a widget that can be used is under a finger now: a pressed interactable button or
    // toggle, or a drag in progress. Sets taken_ and marks the last action.
    void CheckTaken();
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
    bool taken_ = false;  // a widget took input since the watchdog last looked
    std::deque<std::string> recent_;
};

}  // namespace ts
