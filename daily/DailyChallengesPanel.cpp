/*
 * Shows one month of daily challenges as a grid of day cells, lets the player browse months and
 * pick a day, and starts that day's game. ReloadDayItems is the centre: it sets the displayed
 * month, numbers and marks the cells, updates the progress and trophy display, and awards the
 * month's trophy when it is due. Awake, a user data reload and SwitchMonth all go through it,
 * while ItemClick only moves the selection between cells. The displayed month, _dayIndex,
 * _switchIndex and the cells' own statuses are shared state, and RefreshControls derives the
 * buttons from them, so it has to run last. Separately, Update checks the layout every frame and
 * switches between one and two columns.
 */
#include "daily/DailyChallengesPanel.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "core/CalendarManager.h"
#include "core/UIPanelName.h"
#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "core/base/ShellHooks.h"
#include "core/base/StringFormat.h"
#include "core/base/TextFit.h"
#include "core/base/UIFactory.h"
#include "daily/DailyChallengeData.h"
#include "daily/DailyGamePanel.h"
#include "daily/DayItem.h"
#include "platform/host/Clock.h"
#include "platform/host/Locale.h"
#include "platform/log/Log.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeArea.h"
#include "play/WindowSupport.h"
#include "services/AdsManager.h"
#include "services/Language.h"
#include "services/LanguageKey.h"

