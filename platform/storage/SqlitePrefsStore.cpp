#include "platform/storage/SqlitePrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Stamped into the database header so a file of another program is never mistaken for ours.
constexpr int kApplicationId = 0x54775374;  // "TwSt"
constexpr int kSchemaVersion = 1;
constexpr int kKindInt = 1;
constexpr int kKindText = 2;
// Another copy of the game holding a lock is waited for this long, then the write is kept in memory.
// While changes wait in memory the later attempts do not wait at all (a frame must not stall on
// every save of a locked file); the moments before the app may stop (Flush, closing) wait again.
constexpr int kBusyTimeoutMs = 250;
// The write-ahead log is copied into the database file once it holds this many pages (64 KiB), not
// the default 1000. A checkpoint needs the file to grow by whatever the log holds that the file
// lacks; left to grow, the log of a new database takes a small disk's last free space and no
// checkpoint can complete again, so every later save would fail. Kept small, the file grows with the
// data and the log's pages are reused, so a disk with room for the data always takes its changes.
constexpr int kCheckpointPages = 16;

constexpr const char* kCreateSchema = R"sql(
BEGIN;
CREATE TABLE entries (
    key TEXT PRIMARY KEY NOT NULL,
    kind INTEGER NOT NULL,
    int_value INTEGER,
    text_value TEXT,
    CHECK ((kind = 1 AND int_value IS NOT NULL AND text_value IS NULL) OR
           (kind = 2 AND int_value IS NULL AND text_value IS NOT NULL))
) WITHOUT ROWID;
PRAGMA application_id = 1417106292;
PRAGMA user_version = 1;
COMMIT;
)sql";
static_assert(kApplicationId == 1417106292 && kSchemaVersion == 1 && kKindInt == 1 && kKindText == 2,
              "the schema text above spells these out");

constexpr const char* kSelect = "SELECT kind, int_value, text_value FROM entries WHERE key = ?1";
constexpr const char* kUpsertInt =
    "INSERT OR REPLACE INTO entries (key, kind, int_value, text_value) VALUES (?1, 1, ?2, NULL)";
constexpr const char* kUpsertText =
    "INSERT OR REPLACE INTO entries (key, kind, int_value, text_value) VALUES (?1, 2, NULL, ?2)";
constexpr const char* kDelete = "DELETE FROM entries WHERE key = ?1";

enum class Verdict {
    Sound,        // our schema, passes the integrity check
    Empty,        // a database with nothing in it yet (a new or zero-length file)
    Bad,          // not usable: move it aside
    Unavailable,  // cannot be used now (locked, out of memory, folder unwritable): leave it alone
};

struct Check {
    Verdict verdict;
    std::string why;
    // A damaged file of ours: what can still be read is worth carrying into the fresh one.
    bool salvage = false;
};

std::string ErrorText(sqlite3* db) {
    if (!db) return "out of memory";
    return std::string(sqlite3_errmsg(db)) + ", code " + std::to_string(sqlite3_extended_errcode(db));
}

