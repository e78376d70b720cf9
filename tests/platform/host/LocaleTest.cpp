/*
 * Checks how language tags, typed codes and the system's settings become a DeviceLanguage. The tag
 * and code tests are plain tables. The SdlLocale tests change the process environment, so their
 * fixture empties the relevant variables first and puts them back afterwards. An override set on
 * SdlLocale comes before the environment until it is cleared, and the last test replaces the
 * current locale for one scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/host/FakeLocale.h"
#include "platform/host/Locale.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/host/SdlLocale.h"
#include "tests/platform/host/LogCapture.h"

namespace ts {
namespace {

using L = DeviceLanguage;

// For Chinese, the script decides first, then the region, and with neither known the result is
// plain Chinese, as for "zh_US". Case, the kind of separator and an encoding suffix make no
// difference. The language part must match as a whole: "zhx" and "english" are Other.
TEST(LanguageFromTag, TellsChineseVariantsAndOtherLanguagesApart) {
    struct Case {
        const char* tag;
        L language;
    };
    const Case cases[] = {
        {"zh_CN", L::ChineseSimplified},
        {"zh-Hans", L::ChineseSimplified},
        {"zh_SG", L::ChineseSimplified},
        {"zh_MY", L::ChineseSimplified},
        {"zh_CN.UTF-8", L::ChineseSimplified},
        {"zh-Hans-HK", L::ChineseSimplified},  // script beats region
        {"zh_TW", L::ChineseTraditional},
        {"zh_HK", L::ChineseTraditional},
        {"zh_MO", L::ChineseTraditional},
        {"zh-Hant", L::ChineseTraditional},
        {"zh-Hant-CN", L::ChineseTraditional},
        {"ZH_tw", L::ChineseTraditional},
        {"zh", L::Chinese},
        {"zh_US", L::Chinese},
        {"en", L::English},
        {"en_US", L::English},
        {"en-GB", L::English},
        {"ja_JP", L::Japanese},
        {"pt_BR", L::Portuguese},
        {"es-419", L::Spanish},
        {"ru", L::Russian},
        {"fr_CA", L::French},
        {"ar_EG", L::Arabic},
        {"de_DE.UTF-8@euro", L::German},
        {"ko_KR", L::Other},
        {"it", L::Other},
        {"", L::Other},
        {"C", L::Other},
        {"english", L::Other},
        {"zhx", L::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageFromTag(c.tag), c.language)
            << "'" << c.tag << "' gave " << DeviceLanguageName(LanguageFromTag(c.tag));
    }
}

// No value means the text is not acceptable as a code, while Other means a well-formed code for a
// language not told apart, such as "ko". The name "chinese" gives Simplified here, unlike the bare
// tag "zh" in the table above. The long run of letters is refused for its length alone.
TEST(ParseLanguageCode, TakesTagsAndTheGamesLanguageNames) {
    struct Case {
        const char* code;
        std::optional<L> language;
    };
    const Case cases[] = {
        {"fr", L::French},
        {"zh-Hant", L::ChineseTraditional},
        {"chinese", L::ChineseSimplified},
        {"traditionalChinese", L::ChineseTraditional},
        {"ARABIC", L::Arabic},
        {"ko", L::Other},
        {"", std::nullopt},
        {"fr;rm -rf", std::nullopt},
        {"-fr", std::nullopt},
        {"zh/../../x", std::nullopt},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseLanguageCode(c.code), c.language) << "'" << c.code << "'";
}

// SDL reads the preferred locales from the environment on this platform.
class SdlLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVars) {
            const char* v = std::getenv(name);
            // Copied before unsetenv, which may invalidate the pointer from getenv. An empty
            // optional marks a variable that was not set, as opposed to one set to an empty text.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        // saved_ was filled in the order of kVars, so the same index belongs to the same variable.
        for (size_t i = 0; i < std::size(kVars); ++i) {
            if (saved_[i]) {
                setenv(kVars[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kVars[i]);
            }
        }
    }
    // All of these are emptied, so the LANG that a test sets is the only one of them in force.
    static constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(SdlLocaleTest, ReadsTheSystemLanguageOnEveryCall) {
    SdlLocale locale;
    setenv("LANG", "zh_TW.UTF-8", 1);
    EXPECT_EQ(locale.Language(), L::ChineseTraditional) << SdlLocale::SystemTag();
    // The same SdlLocale object must notice the change, so the language cannot be kept from the
    // first call.
    setenv("LANG", "de_AT.UTF-8", 1);
    EXPECT_EQ(locale.Language(), L::German) << SdlLocale::SystemTag();
    unsetenv("LANG");
    EXPECT_EQ(locale.Language(), L::Other);
}

TEST_F(SdlLocaleTest, OverrideWinsUntilCleared) {
    testing_support::LogCapture log;
    SdlLocale locale;
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_TRUE(locale.SetOverride("pt-BR"));
    EXPECT_EQ(locale.Language(), L::Portuguese);
    // The space makes the code unacceptable, so it is logged and refused.
    EXPECT_FALSE(locale.SetOverride("p t"));
    EXPECT_EQ(log.Count("Locale: 'p t'"), 1);
    EXPECT_EQ(locale.Language(), L::Portuguese) << "a bad code keeps the previous override";
    locale.ClearOverride();
    // LANG was set throughout, so clearing the override uncovers it again.
    EXPECT_EQ(locale.Language(), L::Japanese);
}

TEST(Locale, CurrentIsReplaceable) {
    Locale& desktop = Locale::Current();
    FakeLocale fake(L::Russian);
    {
        ScopedCurrent<Locale> use(fake);
        EXPECT_EQ(Locale::Current().Language(), L::Russian);
        // Changed through the fake itself and seen through Current, which shows that Current gives
        // the object in use and not a copy.
        fake.Set(L::Chinese);
        EXPECT_EQ(Locale::Current().Language(), L::Chinese);
    }
    EXPECT_EQ(&Locale::Current(), &desktop);
}

}  // namespace
}  // namespace ts
