// The store's contract, checked against every implementation: the file store (also after a
// reopen), SQLite in memory, and the map-backed double the other tests use.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>

#include "platform/storage/MemoryPrefsStore.h"
#include "platform/storage/PrefsStore.h"
#include "platform/storage/SqlitePrefsStore.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace ts {
namespace {

using testing::TempDir;

// One way to make a store, handed to PrefsContract as its parameter, so the same cases run
// unchanged against every implementation listed at the suite's instantiation.
struct Backend {
    // Becomes the last part of the test's name, where gtest allows no spaces or punctuation.
    const char* name;
    // Makes a store; `dir` is a fresh folder. Called again with the same folder to reopen.
    std::function<std::unique_ptr<PrefsStore>(const TempDir& dir)> open;
    // True when a second open() on the same folder must find what the first store wrote. The
    // stores kept in memory start empty each time, so the check after reopening would fail for
    // them.
    bool persists;
};

// gtest finds this by argument-dependent lookup, so it has to stay in Backend's namespace. Without
// it a failing test would show the parameter as raw bytes.
void PrintTo(const Backend& b, std::ostream* os) {
    *os << b.name;
}

class PrefsContract : public ::testing::TestWithParam<Backend> {};

// What all the read calls must give for one key, whatever kind was stored: an int also reads as
// its decimal text, and a text reads as an int or as 0. PrefKind::None stands for an absent key.
struct Expect {
    int asInt;
    std::string asString;
    PrefKind kind;
};

// Writes to make on an empty store, and the one key that is looked at afterwards.
struct Case {
    const char* name;
    std::function<void(PrefsStore&)> steps;
    std::string key;
    Expect expect;
};

// Pasted into a statement instead of bound to it, this key would close the quoted text and drop
// the table.
const std::string kSqlKey = "x'); DROP TABLE entries; --";
// The explicit length carries the NUL into the string; built from the literal alone it would end
// after "a".
const std::string kNulText("a\0b\xC3\xA9\xE6\xBC\xA2", 7);
// Longer than the largest page SQLite allows (65536 bytes), so the file store cannot keep it
// within one page.
const std::string kLong(100000, 'z');

// Where a case writes two keys, the one read back is the one a mix-up would spoil. With k = 1 and
// then "k\0" = 2, a store that cuts keys at the NUL would read 2 for k; likewise "Rate" would read
// 2 if case were ignored.
std::vector<Case> Cases() {
    return {
        {"absent key", [](PrefsStore&) {}, "Missing", {0, "", PrefKind::None}},
        {"int", [](PrefsStore& s) { s.SetInt("CurrentStage", 7); }, "CurrentStage", {7, "7", PrefKind::Int}},
        {"int minimum",
         [](PrefsStore& s) { s.SetInt("k", INT_MIN); },
         "k",
         {INT_MIN, "-2147483648", PrefKind::Int}},
        {"int maximum",
         [](PrefsStore& s) { s.SetInt("k", INT_MAX); },
         "k",
         {INT_MAX, "2147483647", PrefKind::Int}},
        {"zero is still present",
         [](PrefsStore& s) { s.SetInt("Rate", 0); },
         "Rate",
         {0, "0", PrefKind::Int}},
        {"string",
         [](PrefsStore& s) { s.SetString("DailyChallengesJson", "[ {\"time\":\"3-2024\"} ]"); },
         "DailyChallengesJson",
         {0, "[ {\"time\":\"3-2024\"} ]", PrefKind::String}},
        {"string holding an integer reads as it",
         [](PrefsStore& s) { s.SetString("k", " -42 "); },
         "k",
         {-42, " -42 ", PrefKind::String}},
        {"string holding a non-integer reads as 0",
         [](PrefsStore& s) { s.SetString("k", "4.5"); },
         "k",
         {0, "4.5", PrefKind::String}},
        {"empty string is present",
         [](PrefsStore& s) { s.SetString("k", ""); },
         "k",
         {0, "", PrefKind::String}},
        {"overwrite int",
         [](PrefsStore& s) { s.SetInt("k", 1), s.SetInt("k", 2); },
         "k",
         {2, "2", PrefKind::Int}},
        {"string replaces int",
         [](PrefsStore& s) { s.SetInt("k", 5), s.SetString("k", "abc"); },
         "k",
         {0, "abc", PrefKind::String}},
        {"int replaces string",
         [](PrefsStore& s) { s.SetString("k", "abc"), s.SetInt("k", 3); },
         "k",
         {3, "3", PrefKind::Int}},
        {"delete", [](PrefsStore& s) { s.SetInt("k", 1), s.DeleteKey("k"); }, "k", {0, "", PrefKind::None}},
        {"delete of an absent key", [](PrefsStore& s) { s.DeleteKey("k"); }, "k", {0, "", PrefKind::None}},
        {"set after delete",
         [](PrefsStore& s) { s.SetString("k", "x"), s.DeleteKey("k"), s.SetInt("k", 9); },
         "k",
         {9, "9", PrefKind::Int}},
        {"delete leaves other keys",
         [](PrefsStore& s) { s.SetInt("a", 1), s.SetInt("b", 2), s.DeleteKey("a"); },
         "b",
         {2, "2", PrefKind::Int}},
        {"empty key", [](PrefsStore& s) { s.SetInt("", 3); }, "", {3, "3", PrefKind::Int}},
        {"keys are case-sensitive",
         [](PrefsStore& s) { s.SetInt("Rate", 1), s.SetInt("rate", 2); },
         "Rate",
         {1, "1", PrefKind::Int}},
        {"key with an embedded NUL is its own key",
         [](PrefsStore& s) { s.SetInt("k", 1), s.SetInt(std::string("k\0", 2), 2); },
         "k",
         {1, "1", PrefKind::Int}},
        {"key made of SQL is just a key",
         [](PrefsStore& s) { s.SetInt("other", 4), s.SetInt(kSqlKey, 5); },
         kSqlKey,
         {5, "5", PrefKind::Int}},
        {"text with NUL and UTF-8 kept byte for byte",
         [](PrefsStore& s) { s.SetString("k", kNulText); },
         "k",
         {0, kNulText, PrefKind::String}},
        {"long text",
         [](PrefsStore& s) { s.SetString("AchievementData", kLong); },
         "AchievementData",
         {0, kLong, PrefKind::String}},
    };
}

// Uses EXPECT so that one wrong read does not hide the others. HasKey and KindOf matter because
// the values alone cannot tell an empty string from an absent key: both read as 0 and "".
void ExpectReads(PrefsStore& store, const Case& c) {
    EXPECT_EQ(store.GetInt(c.key), c.expect.asInt);
    EXPECT_EQ(store.GetString(c.key), c.expect.asString);
    EXPECT_EQ(store.HasKey(c.key), c.expect.kind != PrefKind::None);
    EXPECT_EQ(store.KindOf(c.key), c.expect.kind);
}

TEST_P(PrefsContract, ReadsBackWhatWasWritten) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the entries of one out of the next. Declared before the
        // store, it also outlives it.
        TempDir dir;
        auto store = GetParam().open(dir);
        ASSERT_TRUE(store);
        c.steps(*store);
        ExpectReads(*store, c);
        if (GetParam().persists) {
            SCOPED_TRACE("after reopening");
            // Closes the old store first. Assigning straight away would open the second one while
            // the first still had the file open, and the test would no longer show what a restart
            // finds.
            store.reset();
            store = GetParam().open(dir);
            ExpectReads(*store, c);
        }
    }
}

