// The localisation table: the language chosen from the device, the missing-key line, the text rule,
// loading once, broken resources, and the table the game ships.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/host/FakeLocale.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/log/Log.h"
#include "platform/render/Script.h"
#include "services/Language.h"
#include "services/LanguageKey.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Each language's text of "Hello" names its code, so a lookup shows which language was chosen.
const char* kHelloTable = R"([
  { "key": "Hello", "chinese": "hello chinese", "english": "hello english",
    "traditionalChinese": "hello traditionalChinese", "japanese": "hello japanese",
    "portuguese": "hello portuguese", "spanish": "hello spanish", "russian": "hello russian",
    "french": "hello french", "arabic": "hello arabic", "german": "hello german" },
  { "key": " Spaced", "english": "with a space" },
  { "german": "Hallo", "english": "Hi", "key": "NoFrench" }
])";

// Gives a test its own data folder, asset store, fake device language and log, because Language,
// DataFolder, AssetBundles and the log sinks are shared by the whole process. The constructor
// saves what it replaces and the destructor puts it back, so one test's table cannot answer
// another's lookup.
class LanguageTest : public ::testing::Test {
protected:
    // locale is declared before useLocale_, and registry_ before assets_, so both exist before the
    // members that are handed them and outlive them.
    LanguageTest() : assets_(registry_), useLocale_(locale) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests run side by side out of each other's
        // folder; remove_all clears what an earlier run with the same id may have left.
        dir_ = fs::temp_directory_path() /
               ("ts-language-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        previousData_ = DataFolder();
        SetDataFolder(dir_.string());
        previousAssets_ = AssetBundles::Current();
        AssetBundles::SetCurrent(&assets_);
        // A table loaded by an earlier test would stay in memory, and this test's resource would
        // not be read.
        Language::Reset();
        SetLogToStderr(false);
        // The sink captures this, so the destructor has to remove it before logs is gone.
        // emplace_back copies the text, since the view need not outlive the call.
        sink_ = AddLogSink([this](LogLevel level, std::string_view m) { logs.emplace_back(level, m); });
    }
    ~LanguageTest() override {
        RemoveLogSink(sink_);
        SetLogToStderr(true);
        Language::Reset();
        AssetBundles::SetCurrent(previousAssets_);
        SetDataFolder(previousData_);
        // With an error code, remove_all reports a failed delete instead of throwing; a throw out
        // of a destructor would end the test program.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path ResourceFile() const { return dir_ / "Resources/Configs/Json/language.json"; }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is written out before the next lookup reads it.
    void WriteResource(const std::string& text) {
        fs::create_directories(ResourceFile().parent_path());
        std::ofstream(ResourceFile(), std::ios::binary | std::ios::trunc) << text;
    }

    std::string Text(std::string_view key) { return Language::GetNativeLanguage(key); }
    // Matches part of a line at whatever level; a test that cares about the level compares logs
    // itself.
    bool Logged(std::string_view part) const {
        for (const auto& [level, line] : logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    FakeLocale locale;
    std::vector<std::pair<LogLevel, std::string>> logs;

private:
    ComponentRegistry registry_;
    AssetBundles assets_;
    ScopedCurrent<Locale> useLocale_;
    AssetBundles* previousAssets_ = nullptr;
    fs::path dir_;
    std::string previousData_;
    int sink_ = 0;
};

TEST_F(LanguageTest, ChoosesTheTextsOfTheDeviceLanguageAtEveryLookup) {
    WriteResource(kHelloTable);
    struct Case {
        DeviceLanguage device;
        const char* text;
    };
    // The tag rows cover both separators, '-' and '_'. Korean and Italian have no column in the
    // table and fall back to English; Chinese is told apart by script (Hant) or region (SG), and a
    // bare "zh" counts as simplified.
    const std::vector<Case> cases = {
        {DeviceLanguage::ChineseSimplified, "hello chinese"},
        {DeviceLanguage::Chinese, "hello chinese"},  // neither script nor region given
        {DeviceLanguage::ChineseTraditional, "hello traditionalChinese"},
        {DeviceLanguage::English, "hello english"},
        {DeviceLanguage::Japanese, "hello japanese"},
        {DeviceLanguage::Portuguese, "hello portuguese"},
        {DeviceLanguage::Spanish, "hello spanish"},
        {DeviceLanguage::Russian, "hello russian"},
        {DeviceLanguage::French, "hello french"},
        {DeviceLanguage::Arabic, "hello arabic"},
        {DeviceLanguage::German, "hello german"},
        {DeviceLanguage::Other, "hello english"},
        {LanguageFromTag("ko-KR"), "hello english"},
        {LanguageFromTag("it_IT"), "hello english"},
        {LanguageFromTag("zh-Hant-HK"), "hello traditionalChinese"},
        {LanguageFromTag("zh_SG"), "hello chinese"},
        {LanguageFromTag("zh"), "hello chinese"},
    };
    // One table, many lookups: the language is read afresh each time, never cached.
    for (const Case& c : cases) {
        locale.Set(c.device);
        EXPECT_EQ(Text("Hello"), c.text) << DeviceLanguageName(c.device);
    }
    // 17 cases give exactly 17 reads: a lookup asks the locale once, and loading the table during
    // the first lookup does not ask it at all.
    EXPECT_EQ(locale.Reads(), static_cast<int>(cases.size()));
    EXPECT_TRUE(logs.empty());
}

TEST_F(LanguageTest, LoadsOnceIntoTenMapsWithTheSameKeys) {
    WriteResource(kHelloTable);
    EXPECT_EQ(Text("Hello"), "hello english");

    ASSERT_EQ(Language::language.size(), Language::kCodes.size());
    // The ten maps must hold the same three keys although " Spaced" has only an English text. This
    // is what lets a lookup tell an absent field (key present, text empty) from a missing key.
    for (std::string_view code : Language::kCodes) {
        ASSERT_TRUE(Language::language.contains(code)) << code;
        std::set<std::string> keys;
        for (const auto& [key, text] : Language::language.find(code)->second) keys.insert(key);
        EXPECT_EQ(keys, (std::set<std::string>{"Hello", " Spaced", "NoFrench"})) << code;
    }

    // Later lookups use the table in memory: a changed or removed resource makes no difference.
    WriteResource(R"([{ "key": "Hello", "english": "changed" }])");
    // The file now says "changed", so the old text can only come from memory; after the removal
    // below, a second read would fail and log.
    EXPECT_EQ(Text("Hello"), "hello english");
    fs::remove(ResourceFile());
    EXPECT_EQ(Text("Hello"), "hello english");
    EXPECT_TRUE(logs.empty());
}

TEST_F(LanguageTest, MissingKeyGivesEmptyTextAndOneLinePerLookup) {
    WriteResource(kHelloTable);
    EXPECT_EQ(Text("Nope"), "");
    EXPECT_EQ(Text("Nope"), "");
    // Spaces are part of a key.
    EXPECT_EQ(Text("Hello "), "");
    EXPECT_EQ(Text("Spaced"), "");
    EXPECT_EQ(Text(" Spaced"), "with a space");

    // Five lookups leave four lines: the repeated "Nope" is logged both times, and the " Spaced"
    // that is found adds none.
    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Error, "没有这个key：Nope"},
        {LogLevel::Error, "没有这个key：Nope"},
        {LogLevel::Error, "没有这个key：Hello "},
        {LogLevel::Error, "没有这个key：Spaced"},
    };
    EXPECT_EQ(logs, expected);
    // A failed lookup must not add its key to the map, as operator[] would; otherwise the second
    // "Nope" would be found and stay silent.
    EXPECT_EQ(Language::language.find("english")->second.size(), 3u);
}

// The "NoFrench" entry has its key as the last field, so it also shows that the order of fields
// does not matter. French and Japanese give the empty text rather than falling back to the English
// "Hi".
TEST_F(LanguageTest, AnAbsentLanguageFieldGivesTheEmptyTextForThatLanguageOnly) {
    WriteResource(kHelloTable);
    const std::vector<std::pair<DeviceLanguage, std::string>> cases = {
        {DeviceLanguage::German, "Hallo"},
        {DeviceLanguage::English, "Hi"},
        {DeviceLanguage::French, ""},
        {DeviceLanguage::Japanese, ""},
    };
    for (const auto& [device, text] : cases) {
        locale.Set(device);
        EXPECT_EQ(Text("NoFrench"), text) << DeviceLanguageName(device);
    }
    EXPECT_TRUE(logs.empty()) << "an absent field is not a missing key";
}

// A text is the value as JSON writes it, escapes kept, with the quote characters at both ends
// stripped. All quotes in a row go, so "ends in a quote\"" loses its last two and keeps the
// backslash, while "\"starts with one" loses only the first, because a backslash follows it.
// Unicode escapes come out as UTF-8 characters, and the number 42 has no quotes to lose.
TEST_F(LanguageTest, TextsAreTheEscapedWrittenFormWithOuterQuotesStripped) {
    struct Case {
        const char* json;  // the value as written in the resource
        const char* text;
    };
    const std::vector<Case> cases = {
        {R"("plain")", "plain"},
        {R"("two\nlines")", R"(two\nlines)"},
        {R"("a\ttab")", R"(a\ttab)"},
        {R"("\b\f\r")", R"(\b\f\r)"},
        {R"("back\\slash")", R"(back\\slash)"},
        {R"("say \"hi\" now")", R"(say \"hi\" now)"},
        {R"("ends in a quote\"")", R"(ends in a quote\)"},
        {R"("\"starts with one")", R"(\"starts with one)"},
        {R"("\"\"twice\"\"")", R"(\"\"twice\"\)"},
        {R"("caf\u00e9 \u4f60\u597d")", "café 你好"},
        {R"("Stufe {0}")", "Stufe {0}"},
        {R"(42)", "42"},
    };
    std::string table = "[";
    // Case i becomes the entry "k0", "k1" and so on up to "k11". Each one ends in a comma, which
    // is valid only because the "tab\tkey" entry after the loop closes the array.
    for (size_t i = 0; i < cases.size(); ++i) {
        table += R"({ "key": "k)" + std::to_string(i) + R"(", "english": )" + cases[i].json + " },";
    }
    table += R"({ "key": "tab\tkey", "english": "found" }])";
    WriteResource(table);

    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(Text("k" + std::to_string(i)), cases[i].text) << cases[i].json;
    }
    // Keys follow the same rule.
    EXPECT_EQ(Text(R"(tab\tkey)"), "found");
    EXPECT_TRUE(logs.empty());
}

