#pragma once
// The automation driver's commands for the daily challenges (the date itself is set with `date`):
//   expect day N STATE   the calendar on screen shows day N of its month as STATE: normal, selected,
//                        completed, completed-selected or future
//   tap day N            taps the calendar's cell of day N of the month it shows
//   daily solve          finds every difference of the daily pair on screen, half a second apart,
//                        and waits until the pair is won (the next pair or the win window is there)
namespace ts {

class Driver;

void AddDailyCommands(Driver& driver);

}  // namespace ts
