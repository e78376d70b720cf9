// The file store's promises beyond the contract: commits are visible at once, a bad file is moved
// aside and replaced, an unusable folder falls back to memory, and a failed write is not lost.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <random>
#include <regex>

#include "platform/storage/MemoryPrefsStore.h"
#include "platform/storage/PrefsStore.h"
#include "platform/storage/SqlitePrefsStore.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace ts {
namespace {

namespace fs = std::filesystem;
using testing::LogRecorder;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// A second connection, as another process would have.
class Raw {
public:
    // sqlite3_open creates a missing file, which is how some of the bad files below come into
    // being.
    explicit Raw(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &_db), SQLITE_OK); }
    ~Raw() { sqlite3_close(_db); }
    // Takes several statements separated by semicolons in one call. SQLite allocates the error
    // text, so it is freed here; freeing null does nothing.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
    }
    // The first column of the first row as text, so numbers compare as "12" or "0". The markers in
    // angle brackets keep a failed query and an empty result apart from each other and from real
    // values.
    std::string Text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out = "<error>";
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            out = sqlite3_step(stmt) == SQLITE_ROW
                      ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                      : "<no row>";
        }
        // Only after the text was copied into `out`: the column's pointer dies with the statement.
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* _db = nullptr;
};

// Local time as, for example, 20260102-030405. With fixed widths and the largest unit first,
// comparing two stamps as text compares them in time, which the check on the moved file's name
// relies on.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A store file with a few hundred entries, closed so that everything sits in the main file.
void MakeFilledStore(const std::string& path) {
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store);
    // The value follows from the index: key1 holds 200 times 'b', which the test of bad files
    // looks for after a recovery. Together the values take 60000 bytes, so the table spans many
    // pages.
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

TEST(SqlitePrefsStore, CommitsBeforeReturningInWalMode) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store);
    // Opened while the store is still open, so it sees only what has been committed, not what the
    // store merely holds in its own connection.
    Raw other(path);
    EXPECT_EQ(other.Text("PRAGMA journal_mode"), "wal");

    store->SetInt("CurrentStage", 12);
    // Asked right after SetInt returns, with no close or flush between, so the commit must have
    // happened inside the call.
    EXPECT_EQ(other.Text("SELECT int_value FROM entries WHERE key = 'CurrentStage'"), "12");
    store->SetString("AchievementData", "[ ]");
    EXPECT_EQ(other.Text("SELECT text_value FROM entries WHERE key = 'AchievementData'"), "[ ]");
    store->DeleteKey("CurrentStage");
    // Counts the rows, so a deleted entry gives a plain "0".
    EXPECT_EQ(other.Text("SELECT count(*) FROM entries WHERE key = 'CurrentStage'"), "0");
}

// One kind of unusable file. `make` has to close every connection it opens, because the test reads
// the file's bytes next and expects to find them unchanged under the new name.
struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;  // part of the logged explanation
};

