// Preferences: SetInt on a real file store, measured against the same INSERT OR REPLACE prepared
// straight through SQLite on an identical database, in the same run and interleaved so both see
// the same disk. Counters give p50 and p99 per write in microseconds (p99 target: under 2000) and
// store / raw ratios. A raw run at synchronous=FULL shows what the durable-against-power-loss
// setting would cost each write.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/SqlitePrefsStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// On the build's disk rather than a memory file system, so the writes are real.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = std::string(TS_BINARY_DIR) + "/bench-prefs-XXXXXX";
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!_path.empty()) fs::remove_all(_path, ec);
    }
    std::string File(const char* name) const { return (_path / name).string(); }
    bool Ok() const { return !_path.empty(); }

private:
    fs::path _path;
};

class Latencies {
public:
    void Add(Clock::duration d) { _us.push_back(std::chrono::duration<double, std::micro>(d).count()); }
    double Percentile(double p) {
        if (_us.empty()) return 0;
        size_t at = std::min(_us.size() - 1, static_cast<size_t>(p * static_cast<double>(_us.size())));
        std::nth_element(_us.begin(), _us.begin() + static_cast<long>(at), _us.end());
        return _us[at];
    }

private:
    std::vector<double> _us;
};

// A database shaped like the store's, written through one prepared statement.
class RawDatabase {
public:
    RawDatabase(const std::string& path, const char* synchronous) {
        sqlite3_open(path.c_str(), &_db);
        std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") + synchronous +
                            "; CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                            "int_value INTEGER, text_value TEXT) WITHOUT ROWID;";
        sqlite3_exec(_db, setup.c_str(), nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(
            _db, "INSERT OR REPLACE INTO entries (key, kind, int_value, text_value) VALUES (?1, 1, ?2, NULL)",
            -1, SQLITE_PREPARE_PERSISTENT, &_insert, nullptr);
    }
    ~RawDatabase() {
        sqlite3_finalize(_insert);
        sqlite3_close(_db);
    }
    bool Ok() const { return _insert != nullptr; }
    void SetInt(const std::string& key, int value) {
        sqlite3_bind_text(_insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(_insert, 2, value);
        sqlite3_step(_insert);
        sqlite3_reset(_insert);
    }

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _insert = nullptr;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i)
        keys.push_back("YEAR_2024_MONTH_" + std::to_string(i % 12 + 1) + "_DAY_" + std::to_string(i));
    return keys;
}

void BM_SetIntAgainstRawInsert(benchmark::State& state) {
    ts::SetLogToStderr(false);
    BenchFolder folder;
    auto store = folder.Ok() ? ts::SqlitePrefsStore::Open(folder.File("prefs.db")) : nullptr;
    RawDatabase raw(folder.File("raw.db"), "NORMAL");
    if (!store || !raw.Ok()) {
        state.SkipWithError("cannot create the databases");
        return;
    }
    const std::vector<std::string> keys = Keys();
    Latencies ours, theirs;
    int i = 0;
    for (auto _ : state) {
        const std::string& key = keys[static_cast<size_t>(i) % keys.size()];
        auto t0 = Clock::now();
        store->SetInt(key, i);
        auto t1 = Clock::now();
        raw.SetInt(key, i);
        auto t2 = Clock::now();
        ours.Add(t1 - t0);
        theirs.Add(t2 - t1);
        ++i;
    }
    double p50 = ours.Percentile(0.50), p99 = ours.Percentile(0.99);
    double rawP50 = theirs.Percentile(0.50), rawP99 = theirs.Percentile(0.99);
    state.counters["p50_us"] = p50;
    state.counters["p99_us"] = p99;
    state.counters["raw_p50_us"] = rawP50;
    state.counters["raw_p99_us"] = rawP99;
    state.counters["p50_ratio"] = rawP50 > 0 ? p50 / rawP50 : 0;
    state.counters["p99_ratio"] = rawP99 > 0 ? p99 / rawP99 : 0;
    if (store->UnsavedCount() != 0) state.SkipWithError("writes failed");
}
BENCHMARK(BM_SetIntAgainstRawInsert)->UseRealTime()->MinTime(2.0);

void BM_RawInsertSynchronousFull(benchmark::State& state) {
    BenchFolder folder;
    RawDatabase raw(folder.File("raw-full.db"), "FULL");
    if (!raw.Ok()) {
        state.SkipWithError("cannot create the database");
        return;
    }
    const std::vector<std::string> keys = Keys();
    Latencies latencies;
    int i = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        raw.SetInt(keys[static_cast<size_t>(i) % keys.size()], i);
        latencies.Add(Clock::now() - t0);
        ++i;
    }
    state.counters["p50_us"] = latencies.Percentile(0.50);
    state.counters["p99_us"] = latencies.Percentile(0.99);
}
BENCHMARK(BM_RawInsertSynchronousFull)->UseRealTime()->MinTime(1.0);

// Another copy of the game holds the file locked: the store reads a copy of it and keeps every
// change in memory, trying the file again at each change. Those attempts must not wait out the
// lock (p99 target: under 2000, as a healthy write); only opening waits once.
void BM_SetIntWhileLocked(benchmark::State& state) {
    ts::SetLogToStderr(false);
    BenchFolder folder;
    const std::string path = folder.File("prefs.db");
    if (!folder.Ok() || !ts::SqlitePrefsStore::Open(path)) {
        state.SkipWithError("cannot create the database");
        return;
    }
    sqlite3* other = nullptr;
    if (sqlite3_open(path.c_str(), &other) != SQLITE_OK ||
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        sqlite3_close(other);
        state.SkipWithError("cannot lock the database");
        return;
    }
    auto t0 = Clock::now();
    auto store = ts::SqlitePrefsStore::Open(path);
    state.counters["open_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    const std::vector<std::string> keys = Keys();
    Latencies latencies;
    int i = 0;
    for (auto _ : state) {
        auto t1 = Clock::now();
        store->SetInt(keys[static_cast<size_t>(i) % keys.size()], i);
        latencies.Add(Clock::now() - t1);
        ++i;
    }
    state.counters["p50_us"] = latencies.Percentile(0.50);
    state.counters["p99_us"] = latencies.Percentile(0.99);
    if (store->UnsavedCount() == 0) state.SkipWithError("the lock did not hold");
    store.reset();
    sqlite3_close(other);
}
BENCHMARK(BM_SetIntWhileLocked)->UseRealTime()->MinTime(1.0);

// Reads are what a screen does most (the calendar reads a key per day on every redraw).
void BM_GetInt(benchmark::State& state) {
    ts::SetLogToStderr(false);
    BenchFolder folder;
    auto store = folder.Ok() ? ts::SqlitePrefsStore::Open(folder.File("prefs.db")) : nullptr;
    if (!store) {
        state.SkipWithError("cannot create the database");
        return;
    }
    const std::vector<std::string> keys = Keys();
    for (size_t k = 0; k < keys.size(); k += 2) store->SetInt(keys[k], 1);
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(keys[i++ % keys.size()]));
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
