// Start-up as a player sees it: from process start to the first presented frame of the menu, in a
// real window (a display is needed: the bench script runs it under Xvfb), with a preferences
// database, the audio device, fonts, ui.ab and the start scene, exactly as the game starts. The
// game logs "first frame presented" right after that present; the process is then ended, so exit
// costs are not counted. Against a plain C program linked with SDL alone (bench_plain_window) that
// opens the same window with the same renderer flags and presents one cleared frame, measured
// alternately in the same run. Target: ratio of the medians at most 1.4.
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchTable.h"
#include "platform/time/Random.h"

extern char** environ;

namespace {

constexpr const char* kMarker = "first frame presented";

// Milliseconds from spawning `args` to the marker on its stderr; negative when it never came.
double TimeToMarker(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return -1;
    }
    std::string seen;
    double ms = -1;
    char buf[4096];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0) break;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<size_t>(n));
        if (seen.find(kMarker) != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    if (ms < 0)
        std::fprintf(stderr, "bench_startup: no first frame from %s:\n%s\n", args[0].c_str(), seen.c_str());
    return ms;
}

struct Spread {
    double median = 0, min = 0, max = 0;
};
Spread Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return {};
    return {v[v.size() / 2], v.front(), v.back()};
}
std::string Figure(const Spread& s) {
    char b[64];
    std::snprintf(b, sizeof b, "%.1f ms (%.1f-%.1f)", s.median, s.min, s.max);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    const std::string plain = std::string(TS_BINARY_DIR) + "/bench/bench_plain_window";
    if (!SDL_getenv("DISPLAY")) {
        std::fprintf(stderr,
                     "bench_startup: needs a display (run it under xvfb-run, or through scripts/bench)\n");
        return 1;
    }
    const std::string exe = std::string(TS_BINARY_DIR) + "/app/twinsight";
    const std::string prefs =
        (std::filesystem::temp_directory_path() / ("ts-bench-startup-" + std::to_string(getpid()) + ".db"))
            .string();
    // The fixed seed: every run deals the menu's draws alike, where a player's takes a new seed.
    const std::string seed = std::to_string(ts::Random::kFixedSeed);
    std::vector<double> game, bare;
    // The first game run creates the preferences file; the measured runs open it, as a player's do.
    TimeToMarker({exe, "--prefs", prefs, "--seed", seed});
    TimeToMarker({plain});
    for (int i = 0; i < 7; ++i) {
        const double g = TimeToMarker({exe, "--prefs", prefs, "--seed", seed});
        const double b = TimeToMarker({plain});
        if (g < 0 || b < 0) {
            std::fprintf(stderr, "bench_startup: a run did not reach its first frame\n");
            return 1;
        }
        game.push_back(g);
        bare.push_back(b);
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(prefs + suffix);
    const Spread g = Of(game), b = Of(bare);
    std::printf(
        "process start to first presented frame, median of %zu alternate runs: game %s "
        "(menu, prefs, audio), plain C program %s\n",
        game.size(), Figure(g).c_str(), Figure(b).c_str());
    const double ratio = b.median > 0 ? g.median / b.median : 0;
    ts::TableRow(
        "start-up to the first presented menu frame vs a plain C program presenting the same "
        "window once (median of 7, range)",
        Figure(g), Figure(b), ratio, "<= 1.40 x", b.median > 0 && ratio <= 1.4);
    return 0;
}
