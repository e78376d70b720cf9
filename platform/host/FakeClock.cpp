/*
 * Changes the date without touching the time of day, and shifts both together through wall-clock
 * milliseconds.
 */
#include "platform/host/FakeClock.h"

namespace ts {

void FakeClock::SetDate(const Date& d) {
    now_.year = d.year;
    now_.month = d.month;
    now_.day = d.day;
}

void FakeClock::Advance(std::chrono::milliseconds by) {
    now_ = FromWallMilliseconds(ToWallMilliseconds(now_) + by.count());
}

}  // namespace ts
