// Loading a shipped stage bundle (its template shows the stage's two pictures) and instantiating it
// twice, against decoding the same two pictures (lossless WebP or PNG, as packed) with SDL2_image
// directly. Target: ratio <= 1.15, from
// the medians of interleaved rounds (and of five Google Benchmark repetitions, printed too).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "bench/BenchTable.h"
#include "bench/MedianReporter.h"
#include "platform/assets/Archive.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"

namespace fs = std::filesystem;

namespace {

// A shipped stage bundle of the build's data folder, and its two pictures written out as plain
// files for the direct decode.
constexpr const char* kStage = "house_17";

struct Fixture {
    fs::path dir;
    std::string bundle;
    std::string pngs[2];
    ts::ComponentRegistry registry;
    bool ok = false;

    Fixture() {
        ts::RegisterGameComponents(registry);
        ts::InstallComponentLookup(registry);
        dir = fs::temp_directory_path() / ("ts-bench-bundle-" + std::to_string(getpid()));
        fs::create_directories(dir);
        bundle = std::string(TS_DATA_DIR) + "/" + kStage + ".ab";
        std::string error;
        auto archive = ts::Archive::Open(bundle, error);
        if (!archive) {
            std::fprintf(stderr, "bench_bundle_load: %s: %s\n", bundle.c_str(), error.c_str());
            return;
        }
        const char* suffixes[2] = {"_plain", "_contrast"};
        for (int i = 0; i < 2; ++i) {
            std::string bytes;
            const std::string stem = std::string(kStage) + suffixes[i];
            const std::string name = archive->Exists(stem + ".webp") ? stem + ".webp" : stem + ".png";
            if (!archive->Read(name, bytes, error)) {
                std::fprintf(stderr, "bench_bundle_load: %s in %s: %s\n", name.c_str(), bundle.c_str(),
                             error.c_str());
                return;
            }
            pngs[i] = (dir / name).string();
            std::ofstream(pngs[i], std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        ok = true;
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

// One full cycle as the stage screen does it: open, load, instantiate twice, close; then the
// screen is left and its assets released, so the next round decodes again.
void LoadCycle(ts::AssetBundles& assets, ts::World& world) {
    ts::Bundle b = assets.Open(F().bundle);
    ts::TemplatePtr t = b.LoadTemplate("17");
    if (!t) return;
    ts::Node* first = ts::Instantiate(*t, world.root());
    ts::Node* second = ts::Instantiate(*t, world.root());
    b.Close();
    // Pictures are decoded when first needed: the round decodes them, as the stage's first frame would.
    for (ts::Image* image : first->GetComponentsInChildren<ts::Image>(true))
        if (image->sprite()) benchmark::DoNotOptimize(image->sprite()->Pixels());
    benchmark::DoNotOptimize(first);
    world.Destroy(first);
    world.Destroy(second);
    world.FlushDestroys();
    t.reset();
    assets.ReleaseUnreferenced();
}

// The raw operation: decode both pictures and hold them while they are "shown", as the bundle
// side holds its sprites until the screen is left; then free them.
void DecodeCycle() {
    SDL_Surface* surfaces[2];
    for (int i = 0; i < 2; ++i) surfaces[i] = IMG_Load(F().pngs[i].c_str());
    benchmark::DoNotOptimize(surfaces);
    for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
}

// Each side starts from a trimmed heap. Both free a few megabytes of pixels at the end of a round, and
// whether glibc gives that back to the system depends on the order of the frees: without this, one
// side started on pages the other had left mapped and the ratio measured the allocator's trimming
// (about 450 page faults a round) more than the load.
void TrimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void BM_BundleLoadAndInstantiateTwice(benchmark::State& state) {
    ts::AssetBundles assets(F().registry);
    ts::World world;
    for (auto _ : state) {
        state.PauseTiming();
        TrimHeap();
        state.ResumeTiming();
        LoadCycle(assets, world);
    }
}
BENCHMARK(BM_BundleLoadAndInstantiateTwice)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DecodeTwoPngsDirectly(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TrimHeap();
        state.ResumeTiming();
        DecodeCycle();
    }
}
BENCHMARK(BM_DecodeTwoPngsDirectly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The two measured alternately, round by round, so both see the same machine load; the medians of
// the rounds.
double gLoadMs = 0, gDecodeMs = 0;
double InterleavedRatio(int rounds) {
    using Clock = std::chrono::steady_clock;
    ts::AssetBundles assets(F().registry);
    ts::World world;
    std::vector<double> load, decode;
    for (int i = 0; i < rounds; ++i) {
        TrimHeap();
        auto t0 = Clock::now();
        LoadCycle(assets, world);
        auto t1 = Clock::now();
        TrimHeap();
        auto t2 = Clock::now();
        DecodeCycle();
        auto t3 = Clock::now();
        load.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        decode.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    }
    std::sort(load.begin(), load.end());
    std::sort(decode.begin(), decode.end());
    gLoadMs = load[load.size() / 2];
    gDecodeMs = decode[decode.size() / 2];
    std::printf("interleaved, median of %d rounds: bundle %.3f ms, direct decode %.3f ms\n", rounds, gLoadMs,
                gDecodeMs);
    return gLoadMs / gDecodeMs;
}

}  // namespace

int main(int argc, char** argv) {
    ts::SetLogToStderr(false);
    benchmark::Initialize(&argc, argv);
    if (!F().ok) return 1;
    ts::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.Ratio("BM_BundleLoadAndInstantiateTwice", "BM_DecodeTwoPngsDirectly"))
        std::printf("ratio (medians of 5 repetitions): %.3f\n", *ratio);
    std::printf("ratio (interleaved): %.3f (target <= 1.15)\n", InterleavedRatio(40));
    ts::RatioRow(
        std::string("bundle load: shipped ") + kStage + ".ab, instantiated twice, vs decoding its PNGs",
        gLoadMs, gDecodeMs, "ms", 1.15);
    benchmark::Shutdown();
    return 0;
}