// Errors about the moment, not the file: a full disk, an I/O error (such as the log's index that
// cannot grow on a full disk), a lock, a busy file, a read-only file or file system, a permission,
// a file that cannot be opened now, no memory. They must never cost the player the database. Every
// other error (not a database, corrupt, an unsupported format, a malformed schema) is about the file.
bool IsTransient(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_LOCKED:
        case SQLITE_BUSY:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

Check Failed(sqlite3* db, int rc, const std::string& doing) {
    int code = db ? sqlite3_extended_errcode(db) : rc;
    bool damaged = !IsTransient(code) && !IsTransient(rc);
    return {damaged ? Verdict::Bad : Verdict::Unavailable, doing + " (" + ErrorText(db) + ")", damaged};
}

// Runs a one-column query and gives its first row as text (empty when there is none).
int QueryText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    out->clear();
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(stmt, 0)) {
            out->assign(reinterpret_cast<const char*>(text),
                        static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

int QueryInt(sqlite3* db, const char* sql, long long* out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    *out = 0;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) *out = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Check Inspect(sqlite3* db) {
    // Reading the header and the schema happens here first; a file that is no database fails now.
    std::string result;
    int rc = QueryText(db, "PRAGMA integrity_check", &result);
    if (rc != SQLITE_OK) return Failed(db, rc, "cannot be read as a database");
    if (result != "ok") {
        if (result.size() > 200) result = result.substr(0, 200) + "...";
        return {Verdict::Bad, "failed its integrity check (" + result + ")", true};
    }

    long long appId = 0, version = 0, objects = 0;
    if ((rc = QueryInt(db, "PRAGMA application_id", &appId)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA user_version", &version)) != SQLITE_OK ||
        (rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", &objects)) != SQLITE_OK) {
        return Failed(db, rc, "cannot be read as a database");
    }
    if (appId == 0 && version == 0 && objects == 0) return {Verdict::Empty, {}};
    if (appId != kApplicationId) {
        return {Verdict::Bad,
                "holds another program's database (application id " + std::to_string(appId) + ")"};
    }
    if (version != kSchemaVersion) {
        return {Verdict::Bad, "has schema version " + std::to_string(version) + " where " +
                                  std::to_string(kSchemaVersion) + " is expected"};
    }
    std::string columns;
    rc = QueryText(db,
                   "SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM "
                   "(SELECT * FROM pragma_table_info('entries') ORDER BY cid)",
                   &columns);
    if (rc != SQLITE_OK) return Failed(db, rc, "cannot be read as a database");
    if (columns != "key TEXT 1, kind INTEGER 0, int_value INTEGER 0, text_value TEXT 0") {
        return {Verdict::Bad, "has no entries table of the expected shape (" + columns + ")"};
    }
    return {Verdict::Sound, {}};
}

// SQLite creates the log and its index with the database file's permissions, so a file that was
// read-only when they were made leaves read-only ones behind, which keep the connection read-only
// after the file itself is writable again. Once the file can be written, they get its permissions.
void MatchSideFilePermissions(const std::string& file) {
    if (file == ":memory:" || access(file.c_str(), W_OK) != 0) return;
    std::error_code ec;
    fs::perms perms = fs::status(file, ec).permissions();
    if (ec) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string side = file + suffix;
        if (access(side.c_str(), F_OK) != 0 || access(side.c_str(), W_OK) == 0) continue;
        fs::permissions(side, perms, ec);
        // Tried again with every retry from memory; said once.
        static std::set<std::string> warned;
        if (ec && warned.insert(side).second) {
            LogWarning("preferences: " + side + " is read-only and its permissions cannot be set (" +
                       ec.message() + ")");
        } else if (!ec) {
            LogInfo("preferences: " + side + " was read-only; it now has the permissions of " + file);
        }
    }
}

// Opens `file` and checks it. For Sound and Empty `*out` is the open connection, set up for use.
Check OpenChecked(const std::string& file, sqlite3** out, int busyTimeoutMs = kBusyTimeoutMs) {
    *out = nullptr;
    MatchSideFilePermissions(file);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Check check = Failed(db, rc, "cannot be opened");
        sqlite3_close_v2(db);
        return check;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);

    Check check = Inspect(db);
    if (check.verdict == Verdict::Sound || check.verdict == Verdict::Empty) {
        std::string mode;
        if (sqlite3_compileoption_used("OMIT_WAL")) {
            // A SQLite built without WAL (the browser's: its files have no shared memory for WAL's
            // index) keeps the rollback journal by design; FULL is that mode's safe setting.
            rc = QueryText(db, "PRAGMA journal_mode=DELETE", &mode);
            if (rc == SQLITE_OK && (mode == "delete" || mode == "memory")) {
                LogInfo("preferences: " + file + " in journal mode \"" + mode + "\" (no WAL in this build)");
            } else {
                LogWarning("preferences: " + file + " stays in journal mode \"" + mode +
                           "\" (rollback journal refused: " + ErrorText(db) + ")");
            }
            sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        } else {
            rc = QueryText(db, "PRAGMA journal_mode=WAL", &mode);
            if (rc != SQLITE_OK || (mode != "wal" && mode != "memory")) {
                LogWarning("preferences: " + file + " stays in journal mode \"" + mode +
                           "\" (WAL refused: " + ErrorText(db) + ")");
            }
            // NORMAL in WAL mode: a commit is durable against the app being killed, and the file
            // stays consistent through a power cut; FULL would add an fsync to every single write.
            sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        }
        // A checkpointed WAL is cut back to this size instead of keeping its peak size on disk.
        sqlite3_exec(db, "PRAGMA journal_size_limit=1048576", nullptr, nullptr, nullptr);
        sqlite3_wal_autocheckpoint(db, kCheckpointPages);
        if (check.verdict == Verdict::Empty) {
            rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                check = Failed(db, rc, "cannot hold a new database");
                // A fresh file we could not even write says nothing bad about the file.
                int primary = sqlite3_extended_errcode(db) & 0xff;
                if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR ||
                    primary == SQLITE_FULL || primary == SQLITE_PERM) {
                    check.verdict = Verdict::Unavailable;
                }
                if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        }
    }
    if (check.verdict == Verdict::Sound || check.verdict == Verdict::Empty) {
        *out = db;
    } else {
        sqlite3_close_v2(db);
    }
    return check;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames `file` and its journal files to "<file>.corrupt-<stamp>" (with "-2", "-3", ... when a
// file of that name exists). Returns the new path, or empty with `*error` set.
std::string MoveAside(const fs::path& file, std::string* error) {
    std::error_code ec;
    std::string base = file.string() + ".corrupt-" + Timestamp();
    std::string target = base;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        *error = ec.message();
        return {};
    }
    // The old journal would otherwise be replayed into the fresh database.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path side = file.string() + suffix;
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        fs::rename(side, target + suffix, ec);
        if (ec && !fs::remove(side, ec)) {
            *error = "cannot move " + side.string() + " away: " + ec.message();
            return {};
        }
    }
    return target;
}

// A zero-length file counts: SQLite takes it as an empty database.
bool HasDatabaseHeader(const fs::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return true;  // unreadable: let SQLite say why
    char head[sizeof kMagic] = {};
    size_t n = std::fread(head, 1, sizeof head, in);
    std::fclose(in);
    return n == 0 || (n == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0);
}

struct Row {
    std::string key;
    int kind;
    sqlite3_int64 number;
    std::string text;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    size_t size = static_cast<size_t>(sqlite3_column_bytes(stmt, column));
    return text ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
}

bool ReadRows(sqlite3* db, std::vector<Row>* rows) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM entries", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rows->push_back({ColumnText(stmt, 0), sqlite3_column_int(stmt, 1), sqlite3_column_int64(stmt, 2),
                         ColumnText(stmt, 3)});
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text);

