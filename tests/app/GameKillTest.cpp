// The game itself killed with SIGKILL at random moments while it plays stages by itself, again and
// again on one preferences file: after every kill the database passes its integrity check and the
// stage counter never goes back. A kill may land before the game has created the database; that
// start simply counts as one that saved nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

extern char** environ;

namespace ts {
namespace {

namespace fs = std::filesystem;

struct Saved {
    bool exists = false;
    std::string integrity;
    long long stage = 0;
};

// Reads the file as the next start would find it (a left-over log is replayed by SQLite).
Saved Inspect(const std::string& path) {
    Saved s;
    std::error_code ec;
    if (!fs::exists(path, ec)) return s;
    s.exists = true;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        s.integrity = sqlite3_errmsg(db);
        sqlite3_close(db);
        return s;
    }
    sqlite3_busy_timeout(db, 2000);
    auto text = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out = "<no row>";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            return std::string(sqlite3_errmsg(db));
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return out;
    };
    s.integrity = text("PRAGMA integrity_check");
    // No table yet: killed between creating the file and its schema, which commits as one.
    const std::string stage = text("SELECT int_value FROM entries WHERE key = 'CurrentStage'");
    s.stage = stage == "<no row>" || stage.find("no such table") != std::string::npos ? 0 : std::stoll(stage);
    sqlite3_close(db);
    return s;
}

TEST(GameKill, AutoplayKilledAtRandomNeverLosesOrBreaksProgress) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("twinsight-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefs = (dir / "prefs.db").string();
    const std::string binary = std::string(TS_BINARY_DIR) + "/app/twinsight";
    const std::string logPath = (dir / "game.log").string();

    // The measuring run has a file of its own, so the kills start on no database at all.
    const std::string measurePrefs = (dir / "measure.db").string();
    // Starts the game on `file`, stdout into `outPath`.
    const std::string outPath = (dir / "game.out").string();
    auto start = [&](const std::string& file, int seed) {
        // Through the emulator in a cross build, like every program the tests start.
        std::vector<std::string> args = testing::ProgramCommand(binary);
        for (const std::string& a :
             {std::string("--headless"), std::string("--prefs"), file, std::string("--autoplay"),
              std::string("1000"), std::string("--seed"), std::to_string(seed)})
            args.push_back(a);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, args.front().c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0) << "cannot start " << args.front();
        return spawned == 0 ? pid : pid_t{0};
    };
    auto stop = [](pid_t pid) {
        if (pid <= 0) return;  // never kill(0): that is the whole process group
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    };

    // How long this machine takes to win its first stage (seconds under emulation or sanitizers,
    // far less natively): the kills are spread over twice that, so they land in start-up and
    // in play alike on any machine, without a fixed wait that a slow one would never get past.
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    pid_t first = start(measurePrefs, 1);
    std::error_code ec;
    while (Clock::now() - began < std::chrono::seconds(120)) {
        if (fs::file_size(outPath, ec) > 0 && !ec) break;
        usleep(5000);
    }
    const auto firstWin = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began);
    stop(first);

    std::mt19937 rng(20261225);
    constexpr int kKills = 24;
    long long highest = 0;
    int beforeTheDatabase = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        pid_t pid = start(prefs, kill + 2);
        usleep(
            std::uniform_int_distribution<useconds_t>(0, static_cast<useconds_t>(2 * firstWin.count()))(rng));
        stop(pid);

        const Saved saved = Inspect(prefs);
        if (!saved.exists) {
            ++beforeTheDatabase;
            continue;
        }
        ASSERT_EQ(saved.integrity, "ok");
        ASSERT_GE(saved.stage, highest) << "the stage counter went back";
        highest = saved.stage;
    }
    // The run must have reached play, not only start-up, for the kills to mean anything.
    EXPECT_GT(highest, 1) << "no stage was ever won before a kill";
    std::printf(
        "kills survived: %d (%d before the database existed), first win after %lld ms, stage "
        "counter reached %lld\n",
        kKills, beforeTheDatabase, static_cast<long long>(firstWin.count() / 1000), highest);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ts
