#pragma once
// One cell of the challenge calendar. It shows a day number in one of five looks (an open day, the
// selected open day, a completed day, the selected completed day, a day that cannot be played) and
// tells its calendar when it is tapped. The calendar fills it (`Reload`) and sets its state.
//
// The cell's node carries a button; its five looks are child nodes set in the panel. Every look shows
// the number: the open and completed looks in a child "Text", the future look in its own text. Over
// the look, a mark tells today; days of the neighbouring months wear the future look, fainter.
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ts {

class DailyChallengesPanel;

class DayItem : public Cloneable<DayItem> {
public:
    enum class DayStatus {
        None = 0,
        NormalSelected = 1,
        CompletedSelected = 2,
        Normal = 3,
        Completed = 4,
        Future = 5
    };

    // Shows number `day` in every look that has a number and remembers the calendar.
    void Reload(int day, DailyChallengesPanel* panel);
    // Activates the cell, then each look by its flag.
    void SetChildVisible(bool normal, bool normalSelected, bool completed, bool completedSelected,
                         bool future);
    // None hides the cell; every other state shows its own look only.
    void SetDayStatus(DayStatus status);
    DayStatus dayStatus() const { return _dayStatus; }
    // What the state alone does not tell: the cell is today (of the current month), or a day of the
    // month before or after the one shown.
    void SetMarks(bool today, bool otherMonth);
    // The cell's button: open and completed days select themselves in the calendar.
    void BtnClick();

    // One look each.
    void NormalStatus();
    void NormalCompletedStatus();
    void CompletedStatus();
    void CompletedSelectedStatus();
    void Futuretatus();

    void Reflect(Fields& f) override {
        f("_normal", _normal);
        f("_normalSelected", _normalSelected);
        f("_completed", _completed);
        f("_completedSelected", _completedSelected);
        f("_future", _future);
        f("_today", _today);
    }

    Ref<Node> _normal;
    Ref<Node> _normalSelected;
    Ref<Node> _completed;
    Ref<Node> _completedSelected;
    Ref<Text> _future;
    Ref<Node> _today;
    RunState<Ref<DailyChallengesPanel>> _panel;
    RunState<int> _currentDay;
    RunState<DayStatus> _dayStatus;

protected:
    void Awake() override;
};

}  // namespace ts
