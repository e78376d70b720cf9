#pragma once
// Calendar dates and local times as the device clock reports them, with the few pieces of calendar
// arithmetic the clocks need (validation, day counting across month and year ends).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ts {

struct Date {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    friend bool operator==(const Date&, const Date&) = default;
};

struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    Date ToDate() const { return {year, month, day}; }
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

bool IsLeapYear(int year);
// 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
// Years 1..9999 of the Gregorian calendar.
bool IsValidDate(const Date& date);

// Exactly "YYYY-MM-DD" naming a real day; anything else (wrong shape, 2023-02-29, month 13) is nullopt.
std::optional<Date> ParseIsoDate(std::string_view text);
std::string FormatIsoDate(const Date& date);

// Days since 1970-01-01 and back; proleptic Gregorian, negative before 1970.
int64_t DaysFromCivil(const Date& date);
Date CivilFromDays(int64_t days);

// Milliseconds since 1970-01-01 00:00:00 of the same wall-clock reading (no time zone involved).
int64_t ToWallMilliseconds(const LocalDateTime& t);
LocalDateTime FromWallMilliseconds(int64_t ms);

}  // namespace ts