// Copies `rows` into a fresh database in one transaction.
bool WriteRows(sqlite3* db, const std::vector<Row>& rows) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(
            db, "INSERT OR REPLACE INTO entries (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)",
            -1, &stmt, nullptr) != SQLITE_OK) {
        return false;
    }
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const Row& row : rows) {
        if (!ok) break;
        BindText(stmt, 1, row.key);
        sqlite3_bind_int(stmt, 2, row.kind);
        if (row.kind == kKindInt) {
            sqlite3_bind_int64(stmt, 3, row.number);
        } else {
            BindText(stmt, 4, row.text);
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    sqlite3_finalize(stmt);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would take for NULL.
    sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The header's write version: above 2 no SQLite may write the file, ever (not a passing state).
bool HeaderForbidsWriting(const fs::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return false;
    unsigned char head[19] = {};
    size_t n = std::fread(head, 1, sizeof head, in);
    std::fclose(in);
    return n == sizeof head && head[18] > 2;
}

std::string UriPath(const std::string& file) {
    std::string out;
    for (unsigned char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Reads entries in key order (or reverse) until the end or the first error; with `stopAt`, stops
// at the first key not beyond it. True when the scan reached the end.
bool ScanRows(sqlite3* db, bool descending, const std::string* stopAt, std::vector<Row>* rows) {
    sqlite3_stmt* stmt = nullptr;
    const char* sql = descending ? "SELECT key, kind, int_value, text_value FROM entries ORDER BY key DESC"
                                 : "SELECT key, kind, int_value, text_value FROM entries ORDER BY key";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row{ColumnText(stmt, 0), sqlite3_column_int(stmt, 1), sqlite3_column_int64(stmt, 2),
                ColumnText(stmt, 3)};
        if (stopAt && row.key <= *stopAt) break;
        if (row.kind == kKindInt || row.kind == kKindText) rows->push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

// Reads what can still be read from `file` without writing to it: through a read-only connection
// (which sees the write-ahead log), or when even that cannot start (the log's index cannot be made
// on a full disk or a read-only file system, another copy holds an exclusive lock) from the main
// file alone. A scan stopped by a damaged page is followed by one from the other end, so the
// entries on both sides of the damage are kept.
std::vector<Row> SalvageRows(const std::string& file) {
    std::vector<Row> best;
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        std::string uri = "file:" + UriPath(file) + "?" + mode;
        std::vector<Row> rows;
        bool whole = false;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            whole = ScanRows(db, false, nullptr, &rows);
            if (!whole) {
                std::string last = rows.empty() ? std::string() : rows.back().key;
                std::vector<Row> tail;
                ScanRows(db, true, rows.empty() ? nullptr : &last, &tail);
                rows.insert(rows.end(), std::make_move_iterator(tail.rbegin()),
                            std::make_move_iterator(tail.rend()));
            }
        }
        sqlite3_close_v2(db);
        if (rows.size() > best.size()) best = std::move(rows);
        if (whole) break;
    }
    return best;
}

void Finish(sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.append(1, '"').append(key).append(1, '"');
    return quoted;
}

}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& path) {
    sqlite3* db = nullptr;
    if (path == ":memory:") {
        Check check = OpenChecked(path, &db);
        if (!db) {
            LogError("preferences: no in-memory database (" + check.why + ")");
            return nullptr;
        }
        std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db, path));
        return store->Prepare() ? std::move(store) : nullptr;
    }

    std::error_code ec;
    // Absolute, so a name starting with "file:" is never read as a URI.
    fs::path file = fs::absolute(path, ec);
    if (ec) {
        LogError("preferences: cannot resolve the path " + path + ": " + ec.message());
        return nullptr;
    }
    std::string name = file.string();
    if (file.has_parent_path() && !fs::is_directory(file.parent_path(), ec)) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            LogError("preferences: cannot create the folder " + file.parent_path().string() + " for " + name +
                     ": " + ec.message());
            return nullptr;
        }
    }

    fs::file_status status = fs::status(file, ec);
    bool existed = fs::exists(status);
    Check check;
    if (existed && !fs::is_regular_file(status)) {
        check = {Verdict::Bad,
                 fs::is_directory(status) ? "is a folder, not a database file" : "is not a regular file"};
    } else if (existed && !HasDatabaseHeader(file)) {
        // Caught before SQLite opens it, so nothing touches the file or its journal first.
        check = {Verdict::Bad, "cannot be read as a database (no database header)"};
    } else {
        check = OpenChecked(name, &db);
        // Nothing was there, so the trouble is the folder, not a file to move aside.
        if (!existed && check.verdict == Verdict::Bad) check.verdict = Verdict::Unavailable;
    }

    if (check.verdict == Verdict::Sound && sqlite3_db_readonly(db, "main") == 1 &&
        !HeaderForbidsWriting(file)) {
        // A write-protected file or file system: that may pass, so the file stays as it is.
        sqlite3_close_v2(db);
        db = nullptr;
        check = {Verdict::Unavailable, "is read-only"};
    }
    if (check.verdict == Verdict::Sound && sqlite3_db_readonly(db, "main") == 1) {
        // A header that forbids writing: no SQLite will ever write this file. Carry the entries
        // over into a fresh file so that progress is kept and saved again.
        std::vector<Row> rows;
        bool read = ReadRows(db, &rows);
        sqlite3_close_v2(db);
        db = nullptr;
        std::string error;
        std::string moved = read ? MoveAside(file, &error) : "";
        if (!read) {
            check = {Verdict::Bad, "is read-only and its entries cannot be read", true};
        } else if (moved.empty()) {
            LogWarning("preferences: " + name + " is read-only and cannot be moved aside (" + error +
                       "); changes made in this session stay in memory");
            check = OpenChecked(name, &db);
        } else {
            check = OpenChecked(name, &db);
            if (db && WriteRows(db, rows)) {
                LogError("preferences: " + name + " is read-only; moved it to " + moved + " and copied its " +
                         std::to_string(rows.size()) + " entries into a fresh one");
                check.verdict = Verdict::Sound;
            } else if (db) {
                LogError("preferences: " + name + " is read-only; moved it to " + moved +
                         " but cannot copy its entries over (" + ErrorText(db) + "); starting afresh");
            }
        }
    }

    if (check.verdict == Verdict::Bad) {
        std::vector<Row> rows;
        if (check.salvage) rows = SalvageRows(name);
        std::string error;
        std::string why = check.why;
        std::string moved = MoveAside(file, &error);
        if (moved.empty()) {
            LogError("preferences: " + name + " " + why + ", and it cannot be moved aside: " + error);
            return nullptr;
        }
        check = OpenChecked(name, &db);
        if (db && !rows.empty() && WriteRows(db, rows)) {
            LogError("preferences: " + name + " " + why + "; moved it to " + moved + " and carried the " +
                     std::to_string(rows.size()) + " entries it could still read into a fresh one");
        } else {
            LogError("preferences: " + name + " " + why + "; moved it to " + moved + " and starting afresh");
        }
    }
    // A new file that could not be made or take the schema while its folder can be written (a
    // nearly full disk, an error of the moment) is tried again like an existing one, so the
    // session's changes reach it once it can be written.
    bool folderWritable = access(file.parent_path().c_str(), W_OK) == 0;
    if (!db && check.verdict == Verdict::Unavailable && (existed || folderWritable))
        return OpenOffline(name, check.why, existed);
    if (!db) {
        LogError("preferences: " + name + " " + check.why);
        return nullptr;
    }
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db, name));
    if (!store->Prepare()) return nullptr;
    LogInfo("preferences: " + std::string(check.verdict == Verdict::Empty ? "created " : "opened ") + name);
    return store;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenOffline(const std::string& name,
                                                                const std::string& why, bool existed) {
    std::vector<Row> rows = SalvageRows(name);
    sqlite3* db = nullptr;
    Check memory = OpenChecked(":memory:", &db);
    if (!db || !WriteRows(db, rows)) {
        LogError("preferences: " + name + " " + why + ", and no copy in memory can be made (" + memory.why +
                 ")");
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db, name));
    if (!store->Prepare()) return nullptr;
    store->_offline = true;
    store->_troubleLogged = true;
    if (existed) {
        LogError("preferences: " + name + " " + why + "; kept it where it is and running on from the " +
                 std::to_string(rows.size()) +
                 " entries that could be read; changes stay in memory and are saved once it can be written "
                 "again");
    } else {
        LogError("preferences: " + name + " is new and " + why +
                 "; changes stay in memory and are saved once it can be written");
    }
    return store;
}

