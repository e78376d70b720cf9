/*
 * Steps the game loop frame by frame and builds waiting, tapping and ad handling on top of that.
 * Time passes through Frame, which also notices a quit and latches it in stopped_, so later waits
 * return false at once. Random choices draw from the one seeded generator, which makes their
 * sequence repeatable.
 */
#include "app/AutoPlayer.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/time/GameLoop.h"
#include "platform/ui/Input.h"

namespace ts {

// The sink captures this, so the counter cannot be copied and must remove its sink before it dies.
AutoPlayer::ErrorCount::ErrorCount()
    : sink_(AddLogSink([this](LogLevel level, std::string_view) { errors += level == LogLevel::Error; })) {}

AutoPlayer::ErrorCount::~ErrorCount() {
    RemoveLogSink(sink_);
}

double AutoPlayer::ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The second field of statm is the resident size in pages: 25600 pages of 4096 bytes give 100
    // MB.
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

Vec2 AutoPlayer::Centre(const Node* node) {
    Vec2 c[4];
    node->WorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
}

AutoPlayer::AutoPlayer(GameLoop& loop, std::ostream& out, uint64_t seed, bool realTime,
                       std::function<bool()> quitRequested)
    : loop_(loop), out_(out), rng_(seed), realTime_(realTime), quitRequested_(std::move(quitRequested)) {}

bool AutoPlayer::Frame() {
    if (stopped_) return false;
    const auto start = std::chrono::steady_clock::now();
    loop_.Step(kFrame);
    if (quitRequested_ && quitRequested_()) stopped_ = true;
    // Measured from before the step, so the sleep fills up the rest of the 16.667 ms; a frame that
    // took longer does not sleep.
    if (realTime_) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    return !stopped_;
}

bool AutoPlayer::Wait(double seconds) {
    // Rounded to the nearest frame and at least one: 0.45 s is 27 frames.
    const int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5));
    for (int i = 0; i < frames; ++i)
        if (!Frame()) return false;
    return true;
}

bool AutoPlayer::WaitUntil(const std::function<bool()>& condition, double maxSeconds) {
    for (double t = 0; t <= maxSeconds; t += kFrame) {
        if (condition()) return true;
        if (!Frame()) return false;
    }
    // One last look, since the final frame may have met the condition.
    return condition();
}

// Press and release fall in separate frames, so the game gets to process the press before the
// release.
void AutoPlayer::TapAt(Vec2 p) {
    loop_.input().PointerDown(p.x, p.y);
    Frame();
    loop_.input().PointerUp(p.x, p.y);
    Frame();
}

// True means the tap was sent, not that this node received it.
bool AutoPlayer::Tap(Node* node) {
    if (!node || !node->activeInHierarchy()) return false;
    TapAt(Centre(node));
    return true;
}

Node* AutoPlayer::Find(const std::string& path) const {
    return loop_.world().root()->Find(path);
}

double AutoPlayer::Pause(double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(rng_);
}

bool AutoPlayer::Chance(double p) {
    return std::bernoulli_distribution(p)(rng_);
}

size_t AutoPlayer::Pick(size_t n) {
    // With n of 0 the upper bound n - 1 would wrap round, so 0 is returned; it is no valid index
    // then.
    return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_);
}

bool AutoPlayer::AdShowing() const {
    const Node* overlay = Find("AdNetwork/Overlay");
    return overlay && overlay->activeInHierarchy();
}

// Returns true when no ad came up too. False means the run was stopped while waiting on an ad, or
// the ad was still there after the tries ran out.
bool AutoPlayer::ServeAd() {
    // An ad that was asked for comes up at once or not at all (nothing loaded: a toast).
    if (!WaitUntil([this] { return AdShowing(); }, 0.2)) return true;
    // Watched to the end, as a player who wants the reward does; the close button comes then.
    for (double t = 0; t < 30 && AdShowing(); t += 0.25) {
        if (Node* close = Find("AdNetwork/Overlay/Close"); close && close->activeInHierarchy()) Tap(close);
        if (!Wait(0.25)) return false;
    }
    return !AdShowing();
}

}  // namespace ts