// An unreadable table is read once and logged once, however many texts are looked up after it;
// start-up reports it as a broken install.
TEST_F(LanguageTest, UnreadableResourceIsTriedOnceAndLoggedOnce) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        const char* logged;
    };
    // A null content means no file at all, while "" makes an empty one; the two are logged
    // differently. A file of blanks counts as empty, and valid JSON still fails when it is not an
    // array or the array holds no entry.
    const std::vector<Case> cases = {
        {"missing", nullptr, "text resource not found"},
        {"empty", "", "Resources/Configs/Json/language is missing or empty"},
        {"blank", " \n ", "Resources/Configs/Json/language is missing or empty"},
        {"cut off", R"([{ "key": "Hello", "english": )", "JSON: cannot read the language table"},
        {"an object", R"({ "key": "Hello", "english": "hi" })", "holds object, not an array of entries"},
        {"null", "null", "holds no array of entries"},
        {"no entries", "[]", "holds no entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Language::Reset();
        logs.clear();
        // The previous case ends with a good table on disk, and a case with null content would
        // otherwise read it. Removing a file that is not there is no error, which covers the first
        // pass.
        fs::remove(ResourceFile());
        if (c.content) WriteResource(c.content);

        EXPECT_FALSE(Language::Load());
        EXPECT_NE(Language::LoadProblem().find("the language table"), std::string::npos)
            << Language::LoadProblem();
        // Counted after Load, so the lookups below must add nothing: neither a second attempt at
        // the table nor a missing-key line per lookup.
        const size_t linesAfterLoad = logs.size();
        EXPECT_TRUE(Logged(c.logged)) << logs.size() << " lines";
        for (int i = 0; i < 100; ++i) EXPECT_EQ(Text("Hello"), "");
        // This variant gives the key itself when there is no text, so a screen still has something
        // to show.
        EXPECT_EQ(Language::GetNativeLanguageOrText("Hello"), "Hello");
        EXPECT_EQ(logs.size(), linesAfterLoad) << "a lookup read or logged the table again";
        EXPECT_TRUE(Language::language.empty());

        // Put right, it is read again only after a reset (the next run).
        WriteResource(kHelloTable);
        // The failure is remembered: the good file just written is ignored until Reset clears that
        // state along with the table.
        EXPECT_EQ(Text("Hello"), "");
        Language::Reset();
        EXPECT_EQ(Text("Hello"), "hello english");
        EXPECT_TRUE(Language::LoadProblem().empty());
    }
}

