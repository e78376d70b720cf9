#pragma once
// What the game's play reports to the achievement store (through ShellHooks::playEvent): one call
// per event, each advancing the records that count it and saving the table. The titles and
// descriptions of the shipped table say which event each record counts.
//
//   StageWon           a main-mode stage won                   records 0, 8, 9   (kind list of Zel1)
//   DifferenceFound    a difference found, either mode         records 1, 2, 3   (one step each)
//   DailyDayCompleted  a daily challenge day first completed   records 10, 11    (kind list of PU1)
//   TrophyEarned       a month trophy earned                   records 12, 13    (kind list of PR2)
//
// The gradient memory game advances records 4 to 7 itself (SaveTypeInfo(Mini1) when a game ends by
// time).
#include "core/base/ShellHooks.h"

namespace ts {

struct AchievementEvents {
    AchievementEvents() = delete;

    static void Record(ShellHooks::PlayEvent event);
    static void StageWon();
    static void DifferenceFound();
    static void DailyDayCompleted();
    static void TrophyEarned();
};

}  // namespace ts
