/*
 * Keeps one process-wide pointer to the installed clock and answers with a desktop clock, built on
 * first use, while that pointer is null.
 */
#include "platform/host/Clock.h"

#include "platform/host/SystemClock.h"

namespace ts {
namespace {
Clock*& Installed() {
    static Clock* clock = nullptr;
    return clock;
}
}  // namespace

Clock& Clock::Current() {
    if (Clock* c = Installed()) return *c;
    static SystemClock desktop;
    return desktop;
}

Clock* Clock::SetCurrent(Clock* clock) {
    Clock* previous = Installed();
    Installed() = clock;
    return previous;
}

}  // namespace ts
