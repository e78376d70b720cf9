/*
 * Reads the system time, breaks it into local calendar fields and, when a date is fixed, replaces
 * just year, month and day. SetFixedDate stores a date only after ParseIsoDate accepts it.
 */
#include "platform/host/SystemClock.h"

#include <chrono>
#include <ctime>

#include "platform/log/Log.h"

namespace ts {

LocalDateTime SystemClock::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&secs, &tm);
    // The remainder is negative for times before 1970, so -250 becomes 750 and the field stays
    // within 0..999.
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    if (ms < 0) ms += 1000;

    LocalDateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second reads as :59
    t.millisecond = static_cast<int>(ms);
    // The time of day still wraps at midnight, but the date does not advance.
    if (fixed_) {
        t.year = fixed_->year;
        t.month = fixed_->month;
        t.day = fixed_->day;
    }
    return t;
}

bool SystemClock::SetFixedDate(std::string_view text) {
    auto date = ParseIsoDate(text);
    if (!date) {
        LogError("Clock: '" + ForLog(text, 40) +
                 "' is not a real date written as YYYY-MM-DD; keeping the device date");
        return false;
    }
    fixed_ = *date;
    LogInfo("Clock: date fixed to " + FormatIsoDate(*date));
    return true;
}

}  // namespace ts
