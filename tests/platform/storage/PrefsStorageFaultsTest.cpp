// The file store under a hostile disk: a full disk, a locked file and a read-only file system keep
// the player's database where it is and the game runs on from what it could read; only a file that
// is really damaged is moved aside, and what can still be read from it is carried over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/storage/SqlitePrefsStore.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace ts {
namespace {

namespace fs = std::filesystem;
using testing::LogRecorder;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// A tmpfs of a few kilobytes mounted over a temporary folder; unmounted again on destruction.
class SmallDisk {
public:
    explicit SmallDisk(const char* size) {
        _mounted =
            mount("tmpfs", _dir.Path().c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
        if (!_mounted) _why = std::strerror(errno);
    }
    ~SmallDisk() {
        if (_mounted) umount2(_dir.Path().c_str(), MNT_DETACH);
    }
    bool Mounted() const { return _mounted; }
    const std::string& Why() const { return _why; }
    std::string File(const std::string& name) const { return _dir.File(name); }
    std::vector<std::string> Names() const { return _dir.Names(); }

    // Writes a filler file until the disk says it is full.
    void Fill() {
        std::FILE* out = std::fopen(File("filler").c_str(), "ab");
        ASSERT_TRUE(out);
        std::string block(1024, 'x');
        while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
        }
        std::fclose(out);
        // Byte by byte for the last partial block.
        out = std::fopen(File("filler").c_str(), "ab");
        while (out && std::fputc('x', out) != EOF && std::fflush(out) == 0) {
        }
        if (out) std::fclose(out);
    }
    // Writes a filler file until the disk says it is full, then gives `keepFree` bytes of it back.
    void FillLeaving(uintmax_t keepFree) {
        Fill();
        std::error_code ec;
        uintmax_t size = fs::file_size(File("filler"), ec);
        fs::resize_file(File("filler"), size > keepFree ? size - keepFree : 0, ec);
    }
    void Free() { fs::remove(File("filler")); }
    bool Remount(bool readOnly) {
        unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount("tmpfs", _dir.Path().c_str(), "tmpfs", flags, nullptr) == 0;
    }

private:
    TempDir _dir;
    bool _mounted = false;
    std::string _why;
};

bool AnyMovedAside(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (name.find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

bool SetImmutable(const std::string& path, bool on) {
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return ok;
}

void Seed(const std::string& path) {
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store);
    store->SetInt("CurrentStage", 31);
    store->SetString("DailyChallengesJson", "[ 2026-11 ]");
}

// Once the trouble has passed: the next change saves everything kept, and a restart reads it all
// from the file that was never moved.
void ExpectEverythingSavedByTheNextChange(std::unique_ptr<SqlitePrefsStore>& store, const std::string& path,
                                          const SmallDisk& disk, const LogRecorder& log) {
    store->SetInt("Rate", 1);
    EXPECT_EQ(store->UnsavedCount(), 0u) << log.All();
    store.reset();
    store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("CurrentStage"), 32);
    EXPECT_EQ(store->GetInt("Rate"), 1);
    EXPECT_FALSE(AnyMovedAside(disk.Names())) << log.All();
}

// Opens the store while the disk is full, plays on, frees the disk, and checks that nothing was
// moved aside and every change reached the file.
TEST(PrefsStorageFaults, FullDiskKeepsTheDatabaseAndSavesOnceThereIsRoom) {
    struct Case {
        const char* name;
        bool fillBeforeStart;
    };
    for (const Case& c : {Case{"full before start", true}, Case{"full during play", false}}) {
        SCOPED_TRACE(c.name);
        SmallDisk disk("256k");
        if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.Why() << ")";
        std::string path = disk.File("prefs.db");
        Seed(path);

        LogRecorder log;
        if (c.fillBeforeStart) disk.Fill();
        auto store = SqlitePrefsStore::Open(path);
        ASSERT_TRUE(store) << log.All();
        EXPECT_EQ(store->GetInt("CurrentStage"), 31) << log.All();
        EXPECT_EQ(store->GetString("DailyChallengesJson"), "[ 2026-11 ]");
        if (!c.fillBeforeStart) disk.Fill();
        store->SetInt("CurrentStage", 32);
        for (int i = 0; i < 40; ++i)
            store->SetString("big" + std::to_string(i), std::string(1000, 'a' + i % 26));
        EXPECT_EQ(store->GetInt("CurrentStage"), 32);
        EXPECT_GT(store->UnsavedCount(), 0u) << "the disk never filled up";
        EXPECT_FALSE(AnyMovedAside(disk.Names())) << log.All();
        // One line for the whole episode, not one per write.
        EXPECT_LE(log.Count(LogLevel::Error), 2) << log.All();

        disk.Free();
        ExpectEverythingSavedByTheNextChange(store, path, disk, log);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetString("big39"), std::string(1000, 'a' + 39 % 26));
    }
}

