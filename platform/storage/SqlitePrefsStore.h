#pragma once
// Preferences kept in one SQLite database: a table of typed entries, one row per key.
//
// The database runs in WAL mode with synchronous=NORMAL: every setter commits its own transaction
// before it returns, so a value survives the app being killed at any moment; a power cut can lose
// the last commits but never corrupts the file. All SQL uses bound parameters and statements
// prepared once at open. The log is checkpointed every 16 pages, so it never takes a small disk's
// last free space from the database file.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/storage/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ts {

class SqlitePrefsStore final : public PrefsStore {
public:
    // Opens the database at `path`, creating it (and its folder) when missing; ":memory:" gives a
    // private in-memory database. A file that is damaged (not a database, corrupt, fails its
    // integrity check) or holds something other than preferences is moved aside under a timestamped
    // name in the same folder ("prefs.db.corrupt-20261222-215000"), and what can still be read from
    // a damaged one is carried into the fresh database that takes its place; both paths are logged.
    // A file that cannot be used at the moment (disk full, I/O error, locked, read-only) stays where
    // it is: the store runs on from a copy in memory of what could be read and saves its changes
    // once the file can be written again; so does a new file that cannot be made for now in a
    // writable folder. Null, after logging why, when no database can be had at `path` at all.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::string& path);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    int GetInt(std::string_view key) override;
    std::string GetString(std::string_view key) override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    PrefKind KindOf(std::string_view key) override;
    void Flush() override;

    const std::string& Path() const { return _path; }
    // Changes whose commit failed (disk full, file turned read-only). They stay readable in
    // memory and are written again with the next change that commits.
    size_t UnsavedCount() const { return _unsaved.size(); }

private:
    using Entry = std::variant<int, std::string>;
    // Absent means "no row"; an unsaved deletion is stored as nullopt.
    using Change = std::optional<Entry>;

    SqlitePrefsStore(sqlite3* db, std::string path);
    // `existed`: the file was there before this open (else it is a new one that could not be made).
    static std::unique_ptr<SqlitePrefsStore> OpenOffline(const std::string& name, const std::string& why,
                                                         bool existed);
    bool Prepare();
    void FinalizeStatements();
    // Opens the file again, waiting up to `busyTimeoutMs` for another connection's lock.
    bool Reconnect(int busyTimeoutMs);
    std::optional<Entry> Read(std::string_view key);
    void Write(std::string_view key, Change change);
    bool Commit(std::string_view key, const Change& change, std::string* error);
    void RetryUnsaved();

    sqlite3* _db = nullptr;
    std::string _path;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsertInt = nullptr;
    sqlite3_stmt* _upsertText = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::map<std::string, Change, std::less<>> _unsaved;
    // `_db` is a copy in memory of a file that could not be used; changes wait in `_unsaved`.
    bool _offline = false;
    bool _troubleLogged = false;
};

}  // namespace ts
