/*
 * Checks which addresses FetchRefusal lets through; it returns an empty string for an allowed
 * address and a reason for a refused one.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/net/FetchPolicy.h"

namespace ts {
namespace {

TEST(FetchRefusal, HttpsEverywherePlainHttpOnlyToThisMachine) {
    const struct {
        std::string url;
        bool allowed;
    } cases[] = {
        {"https://promo.example.org/page.html", true},
        {"HTTPS://PROMO.EXAMPLE.ORG/", true},
        {"https://203.0.113.9:8443/icon.png", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://localhost/", true},
        {"HTTP://LocalHost:99/", true},
        {"http://[::1]:8080/", true},
        {"http://promo.example.org/", false},
        {"http://127.0.0.2/", false},
        {"http://10.0.0.1/", false},
        {"http://[::2]/", false},
        {"http://localhost.example.org/", false},
        {"http://127.0.0.1.example.org/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"ws://127.0.0.1/", false},
        {"https://exa mple.org/", false},
        {"https://example.org/\r\nHost: evil", false},
        {"https://example.org/" + std::string(5000, 'a'), false},
        {"", false},
    };
    for (const auto& c : cases) {
        const std::string why = FetchRefusal(c.url);
        EXPECT_EQ(why.empty(), c.allowed) << c.url.substr(0, 60) << ": " << why;
    }
}

}  // namespace
}  // namespace ts