// The names given here make tests such as
// Backends/PrefsContract.ReadsBackWhatWasWritten/SqliteFile.
INSTANTIATE_TEST_SUITE_P(Backends, PrefsContract,
                         ::testing::Values(Backend{"SqliteFile",
                                                   [](const TempDir& dir) -> std::unique_ptr<PrefsStore> {
                                                       return SqlitePrefsStore::Open(dir.File("prefs.db"));
                                                   },
                                                   true},
                                           Backend{"SqliteMemory",
                                                   [](const TempDir&) -> std::unique_ptr<PrefsStore> {
                                                       // SQLite's own name for a database held in memory,
                                                       // which is gone once its connection closes.
                                                       return SqlitePrefsStore::Open(":memory:");
                                                   },
                                                   false},
                                           Backend{"Memory",
                                                   [](const TempDir&) -> std::unique_ptr<PrefsStore> {
                                                       return std::make_unique<MemoryPrefsStore>();
                                                   },
                                                   false}),
                         [](const ::testing::TestParamInfo<Backend>& p) {
                             return std::string(p.param.name);
                         });

// The current store is shared by the whole process, so the test puts back at its end whatever it
// found. Its checks are EXPECTs, which let a failing run still reach that last step.
TEST(PrefsCurrent, FallsBackToMemoryAndInstallsTheOpenedStore) {
    testing::LogRecorder log;
    // With null installed, Current() has to supply a store of its own.
    PrefsStore* before = PrefsStore::SetCurrent(nullptr);
    PrefsStore& fallback = PrefsStore::Current();
    fallback.SetInt("early", 1);
    // Asks Current() again instead of using the reference, to show that both calls reach the same
    // fallback and not a new one each time.
    EXPECT_EQ(PrefsStore::Current().GetInt("early"), 1);

    MemoryPrefsStore mine;
    // Gives null although the fallback has been in use: it does not count as an installed store.
    EXPECT_EQ(PrefsStore::SetCurrent(&mine), nullptr);
    EXPECT_EQ(&PrefsStore::Current(), &mine);
    PrefsStore::Current().SetInt("CurrentStage", 3);
    EXPECT_EQ(mine.GetInt("CurrentStage"), 3);

    // Must come before `mine` goes out of scope, or Current() would be left with a dangling store.
    EXPECT_EQ(PrefsStore::SetCurrent(before), &mine);
}

