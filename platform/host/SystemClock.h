#pragma once
// The desktop clock: the machine's local time, optionally pinned to a fixed date (--date) while the
// time of day keeps running.
#include <optional>
#include <string_view>

#include "platform/host/Clock.h"

namespace ts {

class SystemClock : public Clock {
public:
    LocalDateTime Now() override;

    // Accepts "YYYY-MM-DD"; a malformed or impossible date is logged and leaves the clock as it was.
    bool SetFixedDate(std::string_view text);
    void ClearFixedDate() { fixed_.reset(); }
    std::optional<Date> FixedDate() const { return fixed_; }

private:
    std::optional<Date> fixed_;
};

}  // namespace ts
