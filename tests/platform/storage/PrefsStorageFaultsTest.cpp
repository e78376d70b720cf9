// The file store under a hostile disk: a full disk, a locked file and a read-only file system keep
// the player's database where it is and the game runs on from what it could read; only a file that
// is really damaged is moved aside, and what can still be read from it is carried over.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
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
