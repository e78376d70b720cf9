// A hit test through 2,000 graphics: the cost per graphic visited, and the heap allocations per hit
// test (the target is none), against the raw operation (the same point-in-quad tests over a flat
// array of precomputed inverse matrices).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

#include "bench/AllocationCounter.h"

using ts::gAllocations;

namespace {

constexpr int kGraphics = 2000;

constexpr ts::Vec2 kProbe{500, 900};

// Panels of 10 rows of 5 cells, like a grid screen: each panel is masked, each cell has an image,
// a button and a text label, some cells are turned. The probe point lies inside every mask but
// outside every cell except the very first one, so the walk tests all 2,000 quads before it hits
// the back-most cell's label: the worst case.
ts::Node* BuildScene(ts::World& world) {
    int made = 0;
    ts::Node* first = nullptr;
    while (made < kGraphics) {
        ts::Node* panel = world.root()->CreateChild("Panel");
        panel->SetSize({1080, 1920});
        panel->AddComponent<ts::RectMask>();
        for (int r = 0; r < 10 && made < kGraphics; ++r) {
            ts::Node* row = panel->CreateChild("Row");
            row->SetSize({1080, 100});
            for (int c = 0; c < 5 && made < kGraphics; ++c) {
                ts::Node* cell = row->CreateChild("Cell");
                cell->SetSize({200, 100});
                cell->SetLocalEuler({0, 0, static_cast<float>(c)});  // some turned a little
                cell->AddComponent<ts::Image>();
                cell->AddComponent<ts::Button>();
                ts::Node* label = cell->CreateChild("Label");
                label->AddComponent<ts::Text>();
                made += 2;
                if (!first) {
                    cell->SetLocalPosition(kProbe);
                    first = label;
                }
            }
        }
    }
    return first;
}

void BM_HitTest(benchmark::State& state) {
    ts::World world;
    ts::Node* expected = BuildScene(world);
    long long before = gAllocations.load();
    ts::Graphic* hit = nullptr;
    for (auto _ : state) {
        hit = ts::RaycastFront(world.root(), kProbe);
        benchmark::DoNotOptimize(hit);
    }
    long long allocations = gAllocations.load() - before;
    if (!hit || hit->node() != expected) state.SkipWithError("the hit test found the wrong graphic");
    state.counters["graphics"] = kGraphics;
    state.counters["ns_per_graphic"] = benchmark::Counter(
        kGraphics, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_hit_test"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_HitTest);

// The same number of quads as precomputed inverse matrices in one array: the floor for the test.
void BM_RawQuadTests(benchmark::State& state) {
    std::vector<ts::Affine2> inverses(kGraphics);
    for (int i = 0; i < kGraphics; ++i) {
        ts::Affine2 m{1, 0, 0, 1, static_cast<float>(i % 7), static_cast<float>(i % 5)};
        m.Invert(inverses[static_cast<size_t>(i)]);
    }
    const ts::Rect r{-100, -50, 200, 100};
    for (auto _ : state) {
        int hits = 0;
        for (size_t i = inverses.size(); i-- > 0;) hits += r.Contains(inverses[i].Apply(kProbe)) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["ns_per_graphic"] = benchmark::Counter(
        kGraphics, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RawQuadTests);

}  // namespace

BENCHMARK_MAIN();
