// I/O errors at every point of a session: a file-system shim fails the Nth write, sync, truncate or
// open, for every N in turn, once or from then on (or the disk is full from the Nth write on), while
// the store plays a scripted session of the keys the game writes. Each run is restarted on a working file
// system and must find a sound database holding every change the store had saved before the failure (every
// change at all when the failure passed), with the failure logged once and no file moved aside.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/SqlitePrefsStore.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace ts {
namespace {

namespace fs = std::filesystem;
using testing::IntegrityOf;
using testing::LogRecorder;
using testing::TempDir;

// The shim, registered as the default file system while it lives. Every write, sync, truncate and
// open is counted; the one numbered `failAt` fails, and with `persist` every one after it too.
// A full disk counts only writes and fails them as the disk does, with SQLITE_FULL.
class FaultyFileSystem {
public:
    FaultyFileSystem() {
        _real = sqlite3_vfs_find(nullptr);
        _vfs = *_real;
        _vfs.zName = "faulty";
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.pAppData = this;
        _vfs.xOpen = Open;
        Current() = this;
        _registered = sqlite3_vfs_register(&_vfs, 1) == SQLITE_OK;
    }
    ~FaultyFileSystem() {
        if (_registered) sqlite3_vfs_unregister(&_vfs);
        sqlite3_vfs_register(_real, 1);
    }
    FaultyFileSystem(const FaultyFileSystem&) = delete;
    FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

    bool Registered() const { return _registered; }
    void Arm(int failAt, bool persist, bool diskFull) {
        _diskFull = diskFull;
        _count = 0;
        _failAt = failAt;
        _persist = persist;
        _failed = false;
    }
    void Disarm() { _failAt = 0; }
    bool Failed() const { return _failed; }
    // The kind of operation that failed first: "write", "sync", "truncate" or "open".
    const char* FailedKind() const { return _failedKind; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static FaultyFileSystem& Of(sqlite3_vfs* vfs) { return *static_cast<FaultyFileSystem*>(vfs->pAppData); }
    static FaultyFileSystem*& Current() {
        static FaultyFileSystem* current = nullptr;
        return current;
    }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    // Counts one operation and says whether it fails.
    bool Fails(const char* kind) {
        if (_failAt == 0 || (_diskFull && std::strcmp(kind, "write") != 0)) return false;
        ++_count;
        if (_count == _failAt) _failedKind = kind;
        if (_count == _failAt || (_persist && _count > _failAt)) {
            _failed = true;
            return true;
        }
        return false;
    }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        FaultyFileSystem& self = Of(vfs);
        File* shim = reinterpret_cast<File*>(file);
        shim->base.pMethods = nullptr;
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        if (self.Fails("open")) return SQLITE_CANTOPEN;
        int rc = self._real->xOpen(self._real, name, shim->real, flags, outFlags);
        // A file the real open set up is closed through the shim even when the open failed.
        if (shim->real->pMethods) shim->base.pMethods = &kMethods;
        return rc;
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), out, n, at);
    }
    static int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
        if (Current()->Fails("write")) return Current()->_diskFull ? SQLITE_FULL : SQLITE_IOERR_WRITE;
        return Real(f)->pMethods->xWrite(Real(f), in, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (Current()->Fails("truncate")) return SQLITE_IOERR_TRUNCATE;
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        if (Current()->Fails("sync")) return SQLITE_IOERR_FSYNC;
        // No power cut is played, so the real sync would only add the shared disk's waits.
        (void)f;
        (void)flags;
        return SQLITE_OK;
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    }

    // Version 2: the shared-memory index is passed through; without a fetch method SQLite reads
    // through xRead, so no page escapes the count by memory mapping.
    static constexpr sqlite3_io_methods kMethods = {
        .iVersion = 2,
        .xClose = Close,
        .xRead = Read,
        .xWrite = Write,
        .xTruncate = Truncate,
        .xSync = Sync,
        .xFileSize = FileSize,
        .xLock = Lock,
        .xUnlock = Unlock,
        .xCheckReservedLock = CheckReservedLock,
        .xFileControl = FileControl,
        .xSectorSize = SectorSize,
        .xDeviceCharacteristics = DeviceCharacteristics,
        .xShmMap = ShmMap,
        .xShmLock = ShmLock,
        .xShmBarrier = ShmBarrier,
        .xShmUnmap = ShmUnmap,
        .xFetch = nullptr,
        .xUnfetch = nullptr,
    };

    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs _vfs{};
    bool _registered = false;
    int _count = 0;
    int _failAt = 0;
    bool _persist = false;
    bool _diskFull = false;
    bool _failed = false;
    const char* _failedKind = "";
};

// One step of the scripted session: a key and the value the game writes there. Each key's values
// only grow, so a value read back tells how far its changes got.
struct Step {
    std::string key;
    std::optional<int> number;
    std::string text;
};

std::string Table(int n, size_t size) {
    std::string text = "[" + std::to_string(1000 + n) + ",";
    while (text.size() < size) text += static_cast<char>('a' + (text.size() * 7 + n) % 26);
    return text + "]";
}