// The resource is in place, so the asset store is the one thing lacking. The fixture's destructor
// restores the previous store, whatever the test sets here.
TEST_F(LanguageTest, WithoutAnAssetStoreEveryTextIsEmpty) {
    WriteResource(kHelloTable);
    AssetBundles::SetCurrent(nullptr);
    EXPECT_EQ(Text("Hello"), "");
    EXPECT_TRUE(Logged("no asset store"));
    EXPECT_FALSE(Language::Load());
    EXPECT_TRUE(Language::language.empty());
}

TEST_F(LanguageTest, BadEntriesAreSkippedWithALineAndTheRestLoads) {
    WriteResource(R"([
      { "key": "First", "english": "one" },
      5,
      [ "key", "Array" ],
      { "key": "First", "english": "again" },
      { "key": "Second", "english": "two" }
    ])");
    EXPECT_EQ(Text("First"), "one");
    EXPECT_EQ(Text("Second"), "two");
    // Entries are numbered from 0 and skipped ones keep their number: "First" is 0, the 5 is 1,
    // the array is 2 and the repeated "First" is 3.
    EXPECT_TRUE(Logged("entry 1 is number, not an object; skipped"));
    EXPECT_TRUE(Logged("entry 2 is array, not an object; skipped"));
    EXPECT_TRUE(Logged("key \"First\" appears again in entry 3; the first one is kept"));
    // Two keys even in German, which no entry has a text for: the skipped and repeated entries
    // left nothing behind.
    EXPECT_EQ(Language::language.find("german")->second.size(), 2u);
}

