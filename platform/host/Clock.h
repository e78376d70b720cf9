#pragma once
// The device clock: today's local date and the local time of day.
#include "platform/host/Date.h"

namespace ts {

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() = 0;
    Date Today() { return Now().ToDate(); }

    // The clock game code reads: the desktop clock unless one was installed.
    static Clock& Current();
    // Installs `clock` (nullptr puts the desktop clock back) and returns the one installed before.
    static Clock* SetCurrent(Clock* clock);
};

}  // namespace ts