SqlitePrefsStore::SqlitePrefsStore(sqlite3* db, std::string path) : _db(db), _path(std::move(path)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (!_unsaved.empty() && _select) {
        if (_offline) {
            Reconnect(kBusyTimeoutMs);
        } else {
            sqlite3_busy_timeout(_db, kBusyTimeoutMs);
            RetryUnsaved();
        }
        if (!_unsaved.empty()) {
            LogError("preferences: " + std::to_string(_unsaved.size()) + " change(s) could not be saved to " +
                     _path + " and are lost");
        }
    }
    FinalizeStatements();
    sqlite3_close_v2(_db);
}

void SqlitePrefsStore::FinalizeStatements() {
    for (sqlite3_stmt** stmt : {&_select, &_upsertInt, &_upsertText, &_delete}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
}

// Opened from a copy in memory: tries the file again and, once it can be written, saves what was
// kept and goes on with the file.
bool SqlitePrefsStore::Reconnect(int busyTimeoutMs) {
    sqlite3* db = nullptr;
    OpenChecked(_path, &db, busyTimeoutMs);
    if (!db) return false;
    if (sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close_v2(db);
        return false;
    }
    FinalizeStatements();
    sqlite3_close_v2(_db);
    _db = db;
    _offline = false;
    if (!Prepare()) return false;
    RetryUnsaved();
    if (_unsaved.empty()) {
        _troubleLogged = false;
        LogInfo("preferences: " + _path + " can be written again; every kept change is saved");
    }
    sqlite3_busy_timeout(_db, _unsaved.empty() ? kBusyTimeoutMs : 0);
    return true;
}

bool SqlitePrefsStore::Prepare() {
    struct Statement {
        const char* sql;
        sqlite3_stmt** stmt;
    };
    for (Statement s : {Statement{kSelect, &_select}, Statement{kUpsertInt, &_upsertInt},
                        Statement{kUpsertText, &_upsertText}, Statement{kDelete, &_delete}}) {
        if (sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            LogError("preferences: " + _path + " cannot prepare its statements (" + ErrorText(_db) + ")");
            return false;
        }
    }
    return true;
}

std::optional<SqlitePrefsStore::Entry> SqlitePrefsStore::Read(std::string_view key) {
    if (!_unsaved.empty()) {
        auto it = _unsaved.find(key);
        if (it != _unsaved.end()) return it->second;
    }
    std::optional<Entry> entry;
    BindText(_select, 1, key);
    int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) {
        int kind = sqlite3_column_int(_select, 0);
        if (kind == kKindInt) {
            entry = SavedNumberAsInt(key, sqlite3_column_int64(_select, 1));
        } else if (kind == kKindText) {
            const unsigned char* text = sqlite3_column_text(_select, 2);
            size_t size = static_cast<size_t>(sqlite3_column_bytes(_select, 2));
            entry = text ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
        }
    } else if (rc != SQLITE_DONE) {
        LogError("preferences: cannot read " + Quoted(key) + " from " + _path + " (" + ErrorText(_db) + ")");
    }
    Finish(_select);
    return entry;
}