// --- the shipped table --------------------------------------------------------------------------

bool HasScript(std::string_view text, std::initializer_list<Script> scripts) {
    std::vector<CodePoint> cps;
    DecodeUtf8(text, cps);
    for (const CodePoint& cp : cps) {
        for (Script s : scripts)
            if (ScriptOf(cp.value) == s) return true;
    }
    return false;
}

// A few characters that exist only in one of the two Chinese scripts, each with its counterpart at
// the same position: 这/這, 们/們, 时/時, ...
const std::u32string kSimplifiedOnly =
    U"这们时间设关开会来过对点数图记忆乐动钮击续戏战从锁视频奖纪评广谢让暂进离确获当欢帮观畅块后两张顺尽现组"
    U"遗";
const std::u32string kTraditionalOnly =
    U"這們時間設關開會來過對點數圖記憶樂動鈕擊續戲戰從鎖視頻獎紀評廣謝讓暫進離確獲當歡幫觀暢塊後兩張順盡現組"
    U"遺";

// Compares whole code points, not bytes: the characters take several bytes in UTF-8, and a byte
// search could match parts of two neighbours.
bool HasAnyOf(std::string_view text, const std::u32string& chars) {
    std::vector<CodePoint> cps;
    DecodeUtf8(text, cps);
    for (const CodePoint& cp : cps)
        if (chars.find(cp.value) != std::u32string::npos) return true;
    return false;
}

