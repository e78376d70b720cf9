// The saved daily-challenge data: key formats, the trophy list as it is read and written, and a saved
// list that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily/DailyChallengeData.h"
#include "platform/host/FakeClock.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "tests/play/PlayFixture.h"

namespace ts {
namespace {

using testing::LogLines;

// Exercises the saved trophy data at the level of raw preference text: keys built from a date, the
// JSON list that AddTrophy extends and ReadTrophies parses, and the copy kept when a text cannot
// be used as it is. Each test has its own store, made current for the fixture's lifetime, so the
// static DailyChallengeData calls and the test's direct reads and writes meet in the same place.
// Log lines are checked through the recorder, while printing to stderr is off from the constructor
// to the destructor.
class DailyChallengeDataTest : public ::testing::Test {
protected:
    DailyChallengeDataTest() { SetLogToStderr(false); }
    ~DailyChallengeDataTest() override { SetLogToStderr(true); }

    std::string List() { return prefs.GetString(DailyChallengeData::kTrophyListKey); }

    MemoryPrefsStore prefs;
    // Declared after the store it refers to, so it is destroyed first and the store is never
    // current once it is gone.
    ScopedCurrent<PrefsStore> usePrefs{prefs};
    LogLines log;
};

TEST_F(DailyChallengeDataTest, KeysAndLabelsUsePlainDecimals) {
    // Month and day carry no leading zeros: March 7 gives 3 and 7, not 03 and 07. Saved days are
    // found by this exact text, so a change in the format would lose them.
    EXPECT_EQ(DailyChallengeData::DayKey(2024, 3, 7), "YEAR_2024_MONTH_3_DAY_7");
    EXPECT_EQ(DailyChallengeData::DayKey(2023, 12, 31), "YEAR_2023_MONTH_12_DAY_31");
    EXPECT_EQ(DailyChallengeData::MonthKey(2024, 3), "YEAR_2024_MONTH_3_COMPLETE");
    EXPECT_EQ(DailyChallengeData::MonthText(2024, 3), "3-2024");
    EXPECT_EQ(DailyChallengeData::MonthText(2025, 11), "11-2025");
}

TEST_F(DailyChallengeDataTest, TrophiesAreAppendedInTheSavedFormAndSetTheMonthFlag) {
    DailyChallengeData::AddTrophy(2024, 3);
    EXPECT_EQ(List(), R"([ {"time":"3-2024"} ])");
    EXPECT_EQ(prefs.GetInt("YEAR_2024_MONTH_3_COMPLETE"), 1);
    DailyChallengeData::AddTrophy(2024, 4);
    // The comparison is on the exact text, including the spaces inside the brackets, and the new
    // entry goes after the earlier one.
    EXPECT_EQ(List(), R"([ {"time":"3-2024"}, {"time":"4-2024"} ])");
    EXPECT_EQ(DailyChallengeData::ReadTrophies(), (std::vector<std::string>{"3-2024", "4-2024"}));
}

// One saved text and what reading it must give. A null text means the key is never set, which
// differs from the empty string but reads the same.
struct ReadCase {
    const char* name;
    const char* saved;
    std::vector<std::string> times;
    bool unreadable;
};

class TrophyReadTest : public DailyChallengeDataTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(TrophyReadTest, ReadsAnyArrayOfObjectsAndNothingElse) {
    const ReadCase& c = GetParam();
    if (c.saved) prefs.SetString(DailyChallengeData::kTrophyListKey, c.saved);
    bool unreadable = false;
    EXPECT_EQ(DailyChallengeData::ReadTrophies(&unreadable), c.times);
    EXPECT_EQ(unreadable, c.unreadable);
    // The flag and the log line go together: an absent, blank or empty list is normal and stays
    // silent.
    EXPECT_EQ(log.Has("DailyChallengesJson"), c.unreadable);
}

// Reading is lenient inside an object but strict about the list. The number 5 becomes "5" and a
// missing time becomes an empty string, yet one element that is not an object, or a cut-off end,
// rejects everything: "Truncated" yields no entries although its first one is complete.
INSTANTIATE_TEST_SUITE_P(
    Saved, TrophyReadTest,
    ::testing::Values(
        ReadCase{"Absent", nullptr, {}, false}, ReadCase{"Empty", "", {}, false},
        ReadCase{"Blank", " \n", {}, false}, ReadCase{"EmptyArray", "[  ]", {}, false},
        ReadCase{"SavedForm", R"([ {"time":"3-2024"}, {"time":"4-2024"} ])", {"3-2024", "4-2024"}, false},
        ReadCase{"PlainJson", R"([{"time": "12-2023", "other": 1}, {"time": 5}])", {"12-2023", "5"}, false},
        ReadCase{"NoTime", R"([{}])", {""}, false}, ReadCase{"NotJson", "3-2024;4-2024", {}, true},
        ReadCase{"Object", R"({"time":"3-2024"})", {}, true},
        ReadCase{"ArrayOfText", R"(["3-2024"])", {}, true},
        ReadCase{"Truncated", R"([ {"time":"3-2024"}, {"ti)", {}, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DailyChallengeDataTest, UnreadableListIsKeptUnderABackupKeyBeforeANewListIsWritten) {
    const std::string first = "not a list";
    prefs.SetString(DailyChallengeData::kTrophyListKey, first);
    DailyChallengeData::AddTrophy(2024, 3);
    EXPECT_EQ(prefs.GetString("DailyChallengesJson.corrupt"), first);
    EXPECT_EQ(List(), R"([ {"time":"3-2024"} ])");
    EXPECT_TRUE(log.Has("cannot be read; kept it under \"DailyChallengesJson.corrupt\""));

    // A second unreadable text never overwrites the first backup.
    const std::string second = R"({"time":"3-2024"})";
    prefs.SetString(DailyChallengeData::kTrophyListKey, second);
    DailyChallengeData::AddTrophy(2024, 4);
    EXPECT_EQ(prefs.GetString("DailyChallengesJson.corrupt"), first);
    // The backup name is numbered from 2 when the plain one is taken, so both lost texts stay
    // recoverable.
    EXPECT_EQ(prefs.GetString("DailyChallengesJson.corrupt-2"), second);
    EXPECT_EQ(List(), R"([ {"time":"4-2024"} ])");

    // A readable list is extended in place, with no backup.
    DailyChallengeData::AddTrophy(2024, 5);
    EXPECT_EQ(List(), R"([ {"time":"4-2024"}, {"time":"5-2024"} ])");
    EXPECT_FALSE(prefs.HasKey("DailyChallengesJson.corrupt-3"));
}

TEST_F(DailyChallengeDataTest, ListLongerThanTheMonthsSoFarIsCutBackAndKeptWhole) {
    // March 2001: 15 months since January 2000, so 15 trophies at most.
    FakeClock clock;
    clock.SetDate({2001, 3, 10});
    ScopedCurrent<Clock> useClock(clock);
    Json list = Json::array();
    // Months cycle through 1 to 12: entry 39999 gives 39999 % 12 + 1 = 3 + 1 = 4.
    for (int i = 0; i < 40000; ++i) list.push_back(Json{{"time", std::to_string(i % 12 + 1) + "-2000"}});
    const std::string saved = WriteSavedJson(list);
    prefs.SetString(DailyChallengeData::kTrophyListKey, saved);

    // This read also writes: the full text goes to the backup key and the shortened list takes its
    // place.
    std::vector<std::string> times = DailyChallengeData::ReadTrophies();
    // Counted with both ends, 12 months of 2000 and 3 of 2001. The assertion stops the test here
    // on a wrong size, before back() could be called on an empty vector.
    ASSERT_EQ(times.size(), 15u);
    EXPECT_EQ(times.back(), "4-2000");  // the last entries are kept: entry 39999 is month 4
    EXPECT_EQ(prefs.GetString("DailyChallengesJson.corrupt"), saved);
    EXPECT_TRUE(log.Has("holds 40000 trophies"));
    // Cut back once: the next read finds the short list and logs nothing more.
    EXPECT_EQ(DailyChallengeData::ReadTrophies().size(), 15u);
    EXPECT_FALSE(prefs.HasKey("DailyChallengesJson.corrupt-2"));
}

}  // namespace
}  // namespace ts
