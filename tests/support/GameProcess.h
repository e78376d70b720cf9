#pragma once
// The built game run as a child process, the way scripts and CI run it: an argument vector (no
// shell), stdout and stderr into files, and a deadline after which it is killed and reported.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace ts::testing {

inline std::string ReadFileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A scratch folder named after the running test, emptied now; the caller removes it.
inline std::filesystem::path FreshTestDir(const std::string& prefix) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      (prefix + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct GameRun {
    int exitCode = -1;
    bool timedOut = false;
    std::string out, err;
};

// Runs `program` with `args` and the environment `env`, its output in `outputDir`/stdout.txt and
// stderr.txt. `tick(pid, elapsedMs)` is called about every 20 ms while it runs.
inline GameRun RunGameProcess(std::vector<std::string> args, char** env, const std::string& program,
                              const std::filesystem::path& outputDir, int limitMs = 60000,
                              const std::function<void(pid_t, int)>& tick = {}) {
    const std::vector<std::string> command = ProgramCommand(program);
    args.insert(args.begin(), command.begin(), command.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string outPath = (outputDir / "stdout.txt").string(),
                      errPath = (outputDir / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    GameRun r;
    const int spawned = posix_spawn(&pid, command.front().c_str(), &actions, nullptr, argv.data(), env);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << command.front() << ": " << std::strerror(spawned);
        return r;
    }
    int status = 0;
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; waited += 20) {
        if (tick) tick(pid, waited);
        if (waited > limitMs) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            r.timedOut = true;
            ADD_FAILURE() << program << " did not exit within " << limitMs / 1000 << " s";
            break;
        }
        usleep(20000);
    }
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadFileBytes(outPath);
    r.err = ReadFileBytes(errPath);
    return r;
}

}  // namespace ts::testing
