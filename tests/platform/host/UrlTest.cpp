/*
 * One table of addresses drives the first two tests: IsOpenableUrl is asked for its verdict and
 * reason, then OpenUrl is given the same addresses with a recording opener installed, and both
 * what reached the opener and what was logged are compared with the table. A row added to the
 * table therefore counts in both tests. The last test stands apart and compares UrlEncode's output
 * with exact text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/host/RecordingUrlOpener.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/host/UrlEncode.h"
#include "platform/host/UrlOpener.h"
#include "tests/platform/host/LogCapture.h"

namespace ts {
namespace {

struct UrlCase {
    std::string address;
    bool openable;
    const char* reason;  // part of the refusal reason
};

std::vector<UrlCase> UrlCases() {
    return {
        {"https://play.example.org/store/apps/details?id=x", true, ""},
        {"http://example.org/", true, ""},
        {"HTTPS://EXAMPLE.ORG", true, ""},
        {"HtTp://example.org/a#b", true, ""},
        {"mailto:help@example.org?subject=Email%20from%20the%20game", true, ""},
        {"MAILTO:help@example.org", true, ""},
        {"https://example.org/" + std::string(2048 - 20, 'a'), true, ""},  // exactly 2048 bytes
        {"https://example.org/" + std::string(2048 - 19, 'a'), false, "longer"},
        {"", false, "empty"},
        {"   ", false, "blank"},
        {"https://example.org/a b", false, "space"},
        {" https://example.org/", false, "space"},
        {"https://example.org/\n", false, "control"},
        {std::string("https://example.org/\0x", 22), false, "control"},
        {"https://example.org/\x7F", false, "control"},
        {"file:///etc/passwd", false, "scheme"},
        {"javascript:alert(1)", false, "scheme"},
        {"ftp://example.org/", false, "scheme"},
        {"intent://x#Intent;end", false, "scheme"},
        {"--help", false, "scheme"},
        {"example.org", false, "scheme"},
        {"https:", false, "host"},
        {"https:example.org", false, "host"},
        {"https:///path", false, "host"},
        {"mailto:", false, "mail address"},
    };
}

TEST(IsOpenableUrl, OnlyWebAndMailAddressesWithinLimits) {
    for (const auto& c : UrlCases()) {
        std::string why;
        EXPECT_EQ(IsOpenableUrl(c.address, &why), c.openable) << c.address.substr(0, 60);
        if (!c.openable) {
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.address.substr(0, 60) << ": " << why;
        }
    }
}

TEST(OpenUrl, ForwardsOnlyCheckedAddressesAndLogsRefusals) {
    testing_support::LogCapture log;
    RecordingUrlOpener opener;
    // Declared after the opener and so destroyed before it: the current opener never points at a
    // dead object.
    ScopedCurrent<UrlOpener> use(opener);
    // Filled in table order, so the comparison below also proves that order is kept and that no
    // refused address got through.
    std::vector<std::string> expected;
    int refused = 0;
    for (const auto& c : UrlCases()) {
        EXPECT_EQ(OpenUrl(c.address), c.openable) << c.address.substr(0, 60);
        if (c.openable) {
            expected.push_back(c.address);
        } else {
            ++refused;
        }
    }
    EXPECT_EQ(opener.Opened(), expected);
    EXPECT_EQ(log.Count("OpenUrl: refused"), refused);
    EXPECT_EQ(log.Count("OpenUrl: refused 'file:///etc/passwd'", "scheme"), 1);
    for (const auto& line : log.Lines()) {
        // The cast matters where char is signed: bytes above 0x7F would be negative and fail. The
        // table has addresses with a newline and a NUL, which must not reach the log raw.
        for (char ch : line) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "control byte in: " << line;
    }
}

TEST(UrlEncode, EncodesEverythingButUnreservedBytes) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Encoding goes byte by byte, not by character: the two bytes C3 A9 of one letter become
    // %C3%A9.
    const Case cases[] = {
        {"Email from the Twinsight", "Email%20from%20the%20Twinsight"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a&b=c?d#e+f/g%", "a%26b%3Dc%3Fd%23e%2Bf%2Fg%25"},
        {"\xC3\xA9\xE4\xB8\xAD", "%C3%A9%E4%B8%AD"},
        {"line\nbreak", "line%0Abreak"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace ts
