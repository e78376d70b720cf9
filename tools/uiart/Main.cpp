// ts_uiart_tool: draws every UI, medal and mini-game picture at build time.
//   ts_uiart_tool --out DIR [--stamp FILE] [--jobs N]
//   ts_uiart_tool --sheet FILE [--filter TEXT] [--cell N] [--columns N] [--zoom F] [--jobs N]
//   ts_uiart_tool --mockups DIR   (the screen mock-ups of the sheet, full size, for review)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Catalogue.h"
#include "Mockups.h"
#include "Sheet.h"
#include "Writer.h"
#include "tools/cairokit/Png.h"

namespace {

// Returns the exit status for a bad command line, so main can return the call directly. Work that
// fails later exits with 1 instead, which lets a build script tell the two apart.
int Usage() {
    std::fprintf(
        stderr,
        "usage: ts_uiart_tool --out DIR [--stamp FILE] [--jobs N]\n"
        "       ts_uiart_tool --sheet FILE [--filter TEXT] [--cell N] [--columns N] [--zoom F] [--jobs N]\n"
        "       ts_uiart_tool --mockups DIR\n");
    return 2;
}

// Accepts only text that strtol reads to the end: "12x" stops at the x and fails, and the empty
// string, which would pass that test, is caught separately. A number too big for long is clamped
// by strtol and then falls outside hi. On failure out keeps its old value.
bool ToInt(const std::string& s, int lo, int hi, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ts::uiart;
    std::string out, stamp, sheet, mockDir;
    SheetOptions sheetOptions;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. The cap
    // of 8 applies to this default only; --jobs can ask for up to 64.
    int jobs = static_cast<int>(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Each option takes a value, so a last word with nothing after it is an error before its
        // name is even looked at.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "ts_uiart_tool: '%s' wants a value\n", a.c_str());
            return Usage();
        }
        const std::string v = argv[++i];
        if (a == "--out") {
            out = v;
        } else if (a == "--stamp") {
            stamp = v;
        } else if (a == "--sheet") {
            sheet = v;
        } else if (a == "--mockups") {
            mockDir = v;
        } else if (a == "--filter") {
            sheetOptions.filter = v;
        } else if (a == "--zoom") {
            sheetOptions.zoom = std::atof(v.c_str());
            // atof gives 0 for text such as "abc", so the lower bound also turns away words that
            // hold no number.
            if (sheetOptions.zoom <= 0.01 || sheetOptions.zoom > 16) {
                std::fprintf(stderr, "ts_uiart_tool: --zoom wants a factor between 0.01 and 16, got '%s'\n",
                             v.c_str());
                return 2;
            }
        } else if (a == "--cell" || a == "--columns" || a == "--jobs") {
            int n = 0;
            // One branch serves three options: --cell may go up to 4000, the other two up to 64.
            // The checked number is then assigned to whichever variable the option names.
            if (!ToInt(v, 1, a == "--cell" ? 4000 : 64, n)) {
                std::fprintf(stderr, "ts_uiart_tool: %s wants a whole number in range, got '%s'\n", a.c_str(),
                             v.c_str());
                return 2;
            }
            (a == "--cell" ? sheetOptions.cell : a == "--columns" ? sheetOptions.columns : jobs) = n;
        } else {
            std::fprintf(stderr, "ts_uiart_tool: unknown argument '%s'\n", a.c_str());
            return Usage();
        }
    }
    // Exactly one of the three modes must be chosen. Giving both --out and --sheet makes the sum 2
    // and prints the usage, as does giving none. An empty value counts as not given.
    if ((out.empty() ? 0 : 1) + (sheet.empty() ? 0 : 1) + (mockDir.empty() ? 0 : 1) != 1) return Usage();

    const auto t0 = std::chrono::steady_clock::now();
    const std::vector<Art> arts = BuildCatalogue();
    if (!mockDir.empty()) {
        // This overload reports through ec instead of throwing. If the folder could not be made,
        // the writes below fail and set the exit status.
        std::error_code ec;
        std::filesystem::create_directories(mockDir, ec);
        int n = 0;
        bool ok = true;
        // Each surface belongs to this loop and is destroyed whether or not its write worked. A
        // failed write does not stop the rest; ok carries it to the exit status.
        for (Mockup& m : RenderMockups(arts)) {
            const std::string file = mockDir + "/mock_" + std::to_string(++n) + ".png";
            std::string error;
            if (!ts::cairokit::WriteSurfacePng(m.surface, file, error)) {
                std::fprintf(stderr, "ts_uiart_tool: %s\n", error.c_str());
                ok = false;
            }
            cairo_surface_destroy(m.surface);
        }
        std::printf("ts_uiart_tool: %d mock-ups in %s\n", n, mockDir.c_str());
        return ok ? 0 : 1;
    }
    if (!sheet.empty()) {
        if (!WriteSheet(arts, sheet, sheetOptions, jobs)) return 1;
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("ts_uiart_tool: sheet %s (%.2f s)\n", sheet.c_str(), s);
        return 0;
    }
    WriteStats stats;
    // The stamp comes after this return, so a failed run never leaves a fresh one behind.
    if (!WriteAll(arts, out, jobs, stats)) return 1;
    if (!stamp.empty()) {
        std::ofstream f(stamp, std::ios::trunc);
        f << stats.pictures << " pictures\n";
        // Covers a failed open as well, since the insertion above does nothing on a stream that is
        // already in error.
        if (!f) {
            std::fprintf(stderr, "ts_uiart_tool: cannot write %s\n", stamp.c_str());
            return 1;
        }
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("ts_uiart_tool: %d pictures, %.1f MB, %d stale removed, %d jobs, %.2f s\n", stats.pictures,
                stats.bytes / 1048576.0, stats.removed, jobs, s);
    return 0;
}
