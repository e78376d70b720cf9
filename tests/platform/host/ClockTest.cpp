/*
 * Checks date parsing, the mapping between dates and day numbers, and the clocks built on them.
 * Dates are tested as plain values first, in text form and as days counted from 1970-01-01. The
 * clock tests then use those values: a fake clock is stepped by milliseconds, and a system clock
 * is pinned to a date while its time of day runs on. The last test swaps the process-wide current
 * clock through nested scopes, which must unwind in reverse order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/host/Clock.h"
#include "platform/host/FakeClock.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/host/SystemClock.h"
#include "tests/platform/host/LogCapture.h"

namespace ts {
namespace {

using testing_support::LogCapture;

TEST(ParseIsoDate, AcceptsOnlyRealDaysInTheExactForm) {
    struct Case {
        const char* text;
        bool ok;
        Date date;
    };
    const Case cases[] = {
        {"2024-02-29", true, {2024, 2, 29}},  // leap year
        {"2000-02-29", true, {2000, 2, 29}},  // divisible by 400
        {"2023-12-31", true, {2023, 12, 31}},
        {"0001-01-01", true, {1, 1, 1}},
        {"9999-12-31", true, {9999, 12, 31}},
        {"2023-02-29", false, {}},  // not a leap year
        {"1900-02-29", false, {}},  // divisible by 100 only
        {"2024-04-31", false, {}},
        {"2024-13-01", false, {}},
        {"2024-00-10", false, {}},
        {"2024-01-00", false, {}},
        {"0000-06-01", false, {}},
        {"2024-1-01", false, {}},
        {"2024/01/01", false, {}},
        {" 2024-01-01", false, {}},
        {"2024-01-01 ", false, {}},
        {"2024-01-0a", false, {}},
        {"+024-01-01", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        auto parsed = ParseIsoDate(c.text);
        EXPECT_EQ(parsed.has_value(), c.ok) << "'" << c.text << "'";
        // A failed expectation does not end the test, so the optional is checked again before it
        // is dereferenced.
        if (c.ok && parsed) {
            EXPECT_EQ(*parsed, c.date) << c.text;
            // Formatting must give back the exact input, so year 1 has to come out padded as 0001.
            EXPECT_EQ(FormatIsoDate(*parsed), c.text);
        }
    }
}

TEST(CivilDays, KnownPointsAndRoundTrip) {
    EXPECT_EQ(DaysFromCivil({1970, 1, 1}), 0);
    EXPECT_EQ(DaysFromCivil({1969, 12, 31}), -1);
    // 30 years of 365 days plus 7 leap days is 10957 for 2000-01-01; January and the leap February
    // add 60.
    EXPECT_EQ(DaysFromCivil({2000, 3, 1}), 11017);
    EXPECT_EQ(DaysFromCivil({2024, 2, 29}) + 1, DaysFromCivil({2024, 3, 1}));
    // Every day of four centuries either side of the epoch maps back to itself, one day apart.
    Date previous = CivilFromDays(-146097 - 1);
    for (int64_t d = -146097; d <= 146097; ++d) {
        const Date date = CivilFromDays(d);
        // ASSERT stops at the first bad day; the loop visits 292195 of them.
        ASSERT_TRUE(IsValidDate(date)) << d;
        ASSERT_EQ(DaysFromCivil(date), d);
        // The first of a month follows a day 28 to 31, so only the other days can be compared with
        // their predecessor.
        if (date.day != 1) {
            ASSERT_EQ(date.day, previous.day + 1) << d;
        }
        previous = date;
    }
}

TEST(FakeClock, AdvanceRollsOverDaysMonthsAndYears) {
    struct Case {
        LocalDateTime from;
        int64_t byMs;
        LocalDateTime to;
    };
    const Case cases[] = {
        {{2023, 12, 31, 23, 59, 59, 900}, 200, {2024, 1, 1, 0, 0, 0, 100}},
        {{2024, 2, 28, 12, 0, 0, 0}, 24LL * 3600 * 1000, {2024, 2, 29, 12, 0, 0, 0}},
        {{2023, 2, 28, 12, 0, 0, 0}, 24LL * 3600 * 1000, {2023, 3, 1, 12, 0, 0, 0}},
        {{2024, 3, 1, 0, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 59, 999}},
        {{2024, 1, 31, 10, 30, 0, 0}, 90LL * 60 * 1000, {2024, 1, 31, 12, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        FakeClock clock(c.from);
        clock.Advance(std::chrono::milliseconds(c.byMs));
        EXPECT_EQ(clock.Now(), c.to) << FormatIsoDate(c.from.ToDate()) << " + " << c.byMs << " ms";
    }
}

// Milliseconds since midnight, for comparing times of day across clocks.
int64_t TimeOfDayMs(const LocalDateTime& t) {
    // The subtraction leaves a time of day only because both terms count from the same epoch day.
    return ToWallMilliseconds(t) - DaysFromCivil(t.ToDate()) * 86400000LL;
}

TEST(SystemClock, FixedDateKeepsTheTimeOfDayRunning) {
    SystemClock real;
    SystemClock fixed;
    ASSERT_TRUE(fixed.SetFixedDate("2021-07-04"));
    const LocalDateTime a = fixed.Now();
    const LocalDateTime r = real.Now();
    EXPECT_EQ(a.ToDate(), (Date{2021, 7, 4}));
    int64_t diff = TimeOfDayMs(r) - TimeOfDayMs(a);
    // The pinned clock is read first, so a wrap can only be negative: 23:59:59.999 then
    // 00:00:00.001 gives -86399998, corrected to 2.
    if (diff < -43200000) diff += 86400000;  // the two reads straddled midnight
    EXPECT_LE(std::abs(diff), 2000);
    fixed.ClearFixedDate();
    EXPECT_EQ(fixed.Today(), real.Today());
}

TEST(SystemClock, BadFixedDateIsLoggedAndChangesNothing) {
    LogCapture log;
    SystemClock clock;
    // A valid date is pinned first, so a rejected text that cleared or altered it would show in
    // Today().
    ASSERT_TRUE(clock.SetFixedDate("2020-01-15"));
    for (const char* bad : {"2023-02-30", "tomorrow", "2024-1-1", ""}) {
        EXPECT_FALSE(clock.SetFixedDate(bad)) << bad;
        // Captured lines pile up over the loop; the count stays at one because the texts differ
        // and their quotes are part of the search.
        EXPECT_EQ(log.Count("Clock: '" + std::string(bad) + "'"), 1) << bad;
        EXPECT_EQ(clock.Today(), (Date{2020, 1, 15}));
    }
    EXPECT_FALSE(clock.SetFixedDate("20\n24-01-01"));
    // The searched piece holds a backslash and an n, so a raw newline in the log would give a
    // count of 0.
    EXPECT_EQ(log.Count("'20\\n24-01-01'"), 1) << "control bytes must not reach the log";
}

TEST(Clock, CurrentIsReplaceableAndRestoredInOrder) {
    Clock& desktop = Clock::Current();
    // Both fakes are declared outside the scopes that install them, so they outlive their time as
    // the current clock.
    FakeClock outer({2001, 1, 1, 0, 0, 0, 0});
    FakeClock inner({2002, 2, 2, 0, 0, 0, 0});
    {
        ScopedCurrent<Clock> useOuter(outer);
        EXPECT_EQ(Clock::Current().Today(), (Date{2001, 1, 1}));
        {
            ScopedCurrent<Clock> useInner(inner);
            EXPECT_EQ(Clock::Current().Today(), (Date{2002, 2, 2}));
        }
        EXPECT_EQ(&Clock::Current(), &outer);
    }
    EXPECT_EQ(&Clock::Current(), &desktop);
}

}  // namespace
}  // namespace ts
