/*
 * Holds the game clock in three file-level variables that Advance moves together, taking the delta
 * as given, without applying kMaxDelta itself.
 */
#include "platform/time/Time.h"

namespace ts {
namespace {
float gDelta = 0;
double gNow = 0;
uint64_t gFrame = 0;
}  // namespace

float Time::Delta() {
    return gDelta;
}
double Time::Now() {
    return gNow;
}
uint64_t Time::Frame() {
    return gFrame;
}

void Time::Advance(float delta) {
    gDelta = delta;
    gNow += delta;
    ++gFrame;
}

void Time::Reset() {
    gDelta = 0;
    gNow = 0;
    gFrame = 0;
}

}  // namespace ts