std::vector<BadFile> BadFiles() {
    return {
        {"garbage bytes, with a garbage journal beside them",
         [](const std::string& path) {
             // The fixed seed gives the same garbage on every run.
             std::mt19937 rng(7);
             std::string bytes(4096, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             WriteFile(path, bytes);
             // SQLite looks for a database's journal under the same name with "-wal" added, so
             // this one would be taken as belonging to the file.
             WriteFile(path + "-wal", bytes.substr(0, 1000));
         },
         "cannot be read as a database"},
        {"short text file", [](const std::string& path) { WriteFile(path, "not a database\n"); },
         "cannot be read as a database"},
        {"truncated database",
         [](const std::string& path) {
             MakeFilledStore(path);
             // Keeps the header, which still describes the longer file. A file of 81920 bytes
             // would be cut to 32768; multiplying first matters, as 2 / 5 alone is 0 in integers.
             fs::resize_file(path, fs::file_size(path) * 2 / 5);
         },
         "database"},
        {"fails the integrity check",
         [](const std::string& path) {
             MakeFilledStore(path);
             {
                 // The inner block closes this connection before the file is read. As the last one
                 // open, it moves the journal's content into the main file, where the marker is
                 // then found.
                 Raw raw(path);
                 raw.Exec(
                     "CREATE TABLE t(x TEXT); CREATE INDEX ti ON t(x); INSERT INTO t VALUES ('marker-AAAA')");
             }
             // Change the indexed copy only: every page stays well-formed, table and index disagree.
             std::string bytes = ReadFile(path);
             // The marker is in the file twice, once in the table's row and once in the index
             // entry. rfind takes the last copy, and the checks below make sure that there is one
             // and that another lies before it.
             size_t at = bytes.rfind("marker-AAAA");
             ASSERT_NE(at, std::string::npos);
             ASSERT_NE(bytes.find("marker-AAAA"), at);
             // Both texts are 11 bytes long, so nothing else in the page shifts and its offsets
             // stay valid.
             bytes.replace(at, 11, "marker-BBBB");
             WriteFile(path, bytes);
         },
         "failed its integrity check"},
        {"a header SQLite cannot use",
         [](const std::string& path) {
             MakeFilledStore(path);
             std::string bytes = ReadFile(path);
             // The number takes the four bytes from offset 44, highest first, so this last byte
             // alone turns it into 9.
             bytes[47] = 9;  // schema format number beyond any SQLite's
             WriteFile(path, bytes);
         },
         "unsupported file format"},
        {"another program's database",
         [](const std::string& path) { Raw(path).Exec("CREATE TABLE scores(name TEXT, points INTEGER)"); },
         "another program"},
        {"a newer schema",
         [](const std::string& path) {
             MakeFilledStore(path);
             // The temporary connection closes at the end of the statement, so the new version is
             // in the main file when `make` returns.
             Raw(path).Exec("PRAGMA user_version = 2");
         },
         "schema version 2"},
        {"entries table of another shape",
         [](const std::string& path) {
             // The id and version are set so that the complaint is about the table. Its columns
             // lack the int_value and text_value that the store's own table has.
             Raw(path).Exec(
                 "CREATE TABLE entries(key TEXT, value BLOB); PRAGMA application_id = 1417106292; "
                 "PRAGMA user_version = 1");
         },
         "expected shape"},
        {"a folder in the way",
         [](const std::string& path) {
             fs::create_directory(path);
             // Gives the folder some content, so the test can tell that it was moved whole and not
             // emptied or made anew.
             WriteFile(path + "/inside.txt", "keep me");
         },
         "is a folder"},
    };
}

TEST(SqlitePrefsStore, BadFileIsMovedAsideAndReplaced) {
    // regex_match needs the whole name to fit, so a journal moved along as "...-wal" is not
    // counted as a second moved file.
    const std::regex movedName(R"(prefs\.db\.corrupt-(\d{8}-\d{6}))");
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        TempDir dir;
        std::string path = dir.File("prefs.db");
        bad.make(path);
        bool wasFolder = fs::is_directory(path);
        // Read before Open, which puts a new database at this path. A folder has no bytes to
        // compare; its inner file is checked instead.
        std::string original = wasFolder ? "" : ReadFile(path);
        std::string journal = fs::exists(path + "-wal") ? ReadFile(path + "-wal") : "";

        LogRecorder log;
        // Taken just before and just after Open, the two stamps enclose the moment of the move.
        // The bounds are inclusive because all three often fall in the same second.
        std::string before = Stamp();
        auto store = SqlitePrefsStore::Open(path);
        std::string after = Stamp();
        ASSERT_TRUE(store) << log.All();

        // Exactly one file moved aside, named after the moment it happened.
        std::vector<std::string> moved;
        std::smatch match;
        for (const std::string& name : dir.Names()) {
            if (std::regex_match(name, match, movedName)) {
                moved.push_back(name);
                EXPECT_GE(match[1].str(), before);
                EXPECT_LE(match[1].str(), after);
            }
        }
        // Has to stop the test here, as moved[0] is used next.
        ASSERT_EQ(moved.size(), 1u) << log.All();
        std::string movedPath = dir.File(moved[0]);
        if (wasFolder) {
            EXPECT_EQ(ReadFile(movedPath + "/inside.txt"), "keep me");
        } else {
            EXPECT_EQ(ReadFile(movedPath), original);
        }
        // Applies when a journal lay beside the bad file. It must follow under the matching new
        // name: left behind, it would sit beside the fresh database as if it were its own.
        if (!journal.empty()) {
            EXPECT_EQ(ReadFile(movedPath + "-wal"), journal);
        }

        // One error line that says what was wrong and where both files are.
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << log.All();
        EXPECT_TRUE(log.HasError(path)) << log.All();
        EXPECT_TRUE(log.HasError(movedPath)) << log.All();
        EXPECT_TRUE(log.HasError(bad.reason)) << log.All();

        // The fresh database works and is sound on the next start.
        // What a damaged file of ours still holds is carried over, and carried over unchanged.
        if (store->HasKey("key1")) {
            EXPECT_EQ(store->GetString("key1"), std::string(200, 'b'));
        }
        store->SetInt("CurrentStage", 2);
        store.reset();
        store = SqlitePrefsStore::Open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("CurrentStage"), 2);
        // Still the one line from the first Open: the reopened file gave no new complaint.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.All();
    }
}

