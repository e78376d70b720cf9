#pragma once
// The challenge calendar (the panel "DailyChallengesPanel", the tab bar's challenge tab). It shows a
// month as a grid of day cells, Sunday first, marks the completed days, lets the player pick a day
// and start its challenge, counts the completed days and fills the month's trophy by that share. The
// first time a month is shown with every day completed, its trophy goes into the trophy list.
//
// Which days can be played: in the current month every day up to today; in an earlier month every
// day. The selected day is today's number (in an earlier month that lacks it, its last day). The
// display goes back at most six months, never before January of year 1 (the first month a date can
// name) and never past the current month; a won challenge
// ("UserDataReload") shows the current month again.
#include <string_view>
#include <vector>

#include "daily/DayItem.h"
#include "platform/host/Date.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ts {

class DailyChallengesPanel : public Cloneable<DailyChallengesPanel> {
public:
    // How far back the display may go.
    static constexpr int kMonthsBack = 6;

    // Shows `month` (1..12) of `year` and records its trophy if every day of it is completed.
    void ReloadDayItems(int year, int month);
    // The next (true) or previous (false) month, within the current month and six months back, and
    // within the calendar's years 1 to 9999.
    void SwitchMonth(bool forward);
    // Selects day `index` of the displayed month (a cell was tapped).
    void ItemClick(int index);
    // Starts the selected day's challenge; does nothing while no day of the displayed month is
    // selected.
    void StartButtonEvent();
    // Opens the trophy list.
    void TrophyButtonEvent();
    // 0 = Sunday ... 6 = Saturday.
    static int CaculateWeekDay(const Date& date);
    // Completed days of the displayed month.
    int CaculateSignCount();

    // Whether the start button would start a challenge now.
    bool HasPlayableDay() const;
    // The cell showing day `day` of the displayed month, or null.
    DayItem* CellOfDay(int day) const;

    // Layout handlers: "SwitchMonth" with true or false.
    bool Invoke(std::string_view method, const Scalar& arg) override;

    void Reflect(Fields& f) override {
        f("_startButton", _startButton);
        f("_trophyButton", _trophyButton);
        f("_titleText", _titleText);
        f("_starText", _starText);
        f("_dateText", _dateText);
        f("_signText", _signText);
        f("_dayItems", _dayItems);
        f("_normalTrophy", _normalTrophy);
        f("_normalEffect", _normalEffect);
        f("_blackTrophy", _blackTrophy);
        f("_previousButton", _previousButton);
        f("_nextButton", _nextButton);
        f("_weekdayTexts", _weekdayTexts);
    }

    Ref<Button> _startButton;
    Ref<Button> _trophyButton;
    Ref<Text> _titleText;
    Ref<Text> _starText;
    Ref<Text> _dateText;
    Ref<Text> _signText;
    std::vector<Ref<DayItem>> _dayItems;  // reading order, seven per row, Sunday first
    RunState<int> _yearIndex;
    RunState<int> _monthIndex;
    RunState<int> _dayIndex;
    RunState<int> _switchIndex;  // 0, or -1 down to -6: months back from the current one
    RunState<Date> _firstDay;
    Ref<Node> _normalTrophy;  // its image's fill shows the completed share of the month
    Ref<Node> _normalEffect;  // glow of a complete month
    Ref<Node> _blackTrophy;   // dark trophy of an incomplete month
    // The month arrows (wired to SwitchMonth in the layout): greyed where they would do nothing.
    Ref<Button> _previousButton;
    Ref<Button> _nextButton;
    // The weekday row, Sunday first, named in the device language.
    std::vector<Ref<Text>> _weekdayTexts;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnUserDataReload();
    void RefreshControls();
    // Under a large notch or home bar the band between the title and the tab bar is too short for
    // the month row, board and start row stacked at a readable size. Where the layout is wide
    // enough (a tablet), the board then takes the band's height on one side and the month, its
    // arrows, the start button and the trophy stand in a column beside it. False where that does
    // not fit either; the stacked layout stays.
    bool PlaceInTwoColumns();
    void RestoreMonthRow();

    struct Placed {
        Ref<Node> node;
        Vec3 position, scale;
    };
    RunState<std::vector<Placed>> _monthRow;  // the month row's pieces as laid out, while in two columns
};

// The weekday initials of the calendar's header for a language code of the localisation table,
// Sunday first (English for a code it does not know).
const std::vector<std::string_view>& WeekdayNames(std::string_view languageCode);

}  // namespace ts
