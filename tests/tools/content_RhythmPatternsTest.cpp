// The rhythm game's shipped patterns: enough of them, growing from 2 to 10 taps, every tap a real button.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/json/Json.h"

namespace ts {
namespace {

TEST(RhythmPatterns, GrowFromTwoToTenTapsOverValidButtons) {
    std::ifstream in(TS_SOURCE_DIR "/content/minigame/rhythm_patterns.json");
    ASSERT_TRUE(in) << "content/minigame/rhythm_patterns.json is missing";
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value and a test failure instead of a
    // throw.
    Json doc = Json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    // A missing count reads as 0 and fails the next check.
    int buttons = doc.value("buttons", 0);
    EXPECT_GE(buttons, 4);
    const Json& list = doc["_rhythmInfoInfos"];
    ASSERT_TRUE(list.is_array());
    EXPECT_GE(list.size(), 30u);
    // Starting at 0 lets any first length through; after that lengths may repeat but not fall, so
    // 2, 2, 3 passes and 3, 2 fails.
    size_t previous = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& order = list[i]["clickOrder"];
        ASSERT_TRUE(order.is_array()) << i;
        EXPECT_GE(order.size(), previous) << "pattern " << i << " is shorter than the one before";
        EXPECT_GE(order.size(), 2u) << i;
        EXPECT_LE(order.size(), 10u) << i;
        previous = order.size();
        for (const Json& tap : order) {
            ASSERT_TRUE(tap.is_number_integer()) << i;
            EXPECT_GE(tap.get<int>(), 0) << i;
            EXPECT_LT(tap.get<int>(), buttons) << i;
        }
    }
    // Together with the rule that lengths never fall, these ends pin the growth.
    EXPECT_EQ(list.front()["clickOrder"].size(), 2u);
    EXPECT_EQ(list.back()["clickOrder"].size(), 10u);
}

}  // namespace
}  // namespace ts
