// The JSON helpers: the member-text rule, integers from text, the saved form to the character, and
// parse failures that stay inside the helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace ts {
namespace {

// Collects the error lines logged while it lives and keeps stderr quiet meanwhile. The sink holds
// this object's address, so the object must stay where it was built. Stderr logging is switched on
// at the end whatever it was before.
class LogRecorder {
public:
    LogRecorder() {
        SetLogToStderr(false);
        _id = AddLogSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~LogRecorder() {
        // Must happen before the vector is destroyed, or a later log line would be added to a dead
        // object.
        RemoveLogSink(_id);
        SetLogToStderr(true);
    }
    std::vector<std::string> errors;

private:
    int _id = 0;
};

struct TextCase {
    const char* name;
    std::string object;  // JSON text of an object; the member looked at is "v"
    std::string text;
    // Zero stands both for a real 0 and for text that is no int, so a row expecting 0 does not
    // tell the two apart.
    int asInt;
};

TEST(JsonMemberText, FollowsTheWrittenFormRule) {
    const std::vector<TextCase> cases = {
        {"plain string", R"({"v":"abc"})", "abc", 0},
        {"number", R"({"v":4})", "4", 4},
        {"number as a string", R"({"v":"4"})", "4", 4},
        {"negative number", R"({"v":-12})", "-12", -12},
        {"blank around digits", R"({"v":" 7 "})", " 7 ", 7},
        {"fraction", R"({"v":4.5})", "4.5", 0},
        {"integral float", R"({"v":4.0})", "4.0", 0},
        {"exponent", R"({"v":1e2})", "100.0", 0},
        {"beyond int", R"({"v":12345678901})", "12345678901", 0},
        {"digits then text", R"({"v":"12abc"})", "12abc", 0},
        {"true", R"({"v":true})", "true", 0},
        {"null", R"({"v":null})", "null", 0},
        {"empty string", R"({"v":""})", "", 0},
        {"newline stays escaped", R"({"v":"a\nb"})", R"(a\nb)", 0},
        {"the seven escapes", R"({"v":"\\ \" \b \t \n \f \r"})", R"(\\ \" \b \t \n \f \r)", 0},
        {"solidus escape is undone", R"({"v":"a\/b"})", "a/b", 0},
        {"unicode escapes become characters", R"({"v":"\u00e9\u6f22"})", "\xC3\xA9\xE6\xBC\xA2", 0},
        {"surrogate pair", R"({"v":"\ud83d\ude00"})", "\xF0\x9F\x98\x80", 0},
        {"raw UTF-8", "{\"v\":\"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\"}",
         "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", 0},
        {"other control character as itself", R"({"v":"a\u0001b"})",
         "a\x01"
         "b",
         0},
        {"quoted text keeps the backslash of its last quote", R"({"v":"\"quoted\""})", R"(\"quoted\)", 0},
        {"only quotes", R"({"v":"\"\""})", R"(\"\)", 0},
        {"quoted number", R"({"v":"\"5\""})", R"(\"5\)", 0},
        {"nested object in the saved form", R"({"v":{"a":1,"b":"x"}})", R"({"a":"1", "b":"x"})", 0},
        {"nested array in the saved form", R"({"v":[1,"two"]})", R"([ "1", "two" ])", 0},
        {"absent member", R"({"w":1})", "", 0},
        {"first of duplicate names keeps its place, last value wins", R"({"v":1,"v":2})", "2", 2},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        Json object = ParseJson(c.object, "test object");
        // A failed ASSERT leaves the whole test, so the rows after it are not run.
        ASSERT_TRUE(object.is_object());
        EXPECT_EQ(JsonMemberText(object, "v"), c.text);
        EXPECT_EQ(JsonMemberInt(object, "v"), c.asInt);
    }
}

TEST(JsonMemberText, OfSomethingThatIsNoObjectIsEmpty) {
    for (const char* text : {"[1]", "\"v\"", "3", "null"}) {
        SCOPED_TRACE(text);
        Json value = ParseJson(text, "test value");
        EXPECT_EQ(JsonMemberText(value, "v"), "");
        EXPECT_EQ(JsonMemberInt(value, "v"), 0);
    }
    // JsonText on a bare array element follows the same escape rule as member text: the tab comes
    // back as a backslash and a t.
    EXPECT_EQ(JsonText(ParseJson("[\"a\\tb\", 3]", "array")[0]), "a\\tb");
}

