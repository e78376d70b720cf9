/*
 * Adds two driver commands that measure real-time behaviour. A per-frame hook feeds a shared tally
 * of the slowest steps, which "report frames" prints. "live" temporarily wraps the loop's render
 * callback and the pacing's quit check, runs the paced loop until a wall-clock deadline, then
 * prints CPU use, present rate and frame times. Heap counts are added only when a counting
 * function is found in the process.
 */
#include "app/PacingCommands.h"

#include <dlfcn.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "platform/render/SdlPacing.h"
#include "platform/scene/World.h"
#include "platform/time/GameLoop.h"

namespace ts {
namespace {

// User plus system time summed over all threads of the process, so the share that "live" prints
// can exceed 100 %.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The screen in front: the last active full-canvas panel built from a layout.
std::string ScreenInFront(GameLoop& loop) {
    Node* canvas = loop.world().root()->Find("Canvas");
    if (!canvas) return "?";
    // Walks backwards because later siblings draw over earlier ones, so the first match is the
    // frontmost.
    for (size_t i = canvas->childCount(); i-- > 0;) {
        Node* n = canvas->child(i);
        if (!n->activeSelf() || n->name().find("(Clone)") == std::string::npos) continue;
        if (n->size().x >= 1080 && n->size().y >= 1920) return n->name();
    }
    return "?";
}

struct SlowFrames {
    int frames = 0;
    double worstAfterStart = 0, worst = 0;
    std::string worstAfterStartScreen = "?", worstScreen = "?";
};

std::string Ms(double seconds) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", seconds * 1000);
    return b;
}

// Heap allocations of the whole process so far, when bench_malloc_count is preloaded; else null.
using MallocCalls = uint64_t (*)();
// Looks the symbol up at run time, so the program links and runs without the counter; callers must
// check for null.
MallocCalls MallocCounter() {
    return reinterpret_cast<MallocCalls>(dlsym(RTLD_DEFAULT, "ts_malloc_calls"));
}

}  // namespace

void AddPacingCommands(Driver& driver) {
    // Shared ownership: both callbacks below outlive this function and use the same tally.
    auto slow = std::make_shared<SlowFrames>();
    driver.onFrame = [slow, &driver](double seconds) {
        GameLoop& loop = *driver.services().loop;
        if (seconds > slow->worst) {
            slow->worst = seconds;
            slow->worstScreen = ScreenInFront(loop);
        }
        // The increment sits left of && so that it happens on every frame; the first frame sees 0
        // and is kept out of the after-start figure.
        if (slow->frames++ > 0 && seconds > slow->worstAfterStart) {
            slow->worstAfterStart = seconds;
            slow->worstAfterStartScreen = ScreenInFront(loop);
        }
    };
    driver.AddCommand("report frames", 0, 0, [slow](Driver& d, const Driver::Args&) {
        d.out() << "frames: " << slow->frames << ", slowest after start-up " << Ms(slow->worstAfterStart)
                << " ms on " << slow->worstAfterStartScreen << ", slowest overall " << Ms(slow->worst)
                << " ms on " << slow->worstScreen << "\n";
        d.out().flush();
        return true;
    });
    driver.AddCommand("live", 1, 1, [](Driver& d, const Driver::Args& a) {
        double seconds = 0;
        try {
            seconds = std::stod(a[0].text);
        } catch (...) {
            return d.Fail("a number of seconds", a[0].text);
        }
        GameLoop& loop = *d.services().loop;
        double end = 0, frameStart = 0;
        int presents = 0;
        std::vector<double> presentedFrames;
        // Reserved: the measured frames must not allocate for the measuring.
        presentedFrames.reserve(static_cast<size_t>(seconds * 250) + 64);
        const MallocCalls mallocs = MallocCounter();
        GameLoop::Pacing pacing = WindowPacing({});
        const auto now = pacing.now;
        // The quit check also stamps the frame's start, so a frame time runs from the latest check
        // to the end of its render.
        pacing.quit = [&] {
            frameStart = now();
            return frameStart >= end;
        };
        auto render = loop.render;
        loop.render = [&] {
            if (render) render();
            // Renders that presented nothing are left out of both the count and the p95.
            if (!loop.presented) return;
            ++presents;
            presentedFrames.push_back(now() - frameStart);
        };
        const uint64_t mallocs0 = mallocs ? mallocs() : 0;
        const double cpu0 = CpuSeconds(), wall0 = now();
        // Set just before the run, since the quit check reads it by reference and would stop at
        // once on the initial 0.
        end = wall0 + seconds;
        loop.RunPaced(pacing);
        const double cpu = CpuSeconds() - cpu0, wall = now() - wall0;
        const uint64_t allocated = mallocs ? mallocs() - mallocs0 : 0;
        // The wrapper refers to locals of this command, so it must not stay installed after the
        // return.
        loop.render = render;
        double p95 = 0;
        if (!presentedFrames.empty()) {
            std::sort(presentedFrames.begin(), presentedFrames.end());
            // With 200 samples the index is 190, the 191st smallest; with one sample it is 0.
            p95 = presentedFrames[std::min(presentedFrames.size() - 1, presentedFrames.size() * 95 / 100)];
        }
        char line[300];
        std::snprintf(
            line, sizeof line,
            "live: %.1f s, cpu %.2f %% of one core, %d presents (%.1f per second), frame p95 %.2f ms", wall,
            100 * cpu / wall, presents, presents / wall, p95 * 1000);
        d.out() << line;
        if (mallocs) {
            std::snprintf(line, sizeof line, ", mallocs %llu (%.1f per present, %.1f per second)",
                          static_cast<unsigned long long>(allocated),
                          presents ? static_cast<double>(allocated) / presents : 0.0,
                          static_cast<double>(allocated) / wall);
            d.out() << line;
        }
        d.out() << "\n";
        d.out().flush();
        return true;
    });
}

}  // namespace ts