// Two moves this close together usually get the same time stamp, so a name made from the stamp
// alone would be taken already. Neither file may overwrite the other.
TEST(SqlitePrefsStore, SecondBadFileInTheSameSecondKeepsTheFirst) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    LogRecorder log;
    WriteFile(path, "first bad file");
    // The returned store is a temporary and closes with this statement, before the path is
    // overwritten below.
    ASSERT_TRUE(SqlitePrefsStore::Open(path));
    WriteFile(path, "second bad file");
    ASSERT_TRUE(SqlitePrefsStore::Open(path));

    std::vector<std::string> contents;
    for (const std::string& name : dir.Names()) {
        // Leaves out journal and shared-memory files that were moved along, so only the two
        // databases are compared.
        if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            contents.push_back(ReadFile(dir.File(name)));
        }
    }
    // Sorted by content, since the order of the names says nothing certain about which file came
    // first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
}

// SQLite itself treats an empty file as a new database, so there is nothing to rescue and no
// reason to move it or log an error.
TEST(SqlitePrefsStore, ZeroLengthFileIsTakenAsANewDatabase) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    WriteFile(path, "");
    LogRecorder log;
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.All();
    store->SetInt("Rate", 1);
    EXPECT_EQ(store->GetInt("Rate"), 1);
    for (const std::string& name : dir.Names()) EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
}

// A header whose write version is beyond what SQLite writes: no SQLite will ever write this file,
// so its entries move into a fresh one. (A file that is only write-protected for now stays where it
// is: the storage fault tests hold that.)
TEST(SqlitePrefsStore, HeaderThatForbidsWritingIsCopiedIntoAFreshOne) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    {
        auto store = SqlitePrefsStore::Open(path);
        store->SetInt("CurrentStage", 31);
        store->SetString("AchievementData", "[ ]");
    }
    std::string bytes = ReadFile(path);
    bytes[18] = 3;  // file format write version
    WriteFile(path, bytes);
    LogRecorder log;
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("CurrentStage"), 31);
    EXPECT_EQ(store->GetString("AchievementData"), "[ ]");
    store->SetInt("Rate", 1);
    EXPECT_EQ(store->UnsavedCount(), 0u);
    EXPECT_TRUE(log.HasError("read-only")) << log.All();
    EXPECT_TRUE(log.HasError(".corrupt-")) << log.All();
    store.reset();
    EXPECT_EQ(SqlitePrefsStore::Open(path)->GetInt("Rate"), 1);
}

TEST(SqlitePrefsStore, UnusableFolderFallsBackToMemory) {
    struct Folder {
        const char* name;
        std::function<std::string(const TempDir&)> prepare;  // gives the path to open; empty to skip
    };
    const std::vector<Folder> folders = {
        {"folder path runs through a file",
         [](const TempDir& dir) {
             // A plain file stands where the path needs a folder, so the folder can be neither
             // opened nor created.
             WriteFile(dir.File("plain-file"), "x");
             return dir.File("plain-file/prefs.db");
         }},
        {"read-only folder",
         [](const TempDir& dir) -> std::string {
             if (geteuid() == 0) return {};  // root writes anywhere
             fs::create_directory(dir.File("locked"));
             // Without the write permission the folder can be entered and listed, but no file can
             // be made in it.
             fs::permissions(dir.File("locked"), fs::perms::owner_read | fs::perms::owner_exec);
             return dir.File("locked/prefs.db");
         }},
    };
    for (const Folder& folder : folders) {
        SCOPED_TRACE(folder.name);
        TempDir dir;
        std::string path = folder.prepare(dir);
        if (path.empty()) continue;
        LogRecorder log;
        // Goes through OpenPrefsStore, the function that chooses between the file store and the
        // one in memory.
        auto store = OpenPrefsStore(path);
        ASSERT_TRUE(store);
        // The cast gives null for a store of another type, so this proves that the fallback was
        // chosen.
        EXPECT_NE(dynamic_cast<MemoryPrefsStore*>(store.get()), nullptr);
        EXPECT_TRUE(log.HasError(path)) << log.All();
        EXPECT_TRUE(log.HasError("memory")) << log.All();
        store->SetInt("CurrentStage", 4);
        EXPECT_EQ(store->GetInt("CurrentStage"), 4);
    }
}

TEST(SqlitePrefsStore, MissingFolderIsCreated) {
    TempDir dir;
    std::string path = dir.File("a/b/prefs.db");
    auto store = OpenPrefsStore(path);
    // The type is checked because a fallback in memory would also give a working store, and hide
    // that the folders were not made.
    EXPECT_NE(dynamic_cast<SqlitePrefsStore*>(store.get()), nullptr);
    EXPECT_TRUE(fs::exists(path));
}

