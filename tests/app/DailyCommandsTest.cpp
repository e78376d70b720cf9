// The driver's daily-challenge commands in-process, over the shipped start scene: reading the
// calendar's cells, tapping a day, solving a day's pairs, and the reports of misuse.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Driver.h"
#include "tests/daily/DailyFixture.h"

namespace ts {
namespace {

class DailyCommandsTest : public testing::DailyTest {
protected:
    // Each script gets a driver of its own over the same running game, so panels opened by one
    // script are still open for the next. Returns 0 when every line passed and 1 at a failing
    // line.
    int Run(const std::string& script) {
        Driver driver({&game().loop(), nullptr, nullptr, nullptr, &registry}, out, err);
        return driver.Run(script, "daily.script");
    }
    std::ostringstream out, err;
};

// Day 5 is completed before the game starts, so the calendar already shows it. Tapping day 9 turns
// day 14 back to normal; once the third solve has completed day 9, the selection is on day 14
// again.
TEST_F(DailyCommandsTest, ScriptPicksADayPlaysItsThreePairsAndSeesItCompleted) {
    Complete(2024, 3, 5);
    StartGame();
    EXPECT_EQ(Run("tap Canvas/InitPanel(Clone)/Challenge\n"
                  "advance 0.7\n"
                  "expect day 5 completed\n"
                  "expect day 9 normal\n"
                  "expect day 14 selected\n"
                  "expect day 15 future\n"
                  "tap day 9\n"
                  "expect day 9 selected\n"
                  "expect day 14 normal\n"
                  "tap Canvas/DailyChallengesPanel(Clone)/Start\n"
                  "advance 0.7\n"
                  "expect text Canvas/DailyGamePanel(Clone)/TopBar/Level/Text \"Level 1\"\n"
                  "daily solve\n"
                  "expect text Canvas/DailyGamePanel(Clone)/TopBar/Level/Text \"Level 2\"\n"
                  "daily solve\n"
                  "daily solve\n"
                  "expect prefs YEAR_2024_MONTH_3_DAY_9 1\n"
                  "expect active Canvas/DailyGamePanel(Clone)/Win true\n"
                  "expect day 9 completed\n"
                  "expect day 14 selected\n"),
              0)
        << err.str();
}

TEST_F(DailyCommandsTest, MisuseIsReportedWithTheLine) {
    StartGame();
    struct Case {
        const char* script;
        const char* expected;
    };
    // The order matters, since all cases share one game. The first two need the calendar closed,
    // the third opens it, and the last two find it still open.
    for (const Case& c : {Case{"expect day 3 normal\n", "the calendar on screen"},
                          Case{"daily solve\n", "a daily pair on screen"},
                          Case{"tap Canvas/InitPanel(Clone)/Challenge\nadvance 0.7\nexpect day 32 normal\n",
                               "a day from 1 to 31"},
                          Case{"expect day 3 open\n", "completed-selected or future"},
                          Case{"expect day 3 future\n", "day 3 future"}}) {
        // Run does not empty the stream, so without this an earlier report could satisfy the
        // search below.
        err.str("");
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_NE(err.str().find(c.expected), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace ts