// Stages won (CurrentStage moves on, the picture history and the achievement table are rewritten),
// a mini-game best, a daily day completed with its trophy and month; enough pages to checkpoint.
std::vector<Step> Session() {
    std::vector<Step> steps;
    for (int win = 0; win < 6; ++win) {
        steps.push_back({"CurrentStage", 2 + win, {}});
        steps.push_back({"RecentPictures", {}, Table(win, 200)});
        steps.push_back({"AchievementData", {}, Table(win, 5000)});
    }
    steps.push_back({"MINIGAME_LOGICGAME_SCORE", 1200, {}});
    steps.push_back({"YEAR_2026_MONTH_12_DAY_3", 1, {}});
    steps.push_back({"DailyChallengesJson", {}, Table(1, 900)});
    steps.push_back({"YEAR_2026_MONTH_12_COMPLETE", 1, {}});
    steps.push_back({"CurrentStage", 8, {}});
    return steps;
}

// How far a value goes in its key's history: an int is its own measure, a text its leading number.
int Progress(const Step& step) {
    return step.number ? *step.number : std::stoi(step.text.substr(1));
}

int ProgressRead(SqlitePrefsStore& store, const std::string& key) {
    switch (store.KindOf(key)) {
        case PrefKind::None:
            return -1;
        case PrefKind::Int:
            return store.GetInt(key);
        case PrefKind::String:
            break;
    }
    return std::stoi(store.GetString(key).substr(1));
}

TEST(PrefsIoErrorSweep, EveryFailurePointKeepsTheSavedChangesAndTheFileSound) {
    FaultyFileSystem faulty;
    ASSERT_TRUE(faulty.Registered());
    const std::vector<Step> steps = Session();
    const auto started = std::chrono::steady_clock::now();
    int points = 0;
    std::set<std::string> kinds;

    struct Launch {
        const char* name;
        bool existing;  // a later session on a saved file, or the first launch
    };
    for (const Launch launch : {Launch{"first launch", false}, Launch{"later session", true}}) {
        struct Mode {
            const char* name;
            bool persist;
            bool diskFull;
        };
        for (const Mode mode :
             {Mode{"failing once at operation ", false, false}, Mode{"failing from operation ", true, false},
              Mode{"disk full from write ", true, true}}) {
            const bool persist = mode.persist;
            for (int failAt = 1;; ++failAt) {
                SCOPED_TRACE(std::string(launch.name) + ", " + mode.name + std::to_string(failAt));
                TempDir dir;
                std::string path = dir.File("prefs.db");
                if (launch.existing) {
                    auto seed = SqlitePrefsStore::Open(path);
                    ASSERT_TRUE(seed);
                    seed->SetInt("CurrentStage", 1);
                    seed->SetString("AchievementData", Table(-1, 5000));
                }

                // The session; `saved[k]` is how far key k's changes had got when the store last
                // had nothing waiting, `last[k]` how far they went at all.
                std::map<std::string, int> saved, last, pending;
                LogRecorder log;
                faulty.Arm(failAt, persist, mode.diskFull);
                {
                    auto store = SqlitePrefsStore::Open(path);
                    // Without a store the whole session would stay in memory and be lost.
                    EXPECT_TRUE(store) << log.All();
                    if (store) {
                        for (const Step& step : steps) {
                            if (step.number)
                                store->SetInt(step.key, *step.number);
                            else
                                store->SetString(step.key, step.text);
                            last[step.key] = pending[step.key] = Progress(step);
                            if (store->UnsavedCount() == 0) saved = pending;
                        }
                        store->Flush();
                        if (store->UnsavedCount() == 0) saved = pending;
                    }
                }
                faulty.Disarm();
                if (!faulty.Failed()) break;  // the session ran out of operations before N
                ++points;
                kinds.insert(faulty.FailedKind());

                EXPECT_EQ(IntegrityOf(path), launch.existing || fs::exists(path) ? "ok" : "cannot open")
                    << ::testing::PrintToString(dir.Names()) << "\n"
                    << log.All();
                for (const std::string& name : dir.Names())
                    EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name << "\n" << log.All();
                int cannotSave = log.Count(LogLevel::Error, "cannot save");
                int errors = log.Count(LogLevel::Error);
                int lost = log.Count(LogLevel::Error, "are lost");
                EXPECT_LE(cannotSave, 1) << log.All();
                EXPECT_LE(errors - lost, 1) << log.All();
                // A failure that passes costs nothing.
                if (!persist) {
                    EXPECT_EQ(lost, 0) << log.All();
                }

                LogRecorder restartLog;
                auto reopened = SqlitePrefsStore::Open(path);
                ASSERT_TRUE(reopened) << restartLog.All();
                EXPECT_EQ(restartLog.Count(LogLevel::Error), 0) << restartLog.All();
                for (const auto& [key, went] : last) {
                    int read = ProgressRead(*reopened, key);
                    int least = persist ? (saved.count(key) ? saved[key] : -1) : went;
                    EXPECT_GE(read, least) << key << "\n" << log.All();
                    EXPECT_LE(read, went) << key;
                }
            }
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("I/O error sweep: %d failure points in %.2f s\n", points, seconds);
    // The session reaches every kind of operation, so each has failed at some point.
    EXPECT_EQ(kinds, (std::set<std::string>{"open", "sync", "truncate", "write"}));
}

}  // namespace
}  // namespace ts