bool SqlitePrefsStore::Commit(std::string_view key, const Change& change, std::string* error) {
    sqlite3_stmt* stmt = _delete;
    if (change && std::holds_alternative<int>(*change)) {
        stmt = _upsertInt;
        sqlite3_bind_int64(stmt, 2, std::get<int>(*change));
    } else if (change) {
        stmt = _upsertText;
        BindText(stmt, 2, std::get<std::string>(*change));
    }
    BindText(stmt, 1, key);
    // Each statement is its own transaction (or part of RetryUnsaved's): committed when step
    // returns DONE.
    bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok && (sqlite3_extended_errcode(_db) & 0xff) == SQLITE_FULL && sqlite3_get_autocommit(_db)) {
        // The write-ahead log may be what fills the disk: copy it into the file, cut it back, retry.
        sqlite3_reset(stmt);
        sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    if (!ok) *error = ErrorText(_db);
    Finish(stmt);
    if (!ok && !sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

void SqlitePrefsStore::Write(std::string_view key, Change change) {
    std::string error;
    if (!_offline && Commit(key, change, &error)) {
        if (!_unsaved.empty()) {
            if (auto it = _unsaved.find(key); it != _unsaved.end()) _unsaved.erase(it);
            RetryUnsaved();
            if (_unsaved.empty()) {
                sqlite3_busy_timeout(_db, kBusyTimeoutMs);
                if (_troubleLogged) {
                    _troubleLogged = false;
                    LogInfo("preferences: " + _path + " takes changes again; every kept change is saved");
                }
            }
        }
        return;
    }
    // Later attempts of this episode fail at once instead of waiting out the lock each time.
    if (!_offline) sqlite3_busy_timeout(_db, 0);
    // Logged once per episode: a full disk would otherwise write a line for every change.
    if (!_troubleLogged) {
        _troubleLogged = true;
        LogError("preferences: cannot save " + Quoted(key) + " to " + _path + " (" + error +
                 "); keeping changes in memory until a later save succeeds");
    }
    auto it = _unsaved.find(key);
    if (it == _unsaved.end()) {
        _unsaved.emplace(std::string(key), std::move(change));
    } else {
        it->second = std::move(change);
    }
    if (_offline) Reconnect(0);
}

void SqlitePrefsStore::RetryUnsaved() {
    // One transaction for all of them: on a nearly full disk, one commit per change would grow the
    // write-ahead log by a page or two each time.
    if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    std::string error;
    for (const auto& [key, change] : _unsaved) {
        if (!Commit(key, change, &error)) {
            if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return;
        }
    }
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        _unsaved.clear();
    } else if (!sqlite3_get_autocommit(_db)) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqlitePrefsStore::Flush() {
    if (!_unsaved.empty()) {
        if (_offline) {
            Reconnect(kBusyTimeoutMs);
        } else {
            sqlite3_busy_timeout(_db, kBusyTimeoutMs);
            RetryUnsaved();
            if (!_unsaved.empty()) sqlite3_busy_timeout(_db, 0);
        }
    }
    // Copies the write-ahead log into the database file, so nothing depends on the log surviving.
    if (_db && !_offline)
        sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

int SqlitePrefsStore::GetInt(std::string_view key) {
    std::optional<Entry> entry = Read(key);
    if (!entry) return 0;
    if (auto* value = std::get_if<int>(&*entry)) return *value;
    return SavedTextAsInt(key, std::get<std::string>(*entry));
}

std::string SqlitePrefsStore::GetString(std::string_view key) {
    std::optional<Entry> entry = Read(key);
    if (!entry) return {};
    if (auto* value = std::get_if<int>(&*entry)) return std::to_string(*value);
    return std::move(std::get<std::string>(*entry));
}

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
    Write(key, Entry(value));
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Entry(std::string(value)));
}

bool SqlitePrefsStore::HasKey(std::string_view key) {
    return Read(key).has_value();
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    Write(key, std::nullopt);
}

PrefKind SqlitePrefsStore::KindOf(std::string_view key) {
    std::optional<Entry> entry = Read(key);
    if (!entry) return PrefKind::None;
    return std::holds_alternative<int>(*entry) ? PrefKind::Int : PrefKind::String;
}

}  // namespace ts
