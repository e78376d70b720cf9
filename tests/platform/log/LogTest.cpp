// The log keeps every line one line of bounded length, whatever it quotes: outside values are
// escaped and cut, and a message that quotes one raw still cannot break its line or flood the log.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace ts {
namespace {

TEST(ForLog, EscapesControlsAndStrayBytesAndCutsLongValuesAtACharacter) {
    struct Case {
        const char* what;
        std::string text;
        size_t maxBytes;
        std::string logged;
    };
    const Case cases[] = {
        {"plain text", R"(cannot read "Rate" from /home/a b/prefs.db)", 200,
         R"(cannot read "Rate" from /home/a b/prefs.db)"},
        {"other scripts", "没有这个key：Вс ح", 200, "没有这个key：Вс ح"},
        {"line breaks and tabs", "a\nb\r\tc", 200, "a\\nb\\r\\tc"},
        {"other control bytes",
         std::string("\x1b[31m\x7f"
                     "a\0b",
                     9),
         200, "\\x1b[31m\\x7fa\\x00b"},
        {"controls and separators past ASCII",
         "a\xc2\x85"
         "b\xe2\x80\xa8"
         "c",
         200, "a\\u0085b\\u2028c"},
        {"bytes that are not UTF-8", "\xff \xc0\xaf \xe4\xb8", 200, "\\xff \\xc0\\xaf \\xe4\\xb8"},
        {"exactly at the limit", "abcd", 4, "abcd"},
        {"past the limit", "abcdef", 4, "abcd... (6 bytes)"},
        {"never half a character", "ab没", 4, "ab... (5 bytes)"},
        {"escapes count against the limit", "a\nb", 2, "a... (3 bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ForLog(c.text, c.maxBytes), c.logged) << c.what;
}

// What a saved value could do to the log when a caller quotes it whole.
TEST(Log, AQuotedValueCannotForgeALineOrFloodTheLog) {
    struct Case {
        const char* what;
        std::string value;
        std::string seen;  // a piece the sinks and stderr must show
    };
    const Case cases[] = {
        {"a newline and a forged level", "house_1\n[error] every saved change is lost",
         "house_1\\n[error] every saved change is lost"},
        {"a carriage return over the line", "house_1\r[error] disk full", "house_1\\r[error] disk full"},
        {"ten megabytes", "house_1," + std::string(10 << 20, 'x'), "xxx... ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> got;
        const int sink = AddLogSink([&](LogLevel, std::string_view line) { got.emplace_back(line); });
        ::testing::internal::CaptureStderr();
        LogWarning("PictureHistory: dropped the saved value \"" + c.value + "\"");
        const std::string err = ::testing::internal::GetCapturedStderr();
        RemoveLogSink(sink);

        ASSERT_EQ(got.size(), 1u);
        EXPECT_LE(got[0].size(), kLogLineBytes + 32);
        EXPECT_NE(got[0].find(c.seen), std::string::npos) << got[0].substr(0, 200);
        std::istringstream lines(err);
        std::vector<std::string> stderrLines;
        for (std::string l; std::getline(lines, l, '\n');) stderrLines.push_back(l);
        ASSERT_EQ(stderrLines.size(), 1u) << err.substr(0, 200);
        EXPECT_EQ(stderrLines[0], "[warning] " + got[0]);
        EXPECT_EQ(err.find('\r'), std::string::npos);
    }
}

}  // namespace
}  // namespace ts
