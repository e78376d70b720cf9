// ts_soundgen: synthesises every sound of the game into 16-bit PCM WAV files, then checks them.
//   ts_soundgen --out DIR [--stamp FILE] [--jobs N] [--table]
//   ts_soundgen --check DIR
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Check.h"
#include "Clips.h"
#include "Wav.h"

namespace {

using namespace ts::soundgen;

// Returns 2, the exit code for a bad command line; failures while generating or checking give 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: ts_soundgen --out DIR [--stamp FILE] [--jobs N] [--table]\n"
                 "       ts_soundgen --check DIR\n");
    return 2;
}

// Renders and writes every clip, `jobs` at a time. Each clip draws from its own seed, so the files do
// not depend on the order the threads finish in.
bool Generate(const std::string& dir, int jobs) {
    // With an error code the call reports failure without throwing, and a folder that already
    // exists is not an error.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "ts_soundgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    const auto& clips = AllClips();
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex logMutex;
    auto worker = [&] {
        // The atomic counter hands each index to one worker, so no two threads write the same
        // file. A worker ends when it draws an index past the list.
        for (size_t i = next++; i < clips.size(); i = next++) {
            const ClipDef& def = clips[i];
            const std::string path = dir + "/" + std::string(def.name) + ".wav";
            std::string error;
            try {
                Signal s = def.make();
                Normalise(def.kind, s);
                // Success skips the reporting below. A failed write and a caught exception both
                // fall through to it with error set; an exception leaving the thread function
                // would end the whole program.
                if (WriteWav(path, s, error)) continue;
            } catch (const std::exception& e) {
                error = e.what();
            }
            // One failure does not stop the others: the remaining clips are still rendered, and
            // only the final result turns false.
            ok = false;
            std::lock_guard<std::mutex> lock(logMutex);
            std::fprintf(stderr, "ts_soundgen: %s: %s\n", path.c_str(), error.c_str());
        }
    };
    std::vector<std::thread> threads;
    // More threads than clips would find no work, so --jobs 64 is cut to the length of the list.
    const int n = std::clamp(jobs, 1, static_cast<int>(clips.size()));
    for (int t = 0; t < n; ++t) threads.emplace_back(worker);
    // The workers hold references to this function's locals, so all must finish before it returns.
    for (auto& t : threads) t.join();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, stamp, check;
    bool table = false;
    // hardware_concurrency may return 0 when the count is unknown; that becomes 1, and larger
    // machines are held to 4 by default.
    int jobs = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last without its value fails its own test and ends in the final else,
        // hence "incomplete" in that message.
        const bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue) {
            out = argv[++i];
        } else if (a == "--stamp" && hasValue) {
            stamp = argv[++i];
        } else if (a == "--check" && hasValue) {
            check = argv[++i];
        } else if (a == "--jobs" && hasValue) {
            char* end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            // Parsing must stop at the end of the text, so "8x" is refused. An empty value gives 0
            // and fails the range test.
            if (*end != '\0' || v < 1 || v > 64) {
                std::fprintf(stderr, "ts_soundgen: --jobs wants 1..64, got '%s'\n", argv[i]);
                return 2;
            }
            jobs = static_cast<int>(v);
        } else if (a == "--table") {
            table = true;
        } else {
            std::fprintf(stderr, "ts_soundgen: unknown or incomplete argument '%s'\n", a.c_str());
            return Usage();
        }
    }
    // Equal emptiness means both modes or neither were given; exactly one is required.
    if (out.empty() == check.empty()) return Usage();

    if (!check.empty()) return PrintReports(CheckFolder(check), stdout, true) == 0 ? 0 : 1;

    const auto start = std::chrono::steady_clock::now();
    // A clip that failed to render or write ends the run here, before the check and the stamp.
    if (!Generate(out, jobs)) return 1;
    const auto reports = CheckFolder(out);
    const int bad = PrintReports(reports, stdout, table);
    if (bad > 0) {
        std::fprintf(stderr, "ts_soundgen: %d clip(s) in %s failed their check\n", bad, out.c_str());
        return 1;
    }
    uintmax_t bytes = 0;
    for (const ClipDef& def : AllClips()) {
        std::error_code ec;
        bytes += std::filesystem::file_size(out + "/" + std::string(def.name) + ".wav", ec);
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("ts_soundgen: %zu clips, %.1f MB, %.1f s\n", reports.size(), static_cast<double>(bytes) / 1e6,
                secs);
    // Written last, so a failed render or check leaves an earlier stamp untouched and a build step
    // that depends on it will run again.
    if (!stamp.empty()) {
        std::ofstream f(stamp, std::ios::trunc);
        f << "sounds\n";
        // This also catches a file that could not be opened, since writing to it leaves the stream
        // in a failed state.
        if (!f) {
            std::fprintf(stderr, "ts_soundgen: cannot write the stamp %s\n", stamp.c_str());
            return 1;
        }
    }
    return 0;
}