TEST(PrefsStorageFaults, LockedOrReadOnlyDatabaseIsKeptAndReadFrom) {
    struct Case {
        const char* name;
        // Makes the file unusable for writing; the returned function undoes it. Empty: skip.
        std::function<std::function<void()>(SmallDisk&, const std::string& path)> block;
    };
    const std::vector<Case> cases = {
        {"locked by another copy of the game",
         [](SmallDisk&, const std::string& path) -> std::function<void()> {
             sqlite3* raw = nullptr;
             sqlite3_open(path.c_str(), &raw);
             std::shared_ptr<sqlite3> db(raw, sqlite3_close);
             sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
             return [db]() mutable { db.reset(); };  // closing ends the lock
         }},
        {"read-only file system",
         [](SmallDisk& disk, const std::string&) -> std::function<void()> {
             if (!disk.Remount(true)) return {};
             return [&disk] { disk.Remount(false); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallDisk disk("1m");
        if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.Why() << ")";
        std::string path = disk.File("prefs.db");
        Seed(path);
        std::function<void()> unblock = c.block(disk, path);
        if (!unblock) continue;

        LogRecorder log;
        auto store = SqlitePrefsStore::Open(path);
        ASSERT_TRUE(store) << log.All();
        EXPECT_EQ(store->GetInt("CurrentStage"), 31) << log.All();
        store->SetInt("CurrentStage", 32);
        EXPECT_EQ(store->GetInt("CurrentStage"), 32);
        EXPECT_FALSE(AnyMovedAside(disk.Names())) << log.All();
        EXPECT_TRUE(log.HasError(path)) << log.All();

        unblock();
        ExpectEverythingSavedByTheNextChange(store, path, disk, log);
    }
}

// What a stretch of play writes: the tables a first launch stores, then won stages (each moving
// CurrentStage on and rewriting the picture history and the achievement table) and mini-game bests.
// Values follow from `round`, so a later check knows what the last saved one must be.
void Play(SqlitePrefsStore& store, int round, int firstStage, int wins) {
    auto table = [round](int n, size_t size) {
        std::string text = "[" + std::to_string(round) + "," + std::to_string(n) + ",";
        while (text.size() < size) text += static_cast<char>('a' + (text.size() * 7 + n) % 26);
        return text + "]";
    };
    store.SetString("DailyChallengesJson", table(0, 1500));
    for (int i = 0; i < wins; ++i) {
        store.SetInt("CurrentStage", firstStage + i + 1);
        store.SetString("RecentPictures", table(i, 300));
        store.SetString("AchievementsJson", table(i, 6000));
        if (i % 7 == 3) store.SetInt("MINIGAME_" + std::to_string(i % 7 + round * 7) + "_SCORE", 100 + i);
    }
    for (int game = 0; game < 7; ++game)
        store.SetInt("MINIGAME_" + std::to_string(game + round * 7) + "_SCORE", 1000 + game);
    store.SetString("Day-" + std::to_string(round), table(round, 40));
}

// Every change of Play(round) reads back from a restarted store.
void ExpectPlayed(const std::string& path, int round, int lastStage, const LogRecorder& log) {
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store) << log.All();
    EXPECT_EQ(store->GetInt("CurrentStage"), lastStage) << log.All();
    for (int game = 0; game < 7; ++game)
        EXPECT_EQ(store->GetInt("MINIGAME_" + std::to_string(game + round * 7) + "_SCORE"), 1000 + game);
    EXPECT_EQ(store->GetString("Day-" + std::to_string(round)).substr(0, 3),
              "[" + std::to_string(round) + ",");
    EXPECT_EQ(store->GetString("AchievementsJson").substr(0, 3), "[" + std::to_string(round) + ",");
}

// Fills the disk through the write-ahead log alone, as a build that checkpointed only every 1000
// pages did: the log holds every page and the database file cannot grow to take them.
void FillDiskWithTheLog(const std::string& path) {
    SqlitePrefsStore::Open(path)->SetInt("CurrentStage", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_wal_autocheckpoint(db, 0);
    std::string text(3000, 'w');
    for (int i = 0; i < 1000; ++i) {
        std::string sql = "INSERT OR REPLACE INTO entries (key, kind, text_value) VALUES ('filler" +
                          std::to_string(i) + "', 2, '" + text + "')";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) break;
    }
    sqlite3_close(db);
}

// A first launch on a small disk: the new database must not spend the disk on its write-ahead log,
// so it keeps every change while there is room for the data itself; on a nearly full disk it keeps
// what it can, and once space comes back every change is saved, in later sessions too.
TEST(PrefsStorageFaults, SmallDiskSavesEveryChangeThereIsRoomFor) {
    enum class Start { Empty, NearlyFull, FilledByTheLog };
    struct Case {
        const char* name;
        const char* size;
        Start start;
    };
    const Case cases[] = {
        {"empty 256k", "256k", Start::Empty},
        {"empty 512k", "512k", Start::Empty},
        {"256k with 16k free", "256k", Start::NearlyFull},
        {"512k with 40k free", "512k", Start::NearlyFull},
        {"256k filled by an old log", "256k", Start::FilledByTheLog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallDisk disk(c.size);
        if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.Why() << ")";
        std::string path = disk.File("prefs.db");
        LogRecorder log;
        if (c.start == Start::NearlyFull)
            disk.FillLeaving(c.size == std::string("256k") ? 16 * 1024 : 40 * 1024);
        if (c.start == Start::FilledByTheLog) {
            // Another app's files hold half the disk, the log takes the rest.
            WriteFile(disk.File("filler"), std::string(128 * 1024, 'f'));
            FillDiskWithTheLog(path);
        }
        {
            auto store = SqlitePrefsStore::Open(path);
            ASSERT_TRUE(store) << log.All();
            Play(*store, 0, 0, 50);
            EXPECT_EQ(store->GetInt("CurrentStage"), 50);
            if (c.start == Start::Empty) {
                EXPECT_EQ(store->UnsavedCount(), 0u) << log.All();
            } else {
                EXPECT_TRUE(log.HasError(path)) << "the disk was not full";
            }
            disk.Free();
            Play(*store, 1, 50, 50);
            EXPECT_EQ(store->UnsavedCount(), 0u) << log.All();
        }
        ExpectPlayed(path, 1, 100, log);
        {
            // A later session saves every change too.
            auto store = SqlitePrefsStore::Open(path);
            ASSERT_TRUE(store);
            Play(*store, 2, 100, 50);
            EXPECT_EQ(store->UnsavedCount(), 0u) << log.All();
        }
        ExpectPlayed(path, 2, 150, log);
        EXPECT_FALSE(AnyMovedAside(disk.Names())) << log.All();
    }
}

// How a run with a read-only preferences file ended, as the exit status of the process it ran in.
enum ReadOnlyRun { kSaved = 0, kCannotBlock, kNeverBlocked, kStillUnsaved, kLoggedLost };

// Seeds the file, makes it read-only with `protect`, plays on, makes it writable again and plays on.
int PlayThroughReadOnlyFile(const std::string& path, const std::function<bool(bool)>& protect) {
    Seed(path);
    if (!protect(true)) return kCannotBlock;
    LogRecorder log;
    auto store = SqlitePrefsStore::Open(path);
    if (!store) return kNeverBlocked;
    for (int stage = 32; stage < 40; ++stage) store->SetInt("CurrentStage", stage);
    store->SetInt("MINIGAME_3_SCORE", 70);
    store->Flush();
    if (store->UnsavedCount() == 0 || !log.HasError(path)) return kNeverBlocked;
    if (!protect(false)) return kCannotBlock;
    for (int stage = 40; stage <= 400; ++stage) store->SetInt("CurrentStage", stage);
    if (store->UnsavedCount() != 0) return kStillUnsaved;
    store.reset();
    return log.Count(LogLevel::Error, "lost") == 0 ? kSaved : kLoggedLost;
}

// A preferences file that cannot be written while its folder can: the store runs on from memory
// and, once the file can be written again, saves what it kept and every later change. Permission
// bits do not hold for root, so that case runs as an unprivileged user when the test runs as root;
// the immutable flag (which only root may set) holds for root too. Each run has a process of its own.
TEST(PrefsStorageFaults, ReadOnlyFileIsWrittenOnceItCanBeAgain) {
    struct Case {
        const char* name;
        bool unprivileged;
        std::function<bool(const std::string& path, bool readOnly)> protect;
    };
    const std::vector<Case> cases = {
        {"permissions 0444", true,
         [](const std::string& path, bool readOnly) {
             return chmod(path.c_str(), readOnly ? 0444 : 0644) == 0;
         }},
        {"immutable flag", false, SetImmutable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string path = dir.File("prefs.db");
        chmod(dir.Path().c_str(), 0777);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            constexpr uid_t kNobody = 65534;
            if (c.unprivileged && geteuid() == 0 &&
                (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0))
                _exit(kCannotBlock);
            _exit(PlayThroughReadOnlyFile(path, [&](bool readOnly) { return c.protect(path, readOnly); }));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        SetImmutable(path, false);  // whatever the child got to, the folder can be removed
        ASSERT_TRUE(WIFEXITED(status));
        int run = WEXITSTATUS(status);
        if (run == kCannotBlock) continue;  // this file system or user cannot make the file read-only
        EXPECT_EQ(run, kSaved) << "0 saved, 2 never read-only, 3 still unsaved, 4 logged as lost";
        auto store = SqlitePrefsStore::Open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("CurrentStage"), 400);
        EXPECT_EQ(store->GetInt("MINIGAME_3_SCORE"), 70);
        EXPECT_EQ(store->GetString("DailyChallengesJson"), "[ 2026-11 ]");
    }
}

TEST(PrefsStorageFaults, DamagedPageIsMovedAsideAndTheReadableEntriesCarried) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    {
        auto store = SqlitePrefsStore::Open(path);
        ASSERT_TRUE(store);
        for (int i = 0; i < 300; ++i)
            store->SetString("key" + std::to_string(1000 + i), std::string(200, 'k'));
    }
    std::string bytes = ReadFile(path);
    const size_t page = 4096;
    ASSERT_GT(bytes.size(), 12 * page);
    // A leaf page in the middle of the table turns to noise.
    for (size_t i = 8 * page; i < 9 * page; ++i) bytes[i] = static_cast<char>(i * 7);
    WriteFile(path, bytes);

    LogRecorder log;
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(store) << log.All();
    EXPECT_TRUE(AnyMovedAside(dir.Names())) << log.All();
    int kept = 0;
    for (int i = 0; i < 300; ++i) kept += store->HasKey("key" + std::to_string(1000 + i));
    // Entries on both sides of the damaged page come back; the page's own are lost.
    EXPECT_TRUE(store->HasKey("key1000")) << log.All();
    EXPECT_TRUE(store->HasKey("key1299")) << log.All();
    EXPECT_GT(kept, 250) << log.All();
    EXPECT_LT(kept, 300);
    EXPECT_TRUE(log.HasError("carried")) << log.All();
    store.reset();
    EXPECT_TRUE(SqlitePrefsStore::Open(path)->HasKey("key1299"));
}

}  // namespace
}  // namespace ts