namespace ts {

using Notification::NotificationCenter;
using Notification::NotificationKey;
using DayStatus = DayItem::DayStatus;

// Each list starts with Sunday. A code that is not in the table gets the English initials, so the
// result is never empty.
const std::vector<std::string_view>& WeekdayNames(std::string_view languageCode) {
    // Built once and kept for the run, which keeps the returned reference valid.
    static const std::map<std::string_view, std::vector<std::string_view>, std::less<>> kNames = {
        {"english", {"S", "M", "T", "W", "T", "F", "S"}},
        {"chinese", {"日", "一", "二", "三", "四", "五", "六"}},
        {"traditionalChinese", {"日", "一", "二", "三", "四", "五", "六"}},
        {"japanese", {"日", "月", "火", "水", "木", "金", "土"}},
        {"portuguese", {"D", "S", "T", "Q", "Q", "S", "S"}},
        {"spanish", {"D", "L", "M", "X", "J", "V", "S"}},
        {"russian", {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"}},
        {"french", {"D", "L", "M", "M", "J", "V", "S"}},
        {"arabic", {"ح", "ن", "ث", "ر", "خ", "ج", "س"}},
        {"german", {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"}},
    };
    auto it = kNames.find(languageCode);
    return it != kNames.end() ? it->second : kNames.at("english");
}

namespace {

// A text that is not set is skipped. The fit starts from the text's own font size, after the new
// words are in place.
void SetKeyText(const Ref<Text>& text, std::string_view key) {
    if (!text) return;
    text->SetText(Language::GetNativeLanguage(key));
    FitText(*text, text->fontSize());
}

// Months counted from year 0, to compare (year, month) pairs.
int MonthNumber(int year, int month) {
    // Subtracting 1 keeps neighbouring months consecutive across a new year: December 2024 gives
    // 24299 and January 2025 gives 24300.
    return year * 12 + (month - 1);
}

// The month before or after (year, month), as {year, month}.
std::pair<int, int> MonthBeside(int year, int month, bool forward) {
    if (forward) return month == 12 ? std::pair{year + 1, 1} : std::pair{year, month + 1};
    return month == 1 ? std::pair{year - 1, 12} : std::pair{year, month - 1};
}

// Whether the dates the clock can give (0001-01-01 to 9999-12-31) reach the month beside this one.
bool HasMonthBeside(int year, int month, bool forward) {
    // The first of the month is enough to test. Going back from January of year 1 gives year 0,
    // which lies outside the clock's dates.
    const auto [y, m] = MonthBeside(year, month, forward);
    return IsValidDate({y, m, 1});
}

}  // namespace

// The layout is decided anew each frame, so a changed screen shape is followed without any event.
void DailyChallengesPanel::Update() {
    if (!PlaceInTwoColumns()) RestoreMonthRow();
}

// Returns false when the one-column layout stays. Each refusal comes before the first piece is
// moved or recorded, so Update can simply restore the row.
bool DailyChallengesPanel::PlaceInTwoColumns() {
    // The weekday initials stay 12 dp high down to this scale of the board.
    constexpr float kLeast = 0.88f, kMargin = 20, kGap = 40, kColumn = 480;
    Node* board = node()->Find("Board");
    Node* month = node()->Find("Month");
    Node* trophy = node()->Find("Trophy");
    // Two columns are tried only when the board's band has shrunk it below kLeast; at that scale
    // or above, one column is good enough.
    const auto* band = board ? board->GetComponent<SafeArea>() : nullptr;
    if (!band || !month || !trophy || !_startButton || !_previousButton || !_nextButton || !_dateText ||
        band->bandScale() >= kLeast)
        return false;
    Node* date = _dateText->node()->parent();
    Node* start = _startButton->node();
    const Vec2 span = band->fittedBand();
    const float width = SafeArea::LayoutWidth(), middle = (span.x + span.y) / 2;
    const Vec2 boardSize = band->layoutSize();
    // The largest scale, at most 1, that fits both the band's height and the width left beside the
    // column. With a width of 1200 and a board 700 wide, the width allows (1200 - 480 - 60) / 700
    // = 0.94.
    const float boardScale = std::min(
        {1.f, (span.y - span.x - kGap) / boardSize.y, (width - kColumn - 3 * kMargin) / boardSize.x});
    // If the board would still be too small beside the column, nothing is gained. The date must be
    // a child of the month node, because it is placed below in that node's units.
    if (boardScale < kLeast || !date || date->parent() != month) return false;

    // Recorded only on the first frame in two columns. Later frames would record positions already
    // moved here, and the original row could not be restored.
    if (_monthRow.empty())
        for (Node* piece : {month, date, _previousButton->node(), _nextButton->node()})
            _monthRow.push_back({piece, piece->localPosition(), piece->localScale()});
    // Placed again every frame (a band that changes puts the pieces back first), touched only
    // when they moved.
    auto place = [](Node* piece, float x, float y, float scale) {
        const Vec3 position{x, y, piece->localPosition().z}, size{scale, scale, 1};
        if (piece->localPosition() != position) piece->SetLocalPosition(position);
        if (piece->localScale() != size) piece->SetLocalScale(size);
    };
    // Positions are centres, hence the half widths. With a width of 1200 and a board 640 wide at
    // scale 1, the board's right edge is at 60 and its centre at -260, and the column is centred
    // at (60 + 600) / 2 = 330.
    const float boardRight = -width / 2 + kMargin + boardSize.x * boardScale;
    place(board, boardRight - boardSize.x * boardScale / 2, middle, boardScale);
    // The column, top to bottom: the month's name, its arrows, the start button, the trophy.
    const float x = (boardRight + width / 2) / 2;
    // A start button wider than the column shrinks to fit, 600 wide giving 0.8, and the date and
    // trophy shrink with it. The arrows keep their full size.
    const float columnScale = std::min(1.f, kColumn / start->size().x);
    const float dateH = date->size().y * columnScale, arrowsH = _previousButton->node()->size().y,
                startH = start->size().y * columnScale, trophyH = trophy->size().y * columnScale;
    // y is the top edge of the next piece. It starts half the stack's height above the middle, so
    // pieces of 60, 80, 100 and 200 with three gaps of 40 make 560 and start 280 above it. Each
    // piece is centred half its height below y, then y drops by that height and a gap.
    float y = middle + (dateH + arrowsH + startH + trophyH + 3 * kGap) / 2;
    place(month, 0, 0, 1);  // its pieces placed in the panel's units
    place(date, x, y - dateH / 2, columnScale);
    y -= dateH + kGap;
    place(_previousButton->node(), x - kColumn / 4, y - arrowsH / 2, 1);
    place(_nextButton->node(), x + kColumn / 4, y - arrowsH / 2, 1);
    y -= arrowsH + kGap;
    place(start, x, y - startH / 2, columnScale);
    y -= startH + kGap;
    place(trophy, x, y - trophyH / 2, columnScale);
    return true;
}

// Does nothing when no row is recorded, so it can run every frame in one column. A piece destroyed
// in the meantime is skipped.
void DailyChallengesPanel::RestoreMonthRow() {
    // The pieces with a SafeArea of their own were put back by it when the band changed.
    for (const Placed& p : _monthRow)
        if (Node* piece = p.node.get(); piece && piece->GetComponent<SafeArea>() == nullptr) {
            piece->SetLocalPosition(p.position);
            piece->SetLocalScale(p.scale);
        }
    // An empty list lets the next switch to two columns record the positions afresh.
    _monthRow.clear();
}

int DailyChallengesPanel::CaculateWeekDay(const Date& date) {
    return CalendarManager::CaculateWeekDay(date);
}

void DailyChallengesPanel::Awake() {
    if (_startButton) _startButton->onClick().AddListener([this] { StartButtonEvent(); });
    if (_trophyButton) _trophyButton->onClick().AddListener([this] { TrophyButtonEvent(); });
    SetKeyText(_titleText, LanguageKey::Daily_Title);
    SetKeyText(_starText, LanguageKey::Daily_ChallengeStatus_Start);

    // The loop below stops at the shorter of the two lists, and a missing text leaves the others
    // in their places.
    const auto& names = WeekdayNames(Language::CodeFor(Locale::Current().Language()));
    for (size_t i = 0; i < _weekdayTexts.size() && i < names.size(); ++i)
        if (Text* text = _weekdayTexts[i].get()) {
            text->SetText(std::string(names[i]));
            FitText(*text, text->fontSize());
        }

    const Date today = Clock::Current().Today();
    ReloadDayItems(today.year, today.month);
    // The callback holds this panel, so the registration must not outlive it; OnDestroy removes it
    // under the same key and owner.
    NotificationCenter::Default().Register(
        NotificationKey::UserDataReload, this,
        [this](const Notification::NotificationMessage&) { OnUserDataReload(); });
}

void DailyChallengesPanel::OnDestroy() {
    NotificationCenter::Default().RemoveRegister(NotificationKey::UserDataReload, this);
}

void DailyChallengesPanel::OnUserDataReload() {
    // The current month comes back, so browsing starts from it again.
    _switchIndex = 0;
    // The date is read again, since the day or month may have changed since the panel opened.
    const Date today = Clock::Current().Today();
    ReloadDayItems(today.year, today.month);
}

void DailyChallengesPanel::ReloadDayItems(int year, int month) {
    const int days = DaysInMonth(year, month);
    // Leaves the displayed month as it was, and keeps the division by days further down from
    // dividing by zero.
    if (days == 0) {
        LogError("DailyChallengesPanel: there is no month " + std::to_string(month) + " to show");
        return;
    }
    const Date today = Clock::Current().Today();
    _firstDay = {year, month, 1};
    // The number of cells before the 1st, which is also the index of the cell that shows it.
    const int w = CaculateWeekDay(_firstDay);
    _yearIndex = year;
    _monthIndex = month;

    // The last day that can be played and the day selected: the current month up to today; an
    // earlier month all of it, with today's number selected (its last day when it is shorter); a
    // later month nothing.
    int lastOpen = 0, selected = 0;
    const int shown = MonthNumber(year, month), current = MonthNumber(today.year, today.month);
    if (shown == current) {
        lastOpen = selected = today.day;
    } else if (shown < current) {
        lastOpen = days;
        selected = std::min(today.day, days);
    }

    const int prevDays = month == 1 ? DaysInMonth(year - 1, 12) : DaysInMonth(year, month - 1);
    // The leading cells end on the previous month's last day. With w = 5 after a month of 29 days,
    // lead starts at 24 and the cells show 25 to 29.
    int lead = prevDays - w;
    int trail = 0;
    // First index after the month: w = 5 and 31 days give 36, so the cell at index 36 shows 1
    // again.
    const int end = w + days;
    int d = 0;
    for (size_t i = 0; i < _dayItems.size(); ++i) {
        DayItem* cell = _dayItems[i].get();
        const int at = static_cast<int>(i);
        int number = 0;
        // Stays Future for the neighbouring months' cells and for days after lastOpen, which
        // cannot be selected.
        DayStatus status = DayStatus::Future;
        if (at < w) {
            number = ++lead;
        } else if (at >= end) {
            number = ++trail;
        } else {
            number = ++d;
            const bool completed = DailyChallengeData::IsDayCompleted(year, month, d);
            // In a later month selected is 0 and matches no day, so _dayIndex keeps its old value;
            // HasPlayableDay therefore checks the cell as well.
            if (d == selected) {
                status = completed ? DayStatus::CompletedSelected : DayStatus::NormalSelected;
                _dayIndex = d;
            } else if (d <= lastOpen) {
                status = completed ? DayStatus::Completed : DayStatus::Normal;
            }
        }
        // Skipped only after the counters have moved on, so a missing cell does not shift the
        // numbers of those behind it.
        if (!cell) continue;
        cell->Reload(number, this);
        cell->SetDayStatus(status);
        // Today's mark only on today itself: an earlier month's selected day is just selected.
        cell->SetMarks(shown == current && at >= w && at < end && number == today.day, at < w || at >= end);
    }

    if (_dateText) _dateText->SetText(DailyChallengeData::MonthText(year, month));
    // Counts for _yearIndex and _monthIndex, which must already hold the new month here.
    const int signs = CaculateSignCount();
    if (_signText) _signText->SetText(FormatString("{0}/{1}", {std::to_string(signs), std::to_string(days)}));

    const bool complete = signs == days;
    if (_blackTrophy) _blackTrophy->SetActive(!complete);
    if (_normalTrophy)
        if (auto* image = _normalTrophy->GetComponent<Image>())
            image->SetFillAmount(static_cast<float>(signs) / static_cast<float>(days));
    if (_normalEffect) _normalEffect->SetActive(complete);

    // The trophy is given when a completed month is displayed, earlier months included. AddTrophy
    // sets the month's flag, so showing the month again adds no second one.
    if (complete && !PrefsStore::Current().GetFlag(DailyChallengeData::MonthKey(year, month))) {
        DailyChallengeData::AddTrophy(year, month);
        ShellHooks::Of(node()).Report(ShellHooks::PlayEvent::TrophyEarned);
    }

    RefreshControls();
}

int DailyChallengesPanel::CaculateSignCount() {
    int count = 0;
    const int days = DaysInMonth(_yearIndex, _monthIndex);
    for (int day = 1; day <= days; ++day)
        if (DailyChallengeData::IsDayCompleted(_yearIndex, _monthIndex, day)) ++count;
    return count;
}

// _switchIndex is 0 at the current month and drops by one per month back. The last step back is
// allowed at 1 - kMonthsBack, so the lowest value reached is -kMonthsBack.
void DailyChallengesPanel::SwitchMonth(bool forward) {
    if (_yearIndex == 0) _yearIndex = Clock::Current().Today().year;
    if (forward ? _switchIndex == 0 : _switchIndex < 1 - kMonthsBack) return;  // the browsing range
    if (!HasMonthBeside(_yearIndex, _monthIndex, forward)) return;             // the calendar's ends
    // Changed only after both checks, so it stays in step with the displayed month, and before the
    // reload, whose RefreshControls reads it.
    _switchIndex += forward ? 1 : -1;
    const auto [year, month] = MonthBeside(_yearIndex, _monthIndex, forward);
    ReloadDayItems(year, month);
}

// Null for a day the month does not have, a day beyond the grid, or a cell that is not set.
DayItem* DailyChallengesPanel::CellOfDay(int day) const {
    if (day < 1 || day > DaysInMonth(_firstDay.year, _firstDay.month)) return nullptr;
    const size_t at = static_cast<size_t>(CaculateWeekDay(_firstDay) + day - 1);
    return at < _dayItems.size() ? _dayItems[at].get() : nullptr;
}

// index is a day of the displayed month, not a cell position: with five leading cells, day 7 is
// the cell at 5 + 7 - 1 = 11.
void DailyChallengesPanel::ItemClick(int index) {
    _dayIndex = index;
    const int t = CaculateWeekDay(_firstDay) + index - 1;
    for (size_t i = 0; i < _dayItems.size(); ++i) {
        DayItem* cell = _dayItems[i].get();
        if (!cell) continue;
        // Only the selected half of a status changes, so completion is kept. A Future cell stays
        // Future when clicked; the old selection is still cleared, and the start button turns off.
        const DayStatus s = cell->dayStatus();
        if (static_cast<int>(i) == t) {
            if (s == DayStatus::Normal) cell->SetDayStatus(DayStatus::NormalSelected);
            if (s == DayStatus::Completed) cell->SetDayStatus(DayStatus::CompletedSelected);
        } else {
            if (s == DayStatus::NormalSelected) cell->SetDayStatus(DayStatus::Normal);
            if (s == DayStatus::CompletedSelected) cell->SetDayStatus(DayStatus::Completed);
        }
    }
    RefreshControls();
}

bool DailyChallengesPanel::HasPlayableDay() const {
    // Only a day of the displayed month whose cell is selected: never a day the month does not have.
    const DayItem* cell = CellOfDay(_dayIndex);
    // _dayIndex can be left over from another month, so the cell must also show that very number.
    if (!cell || cell->_currentDay != _dayIndex) return false;
    // A completed day counts too, so it can be played again.
    return cell->dayStatus() == DayStatus::NormalSelected ||
           cell->dayStatus() == DayStatus::CompletedSelected;
}

void DailyChallengesPanel::StartButtonEvent() {
    if (!HasPlayableDay()) {
        LogInfo("DailyChallengesPanel: no day of " + DailyChallengeData::MonthText(_yearIndex, _monthIndex) +
                " is selected; nothing to start");
        return;
    }
    // The action gets copies and a parent reference instead of this panel, so it does not depend
    // on the panel or its selection when it runs.
    Ref<Node> parent = node()->parent();
    const int day = _dayIndex, month = _monthIndex, year = _yearIndex;
    play_detail::Fade([parent, day, month, year] {
        if (UIFactory::instance && parent) {
            Node* panel = UIFactory::instance->CreateUI(UIPanelName::DailyGame, parent.get());
            // CreateUI returns a node even for a missing template, but such a placeholder has no
            // DailyGamePanel to receive the date.
            if (auto* game = panel->GetComponent<DailyGamePanel>()) {
                game->_dayIndex = day;
                game->_monthIndex = month;
                game->_yearIndex = year;
            }
        }
        AdsManager::PlayInterstitial();
    });
}

void DailyChallengesPanel::TrophyButtonEvent() {
    Ref<Node> parent = node()->parent();
    play_detail::Fade([parent] {
        if (UIFactory::instance && parent) UIFactory::instance->CreateUI(UIPanelName::Trophy, parent.get());
    });
}

// The arrow conditions mirror the checks in SwitchMonth; change both together, or an enabled arrow
// may do nothing.
void DailyChallengesPanel::RefreshControls() {
    if (_nextButton)
        _nextButton->SetInteractable(_switchIndex < 0 && HasMonthBeside(_yearIndex, _monthIndex, true));
    if (_previousButton)
        _previousButton->SetInteractable(_switchIndex >= 1 - kMonthsBack &&
                                         HasMonthBeside(_yearIndex, _monthIndex, false));
    if (_startButton) _startButton->SetInteractable(HasPlayableDay());
}

// True means the method name is known, even when its argument is refused with a warning; false
// means the name is not handled here.
bool DailyChallengesPanel::Invoke(std::string_view method, const Scalar& arg) {
    if (method == "SwitchMonth") {
        if (arg.kind != Scalar::Kind::Bool) {
            LogWarning("DailyChallengesPanel: SwitchMonth wants true (next) or false (previous)");
            return true;
        }
        SwitchMonth(arg.boolean);
        return true;
    }
    return false;
}

}  // namespace ts
