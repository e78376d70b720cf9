/*
 * Validates, parses and formats calendar dates and converts them to and from day and millisecond
 * counts. The millisecond functions build on the day functions, so adding to a count and
 * converting back carries over days, months and years. The conversions do no range checks;
 * ParseIsoDate is the one that runs its result through IsValidDate.
 */
#include "platform/host/Date.h"

#include <cstdio>

namespace ts {
namespace {
constexpr int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

// Rounds down where C++ division truncates toward zero: FloorDiv(-1, 400) is -1, not 0, so
// remainders taken from it stay non-negative.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool ParseDigits(std::string_view s, int& out) {
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Written only once every character has proved to be a digit, so a failure leaves out as it
    // was.
    out = v;
    return true;
}
}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(const Date& d) {
    // A month outside 1..12 makes DaysInMonth return 0, which no day of 1 or more can satisfy, so
    // the month needs no test of its own.
    return d.year >= 1 && d.year <= 9999 && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month);
}

std::optional<Date> ParseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    Date d;
    if (!ParseDigits(text.substr(0, 4), d.year) || !ParseDigits(text.substr(5, 2), d.month) ||
        !ParseDigits(text.substr(8, 2), d.day)) {
        return std::nullopt;
    }
    if (!IsValidDate(d)) return std::nullopt;
    return d;
}

std::string FormatIsoDate(const Date& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

// Howard Hinnant's days_from_civil / civil_from_days.
int64_t DaysFromCivil(const Date& date) {
    // Years run from March here, which puts the leap day last; January and February count with the
    // year before.
    int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t mp = (date.month + 9) % 12;
    // For 1970-01-01, mp is 10 and doy 306; with era 4 and yoe 369, doe is 135080, and 584388 +
    // 135080 - 719468 gives 0.
    const int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date CivilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int64_t ToWallMilliseconds(const LocalDateTime& t) {
    const int64_t days = DaysFromCivil(t.ToDate());
    return days * kMsPerDay + ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}

LocalDateTime FromWallMilliseconds(int64_t ms) {
    const int64_t days = FloorDiv(ms, kMsPerDay);
    // The day count is rounded down, so rest is never negative: -1 ms becomes 1969-12-31
    // 23:59:59.999.
    int64_t rest = ms - days * kMsPerDay;
    const Date d = CivilFromDays(days);
    LocalDateTime t;
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    t.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    t.second = static_cast<int>(rest % 60);
    rest /= 60;
    t.minute = static_cast<int>(rest % 60);
    t.hour = static_cast<int>(rest / 60);
    return t;
}

}  // namespace ts