// Follows changes that cannot be committed: they stay readable, count as unsaved, and reach the
// file together with the next write that succeeds.
TEST(SqlitePrefsStore, WriteThatCannotCommitIsKeptAndSavedLater) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store);
    // Committed before the lock is taken, so that the later delete has a saved entry to hide.
    store->SetInt("gone", 1);

    LogRecorder log;
    {
        // Another copy of the game holds the write lock for the whole time.
        Raw other(path);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would take it only at the first
        // write, and the store's changes would go through.
        other.Exec("BEGIN IMMEDIATE");
        store->SetInt("CurrentStage", 5);
        store->DeleteKey("gone");
        // One for the new CurrentStage and one for the delete, which has to be remembered just
        // like a value.
        EXPECT_EQ(store->UnsavedCount(), 2u);
        // The file has no CurrentStage yet and still holds "gone", so both answers must come from
        // the kept changes.
        EXPECT_EQ(store->GetInt("CurrentStage"), 5);
        EXPECT_FALSE(store->HasKey("gone"));
        EXPECT_TRUE(log.HasError("CurrentStage")) << log.All();
        // Ends the lock; the transaction itself changed nothing.
        other.Exec("COMMIT");
    }
    // This write takes the two kept changes along, so the count drops to 0 and not to 2.
    store->SetInt("Rate", 1);
    EXPECT_EQ(store->UnsavedCount(), 0u);

    // A new store knows nothing of the old one's memory, so what it reads now comes from the file.
    store.reset();
    store = SqlitePrefsStore::Open(path);
    EXPECT_EQ(store->GetInt("CurrentStage"), 5);
    EXPECT_EQ(store->GetInt("Rate"), 1);
    EXPECT_FALSE(store->HasKey("gone"));
}

// A saved number beyond an int (a hand-edited or damaged file, or a script's text) reads as the
// nearest int, logged once per key, so a planted best of five billion stays a best that a lower
// score cannot replace. Planted as an int row and as text; the memory store reads text alike.
TEST(SqlitePrefsStore, NumberBeyondAnIntReadsAsTheNearestOne) {
    struct Case {
        const char* key;
        const char* saved;  // SQL literal: a number makes an int row, a quoted one a text row
        int read;
        int best;          // read as a best score, 0 .. 999999
        const char* line;  // what its one warning says; null: none
    };
    const Case cases[] = {
        {"MINIGAME_WIDE_SCORE", "5000000000", INT_MAX, 999999, "holds 5000000000, beyond an int"},
        {"MINIGAME_NEGATIVE_SCORE", "-5000000000", INT_MIN, 0, "holds -5000000000, beyond an int"},
        {"MINIGAME_EDGE_SCORE", "2147483648", INT_MAX, 999999, "holds 2147483648, beyond an int"},
        {"MINIGAME_FITS_SCORE", "2147483647", INT_MAX, 999999, "holds 2147483647, outside 0 to 999999"},
        {"MINIGAME_TEXT_SCORE", "'5000000000'", INT_MAX, 999999, "holds 5000000000, beyond an int"},
        {"MINIGAME_PADDED_SCORE", "' +99999999999999999999999 '", INT_MAX, 999999,
         "holds 99999999999999999999999, beyond an int"},
        {"MINIGAME_LOWEST_SCORE", "'-2147483648'", INT_MIN, 0, "holds -2147483648, outside 0 to 999999"},
        {"MINIGAME_WORD_SCORE", "'5000000000x'", 0, 0, nullptr},
    };
    TempDir dir;
    std::string path = dir.File("prefs.db");
    SqlitePrefsStore::Open(path).reset();
    MemoryPrefsStore memory;
    {
        Raw raw(path);
        for (const Case& c : cases) {
            bool text = c.saved[0] == '\'';
            raw.Exec("INSERT INTO entries (key, kind, int_value, text_value) VALUES ('" + std::string(c.key) +
                     "', " + (text ? "2, NULL, " : "1, ") + c.saved + (text ? ")" : ", NULL)"));
            if (text)
                memory.SetString(std::string(c.key) + "_MEMORY", raw.Text("SELECT " + std::string(c.saved)));
        }
    }
    LogRecorder log;
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->GetInt(c.key), c.read);
        EXPECT_EQ(store->GetIntInRange(c.key, 0, 999999), c.best);
        // Read twice over, still one line.
        EXPECT_EQ(store->GetIntInRange(c.key, 0, 999999), c.best);
        const std::string key = "\"" + std::string(c.key) + "\"";
        EXPECT_EQ(log.Count(LogLevel::Warning, key), c.line ? 1 : 0) << log.All();
        if (c.line) {
            EXPECT_EQ(log.Count(LogLevel::Warning, key + " " + c.line), 1) << log.All();
        }
        if (c.saved[0] == '\'') {
            EXPECT_EQ(memory.GetInt(std::string(c.key) + "_MEMORY"), c.read);
        } else {
            EXPECT_EQ(store->GetString(c.key), std::to_string(c.read));
        }
    }
}

}  // namespace
}  // namespace ts