TEST_F(LanguageTest, ShippedTableHoldsEveryKeyInEveryLanguage) {
    // TS_SOURCE_DIR is joined to the literal by the compiler, so the build has to define it as a
    // quoted string. The constructor's Reset makes the load below read from this folder.
    SetDataFolder(TS_SOURCE_DIR "/content");
    Language::LoadAllLanguage();
    ASSERT_EQ(Language::language.size(), Language::kCodes.size());
    // The message is evaluated only when the check fails, that is when logs has a first line to
    // show.
    EXPECT_TRUE(logs.empty()) << logs.front().second;

    // A set drops duplicates, so equal sizes prove that no key is listed twice in kAll.
    const std::set<std::string_view> keys(LanguageKey::kAll.begin(), LanguageKey::kAll.end());
    ASSERT_EQ(keys.size(), LanguageKey::kAll.size()) << "a key is listed twice";
    for (std::string_view code : Language::kCodes) {
        SCOPED_TRACE(code);
        const Language::Texts& texts = Language::language.find(code)->second;
        std::set<std::string_view> shipped;
        for (const auto& [key, text] : texts) shipped.insert(key);
        // Equal sets catch both directions: a key the code knows but the resource lacks, and an
        // entry in the resource that has no LanguageKey.
        EXPECT_EQ(shipped, keys) << "the resource and LanguageKey differ";

        for (const auto& [key, text] : texts) {
            SCOPED_TRACE(key);
            EXPECT_FALSE(text.empty());
            // The text rule shows a line break or tab as a backslash and a letter.
            EXPECT_EQ(text.find('\\'), std::string::npos) << text;
            EXPECT_EQ(text.find_first_of("\n\r\t"), std::string::npos) << text;
            // These three texts have a number or the like put into them, so they need {0}; in the
            // others a brace would reach the screen as it stands.
            const bool formatted = key == LanguageKey::Level || key == LanguageKey::Game_AddTime ||
                                   key == LanguageKey::Ad_SkipIn;
            if (formatted) {
                EXPECT_NE(text.find("{0}"), std::string::npos) << text;
                // Looks for another brace after the first {0}: in "Stufe {0}" the placeholder is
                // at 6, and the search from 7 on must find none.
                EXPECT_EQ(text.find('{', text.find("{0}") + 1), std::string::npos) << text;
            } else {
                EXPECT_EQ(text.find('{'), std::string::npos) << "a placeholder nobody fills: " << text;
            }
        }
    }
}

TEST_F(LanguageTest, ShippedTextsAreWrittenInTheirOwnScript) {
    SetDataFolder(TS_SOURCE_DIR "/content");
    Language::LoadAllLanguage();
    ASSERT_EQ(Language::language.size(), Language::kCodes.size());
    const std::initializer_list<Script> foreign = {Script::Han, Script::Kana, Script::Arabic,
                                                   Script::Cyrillic};

    // Chinese is checked against the characters of the other script, since both count as Han. A
    // Japanese text may be all Han or all Kana, so either will do. Arabic must hold no Latin
    // letter, and the languages left to the last branch must hold Latin and none of the foreign
    // scripts.
    for (const auto& [code, texts] : Language::language) {
        for (const auto& [key, text] : texts) {
            SCOPED_TRACE(code + " " + key + ": " + text);
            if (code == "chinese") {
                EXPECT_TRUE(HasScript(text, {Script::Han}));
                EXPECT_FALSE(HasAnyOf(text, kTraditionalOnly)) << "a traditional form in simplified Chinese";
            } else if (code == "traditionalChinese") {
                EXPECT_TRUE(HasScript(text, {Script::Han}));
                EXPECT_FALSE(HasAnyOf(text, kSimplifiedOnly)) << "a simplified form in traditional Chinese";
            } else if (code == "japanese") {
                EXPECT_TRUE(HasScript(text, {Script::Han, Script::Kana}));
            } else if (code == "russian") {
                EXPECT_TRUE(HasScript(text, {Script::Cyrillic}));
            } else if (code == "arabic") {
                EXPECT_TRUE(HasScript(text, {Script::Arabic}));
                EXPECT_FALSE(HasScript(text, {Script::Latin}));
            } else {
                EXPECT_TRUE(HasScript(text, {Script::Latin}));
                EXPECT_FALSE(HasScript(text, foreign));
            }
        }
    }
}

}  // namespace
}  // namespace ts