TEST(IntFromText, ReadsDecimalIntegersOnly) {
    // Blanks are skipped at the ends but not inside, so " \t12\n" gives 12 and "3 4" gives 0.
    // Out-of-range values give 0 and are neither clamped nor wrapped: 2147483647 is read,
    // 2147483648 is not. The lowest int is spelled -2147483647 - 1 because 2147483648 by itself
    // does not fit an int.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 0},
        {"0", 0},
        {"-0", 0},
        {"42", 42},
        {"+5", 5},
        {"-5", -5},
        {"+-5", 0},
        {"--5", 0},
        {"+", 0},
        {"-", 0},
        {" \t12\n", 12},
        {"007", 7},
        {"3 4", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", 0},
        {"1e3", 0},
        {"0x10", 0},
        {"3.0", 0},
        {"\xD9\xA3", 0},  // an Arabic-Indic digit is not a decimal digit here
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(IntFromText(text), value) << '"' << text << '"';
}

TEST(WriteSavedJson, WritesTheSavedFormToTheCharacter) {
    Json trophies = Json::array();
    for (const char* month : {"3-2024", "4-2024"}) {
        Json trophy = Json::object();
        trophy["time"] = month;
        trophies.push_back(trophy);
    }
    Json broken = Json::object();
    // The literal is split because a hex escape swallows every hex digit after it, and b is one.
    // FF is never valid in UTF-8, and C3 at the end lacks its second byte.
    broken["bad"] = std::string(
        "a\xFF"
        "b\xC3");  // only code can make this; it must still read back

    // The saved form writes each scalar as a quoted string, so 0 becomes "0" and true becomes
    // "true". Arrays have a space inside each bracket, which leaves two in an empty one, while an
    // empty object is just {}. Members keep the order they were added in: z, a, m stays so. Each
    // broken byte in the last row turns into the three bytes EF BF BD, the replacement character.
    const std::vector<std::pair<Json, std::string>> cases = {
        {trophies, R"([ {"time":"3-2024"}, {"time":"4-2024"} ])"},
        {ParseJson(R"([{"id":4,"name":"Mini","progress":0,"target":10,"medalPath":"m4","desc":"d"}])",
                   "table"),
         R"([ {"id":"4", "name":"Mini", "progress":"0", "target":"10", "medalPath":"m4", "desc":"d"} ])"},
        {ParseJson(R"({"z":1,"a":2,"m":3})", "order"), R"({"z":"1", "a":"2", "m":"3"})"},
        {Json::array(), "[  ]"},
        {Json::object(), "{}"},
        {ParseJson(R"([[1],[],{}])", "nested"), R"([ [ "1" ], [  ], {} ])"},
        {ParseJson(R"({"k\"":"a\\b\n\t\r\f\b/"})", "escapes"), R"({"k\"":"a\\b\n\t\r\f\b/"})"},
        {ParseJson(R"(["\u0001\u001f", "\u00e9"])", "controls"), "[ \"\\u0001\\u001f\", \"\xC3\xA9\" ]"},
        {ParseJson(R"([true, false, null, 2.5, -3])", "scalars"),
         R"([ "true", "false", "null", "2.5", "-3" ])"},
        {Json("plain"), R"("plain")"},
        {Json(7), R"("7")"},
        {broken,
         "{\"bad\":\"a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\"}"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(WriteSavedJson(value), expected);
        // What is saved reads back, with every member's text unchanged.
        LogRecorder log;
        Json back = ParseJson(WriteSavedJson(value), "saved form");
        EXPECT_TRUE(log.errors.empty()) << expected;
        // Texts are compared and not values, because types are lost on saving: the number 1 comes
        // back as the string "1", and both have the text 1.
        if (value.is_object()) {
            for (const auto& [name, member] : value.items()) {
                // Its broken bytes are replaced on writing, so the rule of unchanged text does not
                // cover it.
                if (name == "bad") continue;
                EXPECT_EQ(JsonMemberText(back, name), JsonText(member)) << name;
            }
        }
    }
}

TEST(ParseJson, FailuresGiveAnEmptyResultAndALogLine) {
    struct Bad {
        const char* name;
        std::string text;
        const char* logged;  // besides the name of what was read
    };
    // The last row is both too deep and unclosed, and must be reported as too deep: the depth
    // verdict takes precedence over the parse error.
    const std::vector<Bad> cases = {
        {"empty", "", "parse error"},
        {"unclosed object", "{\"a\":1", "parse error"},
        {"trailing comma", "[1,]", "parse error"},
        {"text after the value", "{} x", "parse error"},
        {"bad literal", "nul", "parse error"},
        {"single quotes", "{'a':1}", "parse error"},
        {"broken UTF-8 in a string", "[\"\xFF\"]", "parse error"},
        {"lone surrogate", R"(["\ud800"])", "parse error"},
        {"raw newline in a string", "[\"a\nb\"]", "parse error"},
        {"nested too deep", std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'),
         "too deep"},
        {"too deep through objects",
         [] {
             std::string text;
             // The <= gives kMaxJsonDepth + 1 opening braces, matching the closing ones added
             // below and exceeding the limit by one.
             for (int i = 0; i <= kMaxJsonDepth; ++i) text += "{\"a\":";
             return text + "1" + std::string(kMaxJsonDepth + 1, '}');
         }(),
         "too deep"},
        {"too deep and unclosed", std::string(kMaxJsonDepth + 1, '['), "too deep"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        LogRecorder log;
        Json value = ParseJson(c.text, "Configs/Json/language");
        EXPECT_TRUE(value.is_null());
        // Exactly one line for each failure. It is an ASSERT because the next lines index into the
        // vector.
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("Configs/Json/language"), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.logged), std::string::npos) << log.errors[0];
    }
    // The limit itself is still allowed: kMaxJsonDepth levels parse, one more is refused above.
    std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_TRUE(ParseJson(deepest, "deep but allowed").is_array());
    // Brackets inside strings (escaped quotes included) are text, not nesting.
    std::string bracketsInText = "[\"\\\"" + std::string(kMaxJsonDepth * 2, '[') + "\"]";
    // There are twice as many brackets as the depth limit, so counting them would refuse the text.
    // The escaped quote in front of them must not be taken for the end of the string.
    EXPECT_EQ(ParseJson(bracketsInText, "brackets in text").size(), 1u);
}

TEST(ParseJson, TextOverItsCapIsRefusedByName) {
    // "[1, 2, 3]" is 9 bytes and fits. The list up to 7 is 21 bytes (7 digits, 6 separators of 2,
    // 2 brackets) and does not.
    const TextCap cap{"the test cap", 16};
    LogRecorder log;
    EXPECT_TRUE(ParseJson("[1, 2, 3]", "small", cap).is_array());
    EXPECT_TRUE(ParseJson("[1, 2, 3, 4, 5, 6, 7]", "the saved list", cap).is_null());
    EXPECT_TRUE(ParseJsonArray("[1, 2, 3, 4, 5, 6, 7]", "the saved list", cap).empty());
    // One line from each of the two refused calls and none from the accepted one.
    ASSERT_EQ(log.errors.size(), 2u);
    for (const std::string& line : log.errors) {
        EXPECT_NE(line.find("the saved list"), std::string::npos) << line;
        EXPECT_NE(line.find("the test cap of 16 bytes"), std::string::npos) << line;
    }
}

TEST(ParseJson, ExpectingAnArrayOrObjectGivesAnEmptyOneOtherwise) {
    struct Case {
        std::string text;
        bool wantArray;
        size_t size;
        // Blank text is quiet, since it counts as nothing saved. Text that is broken or of the
        // other kind is logged, though the caller gets an empty value of the wanted kind either
        // way.
        bool logged;
    };
    const std::vector<Case> cases = {
        {"", true, 0, false},  // nothing saved yet
        {"  \n", true, 0, false},       {R"([ {"time":"3-2024"} ])", true, 1, false},
        {"{}", true, 0, true},          {"null", true, 0, true},
        {"[ {\"time\"", true, 0, true}, {R"({"show":"true","link":"a","icon":"b"})", false, 3, false},
        {"[ ]", false, 0, true},        {"", false, 0, false},
        {"oops", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogRecorder log;
        Json value = c.wantArray ? ParseJsonArray(c.text, "DailyChallengesJson")
                                 : ParseJsonObject(c.text, "promotion record");
        EXPECT_EQ(value.is_array(), c.wantArray);
        EXPECT_EQ(value.is_object(), !c.wantArray);
        EXPECT_EQ(value.size(), c.size);
        // Asks only whether something was logged; the number of lines is left open here.
        EXPECT_EQ(!log.errors.empty(), c.logged);
        for (const std::string& line : log.errors) {
            EXPECT_NE(line.find(c.wantArray ? "DailyChallengesJson" : "promotion record"), std::string::npos)
                << line;
        }
    }
}

}  // namespace
}  // namespace ts
