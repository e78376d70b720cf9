#pragma once
// The daily stage screen (the panel "DailyGamePanel"): one calendar day played as three picture pairs
// in a row against one shared clock of 210 s. Pair n of day d is the daily stage numbered d x n.
// Completing the third pair marks the day as done ("YEAR_{0}_MONTH_{1}_DAY_{2}" = 1) and posts
// "UserDataReload", so the calendar and the menu refresh.
//
// Otherwise it plays as the main-mode stage screen does: the countdown tick (black above 30 s, red
// from 30 s down), hints for a rewarded video, the tap feedback, the zoom button and the pinch zoom,
// the quit confirmation child "Tip" and the stage windows. A miss costs 10 s. Pause and back act on
// every press, also while the screen is already held. There are no difference indicators.
//
// Whoever builds the panel sets the day (ReloadDate, or the three fields) in the same frame, before
// the panel starts.
#include "platform/ui/Text.h"
#include "play/DailyGamePanelBase.h"

namespace ts {

class DailyGamePanel : public Cloneable<DailyGamePanel, DailyGamePanelBase> {
public:
    // The clock of a whole day, across its three pairs.
    static constexpr int kDaySeconds = 210;
    static constexpr int kPairsPerDay = 3;
    // What a tap beside the differences costs.
    static constexpr int kMissSeconds = 10;

    void ReloadDate(int day, int month, int year);

    // The next pair of the day (the first one when the panel starts); the clock runs on.
    void InitGame() override;
    // The current pair is solved: the next pair, or after the third the day is won.
    void Win() override;
    // The day starts again at its first pair with the whole clock.
    void Replay() override;
    // The next pair, until the day is done.
    bool ContinueAfterWin() override;
    // Pause and back act on every press, also while the screen is already held.
    bool CanPause() const override { return true; }
    int MissPenalty() const override { return kMissSeconds; }
    // The win comes half a second later.
    void OnLastFind(LevelItem& item) override;
    void DestoryItems();

    void Reflect(Fields& f) override;

    // Under the top bar: which day is played ("Daily Challenges  14-3-2024").
    Ref<Text> _dateText;
    RunState<int> _dayIndex;
    RunState<int> _monthIndex;
    RunState<int> _yearIndex;

protected:
    void Start() override;
    Color CalmTimeColor() const override;
};

}  // namespace ts
