// The challenge calendar played through the shipped start scene and ui.ab: the month grid and its
// cells, earlier months, browsing, selecting and starting a day, the start button with no day to
// start, and the month trophy.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/base/NotificationKey.h"
#include "platform/ui/Image.h"
#include "tests/daily/DailyFixture.h"

namespace ts {
namespace {

using testing::DailyTest;
using DayStatus = DayItem::DayStatus;

// The tests set a date on the fake clock and completed days in the preferences, start the game,
// open the calendar tab, then tap cells and arrows or call the panel directly. They compare the 42
// cells, the texts, the buttons and the stored keys with what that date should give. OpenCalendar
// sets the fixture's calendar pointer and NewSession clears it, so a test that restarts per row
// calls NewSession, StartGame and OpenCalendar in that order. Preferences outlive NewSession, so
// completions add up over the rows. Where a test sets no date, today is 14 March 2024, a month
// with five February cells before its first day.
class CalendarTest : public DailyTest {};

// One month to draw, with the expected layout written out by hand instead of computed, so the test
// does not repeat the panel's own date arithmetic. With leading at 0 no cell precedes day 1 and
// leadingFrom goes unused.
struct GridCase {
    const char* name;
    int year, month, today;
    int leading;      // cells before day 1 (its weekday, Sunday = 0)
    int leadingFrom;  // the previous month's number in the first cell
    int days;
};

class MonthGridTest : public DailyTest, public ::testing::WithParamInterface<GridCase> {};

// Builds the whole expected grid for the month and compares it cell by cell. Nothing redraws the
// calendar after it opens, so the date and the completed day must be in place before the game
// starts.
TEST_P(MonthGridTest, CellsShowThePreviousMonthTheDaysUpToTodayAndTheNextMonth) {
    const GridCase& c = GetParam();
    SetToday(c.year, c.month, c.today);
    Complete(c.year, c.month, 1);
    StartGame();
    OpenCalendar();
    // Six weeks of seven days, whatever the month needs. The check is fatal because the loops
    // below index all 42 cells.
    ASSERT_EQ(calendar->_dayItems.size(), 42u);

    std::vector<Cell> want;
    // For June 2024 leading is 6 and leadingFrom 26, which gives May 26 to 31. Cells outside the
    // month count as Future even when their date has passed, so they cannot be picked.
    for (int i = 0; i < c.leading; ++i) want.push_back({c.leadingFrom + i, DayStatus::Future});
    for (int d = 1; d <= c.days; ++d) {
        DayStatus s =
            d < c.today ? DayStatus::Normal : (d == c.today ? DayStatus::NormalSelected : DayStatus::Future);
        // Day 1 was completed above and lies before today in every case, so it shows its completed
        // look while today holds the selection.
        if (d == 1 && d < c.today) s = DayStatus::Completed;
        want.push_back({d, s});
    }
    // The next month fills what is left: September 2024 has 0 + 30 cells, so 1 to 12 of October
    // follow, while March 2025 has 6 + 31 = 37 and gets five.
    for (int n = 1; want.size() < 42; ++n) want.push_back({n, DayStatus::Future});
    for (size_t i = 0; i < 42; ++i) {
        EXPECT_EQ(CellAt(i), want[i]) << "cell " << i;
        ExpectLookMatches(i);
    }
    EXPECT_EQ(calendar->_dayIndex, c.today);
    EXPECT_EQ(calendar->_dateText->text(), std::to_string(c.month) + "-" + std::to_string(c.year));
    EXPECT_EQ(calendar->_signText->text(), "1/" + std::to_string(c.days));
    // One completed day fills one part in the month's length, 1/30 for September. The black trophy
    // stays and the effect is off until the month is full.
    EXPECT_FLOAT_EQ(calendar->_normalTrophy->GetComponent<Image>()->fillAmount(), 1.f / c.days);
    EXPECT_TRUE(calendar->_blackTrophy->activeSelf());
    EXPECT_FALSE(calendar->_normalEffect->activeSelf());
}

// The cases cover both ends of the weekday range, a previous month in another year, a leap
// February and previous months of 28, 30 and 31 days. ThirtySevenCells is the longest layout
// possible, 6 leading cells and 31 days, and needs the sixth week.
INSTANTIATE_TEST_SUITE_P(Months, MonthGridTest,
                         ::testing::Values(GridCase{"StartsOnSunday", 2024, 9, 10, 0, 0, 30},
                                           GridCase{"StartsOnSaturday", 2024, 6, 30, 6, 26, 30},
                                           GridCase{"JanuaryAfterDecember", 2025, 1, 2, 3, 29, 31},
                                           GridCase{"LeapFebruary", 2024, 2, 29, 4, 28, 29},
                                           GridCase{"ThirtySevenCells", 2025, 3, 31, 6, 23, 31}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CalendarTest, EarlierMonthIsPlayableThroughoutWithTodaysNumberOrItsLastDaySelected) {
    struct Row {
        int today;     // in March 2024
        int selected;  // in February 2024, 29 days
    };
    // The selected day is the smaller of today's number and the month's length: 14 stays 14, 29
    // stays 29, and 31 is cut to 29.
    for (const Row row : {Row{14, 14}, Row{31, 29}, Row{29, 29}}) {
        SCOPED_TRACE(row.today);
        NewSession();
        SetToday(2024, 3, row.today);
        prefs.SetInt(DailyChallengeData::DayKey(2024, 2, 20), 1);
        StartGame();
        OpenCalendar();
        calendar->SwitchMonth(false);
        ASSERT_EQ(calendar->_dateText->text(), "2-2024");
        // A past month has no Future days, so all 29 start as Normal. Index 19 is day 20,
        // completed above and never the selected one in these rows.
        std::vector<DayStatus> want(29, DayStatus::Normal);
        want[19] = DayStatus::Completed;
        want[row.selected - 1] = DayStatus::NormalSelected;
        EXPECT_EQ(DayStates(), want);
        EXPECT_EQ(calendar->_dayIndex, row.selected);
        for (size_t i = 0; i < 42; ++i) ExpectLookMatches(i);
        // Its days after today's number can be picked and started too.
        ASSERT_TRUE(game().Tap(calendar->CellOfDay(25)->node()));
        EXPECT_EQ(calendar->CellOfDay(25)->dayStatus(), DayStatus::NormalSelected);
        EXPECT_TRUE(calendar->HasPlayableDay());
    }
}

// Walks from March 2024 to September 2023 and back, crossing a year boundary. _switchIndex is the
// distance from the current month and stays within -6 to 0.
TEST_F(CalendarTest, ArrowsBrowseSixMonthsBackAndNeverPastTheCurrentMonth) {
    StartGame();
    OpenCalendar();
    Node* previous = calendar->_previousButton->node();
    Node* next = calendar->_nextButton->node();
    EXPECT_FALSE(calendar->_nextButton->interactable());
    calendar->SwitchMonth(true);  // even when called directly
    EXPECT_EQ(calendar->_dateText->text(), "3-2024");
    EXPECT_EQ(calendar->_switchIndex, 0);

    const char* back[] = {"2-2024", "1-2024", "12-2023", "11-2023", "10-2023", "9-2023"};
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(calendar->_previousButton->interactable());
        game().Tap(previous);
        EXPECT_EQ(calendar->_dateText->text(), back[i]);
        EXPECT_EQ(calendar->_switchIndex, -(i + 1));
    }
    EXPECT_FALSE(calendar->_previousButton->interactable());
    // A direct call does not pass through the greyed button, so this shows that SwitchMonth itself
    // keeps the limit.
    calendar->SwitchMonth(false);
    EXPECT_EQ(calendar->_dateText->text(), "9-2023");
    EXPECT_EQ(calendar->_switchIndex, -6);

    // The walk back ended on back[5], so the first tap forward shows back[4]. The current month is
    // not in the list and takes one more tap below.
    for (int i = 4; i >= 0; --i) {
        game().Tap(next);
        EXPECT_EQ(calendar->_dateText->text(), back[i]);
    }
    game().Tap(next);
    EXPECT_EQ(calendar->_dateText->text(), "3-2024");
    EXPECT_FALSE(calendar->_nextButton->interactable());
    game().Tap(next);
    EXPECT_EQ(calendar->_dateText->text(), "3-2024");
}

// The dates the clock can give run from 0001-01-01 to 9999-12-31: the arrows stop at those months as
// they stop at six months back and at the current month.
TEST_F(CalendarTest, ArrowsStopAtTheFirstAndLastMonthsOfTheCalendar) {
    struct Row {
        const char* name;
        int year, month;
        std::vector<std::string> back;  // what each tap on the back arrow shows
        bool backGreyed;                // once those taps are done
    };
    // From March of year 1 two steps reach January and the third stays there, although the
    // six-month limit would still allow it. December 9999 takes one step of its six, so its back
    // arrow remains usable.
    const Row rows[] = {
        {"January of year 1", 1, 1, {"1-1", "1-1"}, true},
        {"March of year 1", 1, 3, {"2-1", "1-1", "1-1"}, true},
        {"December of year 9999", 9999, 12, {"11-9999"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NewSession();
        SetToday(row.year, row.month, 1);
        StartGame();
        OpenCalendar();
        const std::string current = std::to_string(row.month) + "-" + std::to_string(row.year);
        ASSERT_EQ(calendar->_dateText->text(), current);
        calendar->SwitchMonth(true);
        EXPECT_EQ(calendar->_dateText->text(), current);
        for (const std::string& shown : row.back) {
            calendar->SwitchMonth(false);
            EXPECT_EQ(calendar->_dateText->text(), shown);
        }
        EXPECT_EQ(calendar->_previousButton->interactable(), !row.backGreyed);
        // The first two rows end on January of year 1, where the month before lies outside the
        // clock's dates; its cells must still hold a number and a matching look.
        for (size_t i = 0; i < 42; ++i) ExpectLookMatches(i);
    }
}

// The notification is posted directly in place of a played win. It must bring back the current
// month, select today and reset _switchIndex from -2 to 0.
TEST_F(CalendarTest, WonChallengeShowsTheCurrentMonthAndBrowsingStartsFromItAgain) {
    StartGame();
    OpenCalendar();
    calendar->SwitchMonth(false);
    calendar->SwitchMonth(false);
    ASSERT_EQ(calendar->_dateText->text(), "1-2024");
    Complete(2024, 3, 14);
    Notification::NotificationCenter::Default().Post(Notification::NotificationKey::UserDataReload, true);
    EXPECT_EQ(calendar->_dateText->text(), "3-2024");
    EXPECT_EQ(calendar->_switchIndex, 0);
    EXPECT_EQ(calendar->CellOfDay(14)->dayStatus(), DayStatus::CompletedSelected);
    // Forward from the current month must do nothing; an index left at -2 would let this step
    // through.
    calendar->SwitchMonth(true);
    EXPECT_EQ(calendar->_dateText->text(), "3-2024");
}

// Moving the selection gives the old day its own state back: 9 returns to Normal, and 5 goes from
// Completed to CompletedSelected. Today is selected on opening and becomes Normal once another day
// is tapped.
TEST_F(CalendarTest, TappedDaySelectsItselfAndFutureOrOutsideCellsDoNothing) {
    Complete(2024, 3, 5);
    StartGame();
    OpenCalendar();
    const auto states = [this](std::initializer_list<int> days) {
        std::vector<DayStatus> out;
        for (int d : days) out.push_back(calendar->CellOfDay(d)->dayStatus());
        return out;
    };
    game().Tap(calendar->CellOfDay(9)->node());
    EXPECT_EQ(calendar->_dayIndex, 9);
    EXPECT_EQ(states({5, 9, 14}),
              (std::vector{DayStatus::Completed, DayStatus::NormalSelected, DayStatus::Normal}));
    game().Tap(calendar->CellOfDay(5)->node());
    EXPECT_EQ(calendar->_dayIndex, 5);
    EXPECT_EQ(states({5, 9, 14}),
              (std::vector{DayStatus::CompletedSelected, DayStatus::Normal, DayStatus::Normal}));
    for (size_t i = 0; i < 42; ++i) ExpectLookMatches(i);

    game().Tap(calendar->CellOfDay(20)->node());     // after today
    game().Tap(calendar->_dayItems[0]->node());      // February's 25th
    game().Tap(calendar->_dayItems.back()->node());  // April's 6th
    EXPECT_EQ(calendar->_dayIndex, 5);
    EXPECT_EQ(states({5, 20}), (std::vector{DayStatus::CompletedSelected, DayStatus::Future}));
}

TEST_F(CalendarTest, StartPlaysTheSelectedDayAlsoACompletedOneUnderTheFade) {
    struct Row {
        int day;
        bool completed;
    };
    for (const Row row : {Row{9, false}, Row{5, true}}) {
        SCOPED_TRACE(row.day);
        NewSession();
        if (row.completed) Complete(2024, 3, row.day);
        StartGame();
        OpenCalendar();
        game().Tap(calendar->CellOfDay(row.day)->node());
        // Counted just before the start, so that only the ad shown by this tap makes the
        // difference.
        const size_t interstitials = ads.ShowCount(kInterstitial);
        game().Tap(calendar->_startButton->node());
        EXPECT_FALSE(Daily());  // built once the screen is covered
        game().Advance(0.35f);
        DailyGamePanel* daily = Daily();
        ASSERT_TRUE(daily);
        EXPECT_EQ(daily->_dayIndex, row.day);
        EXPECT_EQ(daily->_monthIndex, 3);
        EXPECT_EQ(daily->_yearIndex, 2024);
        EXPECT_EQ(ads.ShowCount(kInterstitial), interstitials + 1);
        // A sibling of the calendar, over the tab bar.
        EXPECT_EQ(daily->node()->parent(), calendar->node()->parent());
        EXPECT_GT(daily->node()->siblingIndex(), FindObjectOfType<InitPanel>()->node()->siblingIndex());
        // A daily picture's number is the day times the pair, so the first pair of day 9 shows
        // picture 9 x 1 = 9.
        EXPECT_EQ(StageNumber(daily), row.day);
    }
}

// Today is the 31st, so the calendar opens with day 31 selected, a number that neither February
// nor April 2024 has.
TEST_F(CalendarTest, StartDoesNothingWithoutADayOfTheShownMonthSelected) {
    SetToday(2024, 3, 31);
    StartGame();
    OpenCalendar();
    struct Row {
        const char* name;
        std::function<void()> arrange;
        bool greyed;  // the start button shows that it does nothing
    };
    const Row rows[] = {
        // A month after the current one: every day is in the future and none is selected.
        {"LaterMonth", [this] { calendar->ReloadDayItems(2024, 4); }, true},
        // A day the shown month does not have (February, with its 29th selected).
        {"NoSuchDay",
         [this] {
             calendar->ReloadDayItems(2024, 2);
             // Set behind the panel's back after the cells were drawn, so the button keeps the
             // look it had for the 29th. That is why this row does not check the greying.
             calendar->_dayIndex = 31;
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        // Cleared for each row, or the first row's message would satisfy the second row's check.
        log.lines.clear();
        EXPECT_FALSE(calendar->HasPlayableDay());
        if (row.greyed) {
            EXPECT_FALSE(calendar->_startButton->interactable());
        }
        const size_t interstitials = ads.ShowCount(kInterstitial);
        // Called directly, since a tap may not get past a greyed button. The second of waiting is
        // longer than the fade, so a stage screen would have appeared by then.
        calendar->StartButtonEvent();
        game().Advance(1);
        EXPECT_FALSE(Daily());
        EXPECT_EQ(ads.ShowCount(kInterstitial), interstitials);
        EXPECT_TRUE(log.Has("nothing to start"));
    }
    EXPECT_FALSE(prefs.HasKey("YEAR_2024_MONTH_2_DAY_31"));
    EXPECT_FALSE(prefs.HasKey("YEAR_2024_MONTH_4_DAY_31"));
}

// Follows one month from 30 of 31 days to its trophy, comparing the stored list as exact text,
// spaces included.
TEST_F(CalendarTest, CompletingTheLastDayRecordsTheMonthTrophyOnceInTheSavedForm) {
    Complete(2024, 2, 10);  // February stays incomplete
    CompleteMonth(2024, 3, /*except=*/14);
    StartGame();
    OpenCalendar();
    EXPECT_EQ(calendar->_signText->text(), "30/31");
    EXPECT_TRUE(calendar->_blackTrophy->activeSelf());
    EXPECT_FALSE(prefs.HasKey("DailyChallengesJson"));

    // Today's challenge from the calendar, all three pairs; its win redraws the calendar under it.
    game().Tap(calendar->_startButton->node());
    game().Advance(0.7f);
    DailyGamePanel* daily = Daily();
    ASSERT_TRUE(daily);
    for (int pair = 0; pair < 3; ++pair) SolvePair(daily);
    ASSERT_TRUE(daily->winGo->activeSelf());
    EXPECT_EQ(calendar->_signText->text(), "31/31");
    EXPECT_EQ(prefs.GetString("DailyChallengesJson"), R"([ {"time":"3-2024"} ])");
    EXPECT_EQ(prefs.GetInt("YEAR_2024_MONTH_3_COMPLETE"), 1);
    EXPECT_FALSE(calendar->_blackTrophy->activeSelf());
    EXPECT_TRUE(calendar->_normalEffect->activeSelf());
    EXPECT_FLOAT_EQ(calendar->_normalTrophy->GetComponent<Image>()->fillAmount(), 1.f);
    EXPECT_EQ(calendar->CellOfDay(14)->dayStatus(), DayStatus::CompletedSelected);

    // Shown again (browsing, another win, a new calendar), the month adds nothing.
    calendar->SwitchMonth(false);
    // Back on the full March, which is drawn again and must not be added to the list a second
    // time.
    calendar->SwitchMonth(true);
    Notification::NotificationCenter::Default().Post(Notification::NotificationKey::UserDataReload, true);
    EXPECT_EQ(prefs.GetString("DailyChallengesJson"), R"([ {"time":"3-2024"} ])");
    EXPECT_FALSE(prefs.HasKey("YEAR_2024_MONTH_2_COMPLETE"));
}

// Opening on March records nothing for February, although all its days are done; the trophy is due
// only when that month is drawn. The new entry goes after the existing one.
TEST_F(CalendarTest, EarlierCompleteMonthIsRecordedWhenItIsShown) {
    prefs.SetString("DailyChallengesJson", R"([ {"time":"1-2024"} ])");
    prefs.SetInt("YEAR_2024_MONTH_1_COMPLETE", 1);
    CompleteMonth(2024, 1);
    CompleteMonth(2024, 2);
    StartGame();
    OpenCalendar();
    EXPECT_EQ(prefs.GetString("DailyChallengesJson"), R"([ {"time":"1-2024"} ])");
    calendar->SwitchMonth(false);
    EXPECT_EQ(prefs.GetString("DailyChallengesJson"), R"([ {"time":"1-2024"}, {"time":"2-2024"} ])");
    EXPECT_EQ(prefs.GetInt("YEAR_2024_MONTH_2_COMPLETE"), 1);
    calendar->SwitchMonth(false);  // January's trophy is there already
    EXPECT_EQ(prefs.GetString("DailyChallengesJson"), R"([ {"time":"1-2024"}, {"time":"2-2024"} ])");
}

// The broken text moves to a key of its own before a new list replaces it, so the player's old
// data is not lost.
TEST_F(CalendarTest, UnreadableTrophyListIsKeptAsideWhenTheNextTrophyIsRecorded) {
    prefs.SetString("DailyChallengesJson", "{broken");
    CompleteMonth(2024, 2);
    StartGame();
    OpenCalendar();
    EXPECT_EQ(prefs.GetString("DailyChallengesJson"), "{broken");  // read only when a trophy is due
    calendar->SwitchMonth(false);
    EXPECT_EQ(prefs.GetString("DailyChallengesJson.corrupt"), "{broken");
    EXPECT_EQ(prefs.GetString("DailyChallengesJson"), R"([ {"time":"2-2024"} ])");
    EXPECT_TRUE(log.Has("DailyChallengesJson"));
}

TEST_F(CalendarTest, TextsFollowTheDeviceLanguage) {
    locale.Set(DeviceLanguage::German);
    StartGame();
    OpenCalendar();
    EXPECT_EQ(calendar->_titleText->text(), Language::GetNativeLanguage("Daily_Title"));
    EXPECT_EQ(calendar->_starText->text(), Language::GetNativeLanguage("Daily_ChallengeStatus_Start"));
    std::vector<std::string> names;
    for (const Ref<Text>& t : calendar->_weekdayTexts) names.push_back(t->text());
    // Sunday comes first, matching the grid, where a month that starts on Sunday has no leading
    // cells. An unknown language name falls back to English.
    EXPECT_EQ(names, (std::vector<std::string>{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"}));
    EXPECT_EQ(WeekdayNames("klingon"), WeekdayNames("english"));
}

// The looks a player reads at a glance: today's mark on today alone (not on an earlier month's
// selected day, nor on another day picked this month), a completed day's number beside its star, and
// the neighbouring months' cells fainter than this month's days still to come, with numbers as
// readable as theirs.
TEST_F(CalendarTest, TodayCompletedAndOtherMonthDaysLookApart) {
    SetToday(2024, 5, 14);
    Complete(2024, 5, 3);
    Complete(2024, 4, 14);
    StartGame();
    OpenCalendar();
    auto marked = [this](int day) { return calendar->CellOfDay(day)->_today->activeSelf(); };
    EXPECT_TRUE(marked(14));
    EXPECT_FALSE(marked(13));
    ASSERT_TRUE(game().Tap(calendar->CellOfDay(10)->node()));
    EXPECT_TRUE(marked(14)) << "today keeps its mark when another day is selected";
    EXPECT_FALSE(marked(10));

    // Checked here because ExpectLookMatches reads the number of the normal and future looks but
    // not of the completed one.
    const Text* number = calendar->CellOfDay(3)->_completed->Find("Text")->GetComponent<Text>();
    EXPECT_EQ(number->text(), "3");
    EXPECT_TRUE(number->node()->activeInHierarchy());

    const Text* thisMonth = calendar->CellOfDay(20)->_future.get();     // May 20: still to come
    const Text* nextMonth = calendar->_dayItems.back()->_future.get();  // a June day
    auto cell = [](const Text* day) { return day->node()->GetComponent<Image>()->color().a; };
    // Only the cell's picture is fainter, below 60 percent of the other's alpha; the text colour,
    // alpha included, must be equal.
    EXPECT_LT(cell(nextMonth), cell(thisMonth) * 0.6f);
    EXPECT_EQ(nextMonth->color(), thisMonth->color());

    // April's selection comes from today's number, 14, and not from the 10th tapped in May.
    calendar->SwitchMonth(false);  // April: its 14th is selected, completed, and not today
    EXPECT_EQ(calendar->CellOfDay(14)->dayStatus(), DayStatus::CompletedSelected);
    EXPECT_FALSE(marked(14));
}

}  // namespace
}  // namespace ts
