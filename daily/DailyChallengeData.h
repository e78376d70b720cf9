#pragma once
// The saved daily-challenge data: one completion key per day, one trophy flag per month and the
// trophy list, all in the preferences store.
//
//   "YEAR_{0}_MONTH_{1}_DAY_{2}"  int, 1 once that day's challenge is completed
//   "YEAR_{0}_MONTH_{1}_COMPLETE" int, 1 once the month's trophy is in the list
//   "DailyChallengesJson"         string, the trophies in the order they were earned, as
//                                 [ {"time":"3-2024"}, {"time":"4-2024"} ]
//
// Numbers in keys and in "time" are plain decimals (no leading zeros). A trophy list that is not a
// JSON array of objects is logged and read as no trophy; before a new list is written over it, the
// unreadable text is kept under "DailyChallengesJson.corrupt" (or "-2", "-3", ... when that is taken),
// so nothing saved is lost.
#include <string>
#include <string_view>
#include <vector>

namespace ts {

struct DailyChallengeData {
    DailyChallengeData() = delete;

    static constexpr std::string_view kTrophyListKey = "DailyChallengesJson";
    static constexpr std::string_view kBackupKey = "DailyChallengesJson.corrupt";
    // Trophies are counted from January of this year: a saved list longer than the months from then
    // to today is cut back to its last entries when read, the whole text kept under a backup key.
    static constexpr int kFirstYear = 2000;

    // "YEAR_2024_MONTH_3_DAY_7"
    static std::string DayKey(int year, int month, int day);
    // "YEAR_2024_MONTH_3_COMPLETE"
    static std::string MonthKey(int year, int month);
    // "3-2024": a trophy's "time" and the calendar's month label.
    static std::string MonthText(int year, int month);

    static bool IsDayCompleted(int year, int month, int day);
    static void SetDayCompleted(int year, int month, int day);

    // The saved trophy list, each entry's "time" text in list order. `unreadable` (when given) is set
    // when the saved text is there but is not a JSON array of objects; that case is logged and the
    // list reads as empty.
    static std::vector<std::string> ReadTrophies(bool* unreadable = nullptr);
    // Appends the trophy of (year, month) to the saved list and sets the month's flag. An
    // unreadable saved list is kept under the backup key first and the new list starts empty.
    static void AddTrophy(int year, int month);
};

}  // namespace ts
