// Building a main-mode stage (ZelGamePanel::InitGame: draw, open the stage bundle, two instances,
// Reload of both pictures, the indicators) against decoding the stage's two pictures directly with
// SDL2_image. Target: ratio at most 1.2.
//
// Both sides go through the same ten shipped stages in turn. Between two builds the old pair is
// destroyed and the asset cache released (not timed), so every build decodes its pictures afresh, as
// the game does when one stage follows another.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "bench/BenchGame.h"
#include "bench/BenchTable.h"
#include "bench/MedianReporter.h"
#include "core/UIPanelName.h"
#include "core/base/UIFactory.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/host/FakeLocale.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/time/GameLoop.h"
#include "platform/time/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "play/LevelItem.h"
#include "play/ZelGamePanel.h"

namespace ts {
namespace {

struct StageId {
    int key;  // index into the factory's categories
    int number;
};
constexpr const char* kKeys[] = {"animal", "building", "cartoon", "house", "scenery"};
constexpr std::array<StageId, 10> kStages = {
    {{0, 1}, {1, 7}, {2, 13}, {3, 17}, {4, 23}, {0, 31}, {1, 37}, {2, 41}, {3, 47}, {4, 50}}};

// Draws the listed stages in turn: the factory asks for a category, then for a number.
class StageRandom : public Random {
public:
    int Range(int min, int max) override {
        if (min == 0 && max == 5) return kStages[next].key;
        if (min == 1 && max == 51) {
            const int n = kStages[next].number;
            next = (next + 1) % kStages.size();
            return n;
        }
        return Random::Range(min, max);
    }
    size_t next = 0;
};

std::string PicturePath(StageId s, const char* which) {
    const std::string base = std::string(kKeys[s.key]) + "_" + std::to_string(s.number);
    return std::string(TS_BINARY_DIR) + "/gen/stages/" + base + "/" + base + "_" + which + ".png";
}

class StageBench : public BenchGame {
public:
    StageBench() : BenchGame("bench_stage_build", {.render = false}) {
        Random::SetCurrent(&random);
        Node* canvas = AddCanvas();
        prefs.SetInt("CurrentStage", 1);
        Node* node = UIFactory::instance->CreateUI(UIPanelName::Game, canvas);
        loop->Step(1.f / 60);  // the panel starts: its first stage
        panel = node->GetComponent<ZelGamePanel>();
        Settle();
    }
    ~StageBench() { Shutdown(); }

    // The old pair leaves the tree and nothing keeps its pictures.
    void Settle() {
        loop->Step(1.f / 60);
        loop->Step(1.f / 60);
        assets->ReleaseUnreferenced();
    }

    double BuildMs() {
        const auto t0 = std::chrono::steady_clock::now();
        panel->InitGame();
        // Pictures are decoded when first needed: the build decodes them, as the stage's first frame would.
        for (LevelItem* item : {panel->item1.get(), panel->item2.get()})
            if (item)
                for (Image* image : item->node()->GetComponentsInChildren<Image>(true))
                    if (image->sprite()) benchmark::DoNotOptimize(image->sprite()->Pixels());
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(panel->item2.get());
        Settle();
        return std::chrono::duration<double, std::milli>(t1 - t0).count();
    }

    StageRandom random;
    ZelGamePanel* panel = nullptr;
};

double DecodeMs(StageId s) {
    const std::string plain = PicturePath(s, "plain"), contrast = PicturePath(s, "contrast");
    const auto t0 = std::chrono::steady_clock::now();
    SDL_Surface* a = IMG_Load(plain.c_str());
    SDL_Surface* b = IMG_Load(contrast.c_str());
    const auto t1 = std::chrono::steady_clock::now();
    if (!a || !b) std::fprintf(stderr, "cannot decode %s: %s\n", plain.c_str(), IMG_GetError());
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

StageBench& Bench() {
    static StageBench bench;
    return bench;
}

void BM_InitGame(benchmark::State& state) {
    StageBench& bench = Bench();
    for (auto _ : state) state.SetIterationTime(bench.BuildMs() / 1000);
    state.SetLabel(std::to_string(bench.panel->item1->buttons.size()) + " spots in the last stage");
}
BENCHMARK(BM_InitGame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DecodeTwoPicturesDirectly(benchmark::State& state) {
    size_t next = 0;
    for (auto _ : state) {
        state.SetIterationTime(DecodeMs(kStages[next]) / 1000);
        next = (next + 1) % kStages.size();
    }
}
BENCHMARK(BM_DecodeTwoPicturesDirectly)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Build and decode of the same stage one after the other, so both see the same machine load; the
// sum over every stage of the median of each.
double gBuildMs = 0, gDecodeMs = 0;

double InterleavedRatio(int rounds) {
    StageBench& bench = Bench();
    std::vector<std::vector<double>> build(kStages.size()), decode(kStages.size());
    bench.random.next = 0;
    for (int r = 0; r < rounds; ++r)
        for (size_t s = 0; s < kStages.size(); ++s) {
            build[s].push_back(bench.BuildMs());
            decode[s].push_back(DecodeMs(kStages[s]));
        }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    double b = 0, d = 0;
    for (size_t s = 0; s < kStages.size(); ++s) {
        b += median(build[s]);
        d += median(decode[s]);
    }
    std::printf("interleaved, %d rounds of %zu stages: InitGame %.2f ms, two decodes %.2f ms per stage\n",
                rounds, kStages.size(), b / kStages.size(), d / kStages.size());
    gBuildMs = b / kStages.size();
    gDecodeMs = d / kStages.size();
    return b / d;
}

}  // namespace
}  // namespace ts

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ts::Bench();
    ts::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.Ratio("BM_InitGame", "BM_DecodeTwoPicturesDirectly"))
        std::printf("ratio (medians): %.3f\n", *ratio);
    std::printf("ratio (interleaved): %.3f (target at most 1.2)\n", ts::InterleavedRatio(15));
    ts::RatioRow("stage build (InitGame) vs decoding its two pictures", ts::gBuildMs, ts::gDecodeMs, "ms",
                 1.2);
    benchmark::Shutdown();
    return 0;
}
