#pragma once
// A clock for tests: reads whatever it was set to and moves only when told.
#include <chrono>

#include "platform/host/Clock.h"

namespace ts {

class FakeClock : public Clock {
public:
    FakeClock() = default;
    explicit FakeClock(const LocalDateTime& t) : now_(t) {}

    LocalDateTime Now() override { return now_; }
    void Set(const LocalDateTime& t) { now_ = t; }
    void SetDate(const Date& d);
    // Moves the time on (or back), rolling over days, months and years.
    void Advance(std::chrono::milliseconds by);

private:
    LocalDateTime now_{2024, 1, 1, 12, 0, 0, 0};
};

}  // namespace ts