TEST(PrefsSavedFlags, ReadAsTheirNearerValueAndAreLoggedOncePerKey) {
    // A yes/no saved as 0 or 1. A planted or damaged number reads as the nearer of the two, with one
    // warning naming the key however often it is read; an absent key or a text that is no number
    // reads quietly as no.
    struct Saved {
        const char* key;
        // Empty when no int is saved; with savedText null as well, the key stays absent.
        std::optional<int> savedInt;
        const char* savedText;
        bool read;
        // Whether the two reads together leave one warning, or none.
        bool logged;
    };
    const Saved cases[] = {
        {"flag-absent", std::nullopt, nullptr, false, false},
        {"flag-zero", 0, nullptr, false, false},
        {"flag-one", 1, nullptr, true, false},
        {"flag-two", 2, nullptr, true, true},
        {"flag-highest", INT_MAX, nullptr, true, true},
        {"flag-negative", -3, nullptr, false, true},
        {"flag-lowest", INT_MIN, nullptr, false, true},
        {"flag-text", std::nullopt, "yes", false, false},
    };
    for (const Saved& c : cases) {
        SCOPED_TRACE(c.key);
        MemoryPrefsStore prefs;
        if (c.savedInt) prefs.SetInt(c.key, *c.savedInt);
        if (c.savedText) prefs.SetString(c.key, c.savedText);
        // Starts after the value is saved, so only what the reads log is counted.
        testing::LogRecorder log;
        EXPECT_EQ(prefs.GetFlag(c.key), c.read);
        // The repeated read must give the same answer and add no second warning.
        EXPECT_EQ(prefs.GetFlag(c.key), c.read);
        // The quotes around the key make the search match the whole key as the message prints it.
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("\"") + c.key + "\""), c.logged ? 1 : 0)
            << log.All();
    }
}

TEST(PrefsDefaultPath, IsInThePerUserDataFolder) {
    TempDir dir;
    const char* old = getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer hold the old value after setenv.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    // Taken while the variable points at the test folder. The environment is restored before the
    // first check, since a failing ASSERT returns at once and would leave it changed for later
    // tests.
    std::string path = DefaultPrefsPath();
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        // An unset variable is put back as unset, not as an empty one.
        unsetenv("XDG_DATA_HOME");
    }

    // With a start position of 0, rfind can match only at the very beginning, so 0 means that the
    // path starts with the folder.
    ASSERT_EQ(path.rfind(dir.Path().string(), 0), 0u) << path;
    EXPECT_NE(path.find("Twinsight"), std::string::npos) << path;
    EXPECT_EQ(std::filesystem::path(path).filename(), "prefs.db");
    // Nothing in the test creates this folder, so DefaultPrefsPath has to.
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path).parent_path()));
}

}  // namespace
}  // namespace ts
