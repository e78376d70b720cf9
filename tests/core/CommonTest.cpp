// The shared formatting helpers, the weekday calculation and the small state helpers of Common.
#include <gtest/gtest.h>

#include "core/CalendarManager.h"
#include "core/base/Common.h"
#include "core/base/StringFormat.h"
#include "platform/host/FakeClock.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/time/Random.h"
#include "platform/ui/Image.h"
#include "tests/core/ShellFixture.h"

namespace ts {
namespace {

struct TimeCase {
    int seconds;
    const char* text;
};

TEST(CommonFormat, FormatTwoTime) {
    const TimeCase cases[] = {
        {0, "00:00"},   {9, "00:09"},    {10, "00:10"},    {65, "01:05"},  {599, "09:59"},
        {600, "10:00"}, {3599, "59:59"}, {6000, "100:00"}, {-5, "00:0-5"}, {-65, "0-1:0-5"},
    };
    for (const TimeCase& c : cases) EXPECT_EQ(Common::FormatTwoTime(c.seconds), c.text) << c.seconds;
}

TEST(CommonFormat, FormatTime) {
    const TimeCase cases[] = {
        {0, "00:00:00"},          {3725, "01:02:05"},       {35999, "09:59:59"},   {36000, "10:00:00"},
        {3600 + 599, "01:09:59"}, {3600 + 600, "01:10:00"}, {360000, "100:00:00"},
    };
    for (const TimeCase& c : cases) EXPECT_EQ(Common::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(CommonFormat, FormatDayTime) {
    const TimeCase cases[] = {
        {0, "00:00:00:00"},      {90061, "01:01:01:01"},  {86399, "00:23:59:59"},
        {863999, "09:23:59:59"}, {864000, "10:00:00:00"}, {86400 + 36000, "01:10:00:00"},
    };
    for (const TimeCase& c : cases) EXPECT_EQ(Common::FormatDayTime(c.seconds), c.text) << c.seconds;
}

TEST(CommonFormat, FormatStringFillsNumberedPlaceholders) {
    EXPECT_EQ(FormatString("Level {0}", 12), "Level 12");
    EXPECT_EQ(FormatString("第{0}关", 3), "第3关");
    EXPECT_EQ(FormatString("{1}-{0}-{1}", {"a", "b"}), "b-a-b");
    // Nothing to put in: left as it stands, as are braces that are no placeholder.
    EXPECT_EQ(FormatString("{0} and {2}", {"x"}), "x and {2}");
    EXPECT_EQ(FormatString("{x} {} {", {"x"}), "{x} {} {");
}

TEST(CalendarManagerTest, WeekDays) {
    struct Case {
        Date date;
        int weekday;
    } cases[] = {
        {{2024, 1, 1}, 1},    // the worked example: a Monday
        {{2000, 2, 29}, 2},   // a Tuesday
        {{1970, 1, 1}, 4},    // Thursday
        {{2023, 12, 31}, 0},  // Sunday
        {{2024, 2, 29}, 4},   // Thursday, leap day
        {{2024, 3, 2}, 6},    // Saturday
        {{1900, 3, 1}, 4},    // Thursday, after a century that is not a leap year
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalendarManager::CaculateWeekDay(c.date), c.weekday)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

TEST(CommonState, TimeStampRoundsHalvesToEven) {
    // 2024-01-01 00:00:00 is 1704067200 s after 1970-01-01.
    const int64_t base = 1704067200;
    struct Case {
        int second, millisecond;
        int64_t expected;
    } cases[] = {
        {0, 0, base},       {0, 499, base},     {0, 500, base},  // 0.5 after an even second: stays
        {1, 500, base + 2}, {0, 501, base + 1}, {59, 999, base + 60},
    };
    for (const Case& c : cases) {
        FakeClock clock(LocalDateTime{2024, 1, 1, 0, 0, c.second, c.millisecond});
        ScopedCurrent<Clock> use(clock);
        EXPECT_EQ(Common::GetTimeStamp(), c.expected) << c.second << "." << c.millisecond;
    }
}

// Picks the index it is told to.
class ScriptedRandom : public Random {
public:
    int next = 0;
    int lastMin = 0, lastMax = 0;
    int Range(int min, int max) override {
        lastMin = min;
        lastMax = max;
        return next;
    }
};

TEST(CommonState, PraiseAndMiniGameNames) {
    ScriptedRandom random;
    Random::SetCurrent(&random);
    random.next = 9;
    EXPECT_EQ(Common::GetPriseString(), "太出色了");
    EXPECT_EQ(random.lastMin, 0);
    EXPECT_EQ(random.lastMax, 10);
    Random::SetCurrent(nullptr);

    // The array itself: a change through it shows in Common.
    auto& names = Common::GetMiniGameNames();
    EXPECT_EQ(&names, &Common::miniGameName);
    EXPECT_EQ(names[0], "AttentionGame");
    EXPECT_EQ(names[6], "RhythmGame");
}

class CommonObjectTest : public testing::ShellTest {};

TEST_F(CommonObjectTest, ObjectNodeShowsTheResourcePictureAtItsSize) {
    // No such resource in the data folder: a logged placeholder, still sized to its picture.
    std::unique_ptr<Node> node = Common::GetObjectGO("no_such_object");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->name(), "object-no_such_object");
    Image* image = node->GetComponent<Image>();
    ASSERT_TRUE(image && image->sprite());
    EXPECT_TRUE(image->sprite()->placeholder);
    EXPECT_EQ(node->size(), Vec2(image->sprite()->width, image->sprite()->height));
    EXPECT_TRUE(log.Has("Object/no_such_object"));
}

}  // namespace
}  // namespace ts
