/*
 * Keeps one calendar cell's number, look, marks and tap in step. Reload writes the number into all
 * five looks at once, so a later change of state only switches which look is active. SetDayStatus
 * stores the state that SetMarks and BtnClick read, so it has to run before SetMarks. A tap runs
 * from the node's button through BtnClick to the panel last given to Reload.
 */
#include "daily/DayItem.h"

#include <string>

#include "daily/DailyChallengesPanel.h"
#include "platform/ui/Image.h"

namespace ts {
namespace {

// A look that is not set, or has no "Text" child with a text on it, is skipped silently.
void SetNumber(const Ref<Node>& look, const std::string& number) {
    if (!look) return;
    if (Node* label = look->Find("Text"))
        if (auto* text = label->GetComponent<Text>()) text->SetText(number);
}

void Show(const Ref<Node>& look, bool on) {
    if (look) look->SetActive(on);
}

}  // namespace

void DayItem::Awake() {
    if (auto* button = node()->GetComponent<Button>()) button->onClick().AddListener([this] { BtnClick(); });
}

void DayItem::Reload(int day, DailyChallengesPanel* panel) {
    const std::string number = std::to_string(day);
    SetNumber(_normalSelected, number);
    SetNumber(_normal, number);
    SetNumber(_completed, number);
    SetNumber(_completedSelected, number);
    if (_future) _future->SetText(number);
    _panel = panel;
    _currentDay = day;
}

void DayItem::SetChildVisible(bool normal, bool normalSelected, bool completed, bool completedSelected,
                              bool future) {
    // SetDayStatus(None) switches the whole node off, so a cell used again for a real day must be
    // switched on here before its look can be seen.
    node()->SetActive(true);
    Show(_normal, normal);
    Show(_normalSelected, normalSelected);
    Show(_completed, completed);
    Show(_completedSelected, completedSelected);
    if (_future) _future->node()->SetActive(future);
}

void DayItem::SetDayStatus(DayStatus status) {
    _dayStatus = status;
    switch (status) {
        case DayStatus::None:
            // The looks keep their flags under the inactive node; the next other state sets all
            // five anew.
            node()->SetActive(false);
            break;
        case DayStatus::NormalSelected:
            SetChildVisible(false, true, false, false, false);
            break;
        case DayStatus::CompletedSelected:
            SetChildVisible(false, false, false, true, false);
            break;
        case DayStatus::Normal:
            SetChildVisible(true, false, false, false, false);
            break;
        case DayStatus::Completed:
            SetChildVisible(false, false, true, false, false);
            break;
        case DayStatus::Future:
            SetChildVisible(false, false, false, false, true);
            break;
    }
}

void DayItem::SetMarks(bool today, bool otherMonth) {
    if (_today) _today->SetActive(today && _dayStatus != DayStatus::None);
    // The neighbouring months' days step back behind this month's future days: their cell fades,
    // their number keeps its colour so it stays readable.
    constexpr float kOtherMonthAlpha = 0.4f;
    if (Text* future = _future.get()) {
        // Alpha 1 is written back for a day of the shown month, so a cell that was faded before
        // does not stay faded.
        const float a = otherMonth ? kOtherMonthAlpha : 1.f;
        if (auto* cell = future->node()->GetComponent<Image>()) {
            Color ci = cell->color();
            cell->SetColor({ci.r, ci.g, ci.b, a});
        }
    }
}

void DayItem::BtnClick() {
    if (_dayStatus == DayStatus::None || _dayStatus == DayStatus::Future) return;
    if (DailyChallengesPanel* panel = _panel.get()) panel->ItemClick(_currentDay);
}

// Like the four methods below, this changes the looks but not _dayStatus: taps still follow the
// last SetDayStatus.
void DayItem::NormalStatus() {
    SetChildVisible(true, false, false, false, false);
}

void DayItem::NormalCompletedStatus() {
    SetChildVisible(false, true, false, false, false);
}

void DayItem::CompletedStatus() {
    SetChildVisible(false, false, true, false, false);
}

void DayItem::CompletedSelectedStatus() {
    SetChildVisible(false, false, false, true, false);
}

void DayItem::Futuretatus() {
    SetChildVisible(false, false, false, false, true);
}

}  // namespace ts
