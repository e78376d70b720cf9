#pragma once
// What the two autoplayers (--autoplay, --autoplay-mini) share: stepping the live game one fixed
// frame at a time (paced to real time in a window), taps at node centres through the game's input,
// human-like pauses and chances from a seeded source, closing the ads that come up, and the
// process's resident memory for their reports.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <random>
#include <string>

#include "platform/scene/Math.h"

namespace ts {

class GameLoop;
class Node;

class AutoPlayer {
public:
    static constexpr float kFrame = 1.f / 60;

    // Resident memory of this process, in megabytes (0 where it cannot be read).
    static double ResidentMegabytes();
    static Vec2 Centre(const Node* node);

protected:
    // Counts the error lines logged while it lives.
    class ErrorCount {
    public:
        ErrorCount();
        ~ErrorCount();
        ErrorCount(const ErrorCount&) = delete;
        ErrorCount& operator=(const ErrorCount&) = delete;
        int errors = 0;

    private:
        int sink_;
    };

    AutoPlayer(GameLoop& loop, std::ostream& out, uint64_t seed, bool realTime,
               std::function<bool()> quitRequested);

    bool Frame();  // false once the window was closed
    bool Wait(double seconds);
    bool WaitUntil(const std::function<bool()>& condition, double maxSeconds);
    void TapAt(Vec2 point);
    bool Tap(Node* node);
    Node* Find(const std::string& path) const;
    double Pause(double from, double to);
    bool Chance(double p);
    // An integer in [0, n).
    size_t Pick(size_t n);

    bool AdShowing() const;
    // Closes an ad that is showing (or comes up within a moment): a rewarded one once its countdown
    // has run out, an interstitial as soon as it can be skipped.
    bool ServeAd();

    GameLoop& loop_;
    std::ostream& out_;
    std::mt19937_64 rng_;
    bool stopped_ = false;

private:
    bool realTime_;
    std::function<bool()> quitRequested_;
};

}  // namespace ts
