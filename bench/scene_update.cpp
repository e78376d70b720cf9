// Scene update of 5,000 nodes with one trivial component each: the cost of the Update phase per
// node, against the raw operation (a virtual call on each component held in a flat vector).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/scene/World.h"

namespace {

class Counter : public ts::Cloneable<Counter> {
public:
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

// Panels of 10 rows of 5 nodes: a tree of realistic depth rather than one flat list.
void BuildScene(ts::World& world, int nodes) {
    int made = 0;
    while (made < nodes) {
        ts::Node* panel = world.root()->CreateChild("Panel");
        for (int r = 0; r < 10 && made < nodes; ++r) {
            ts::Node* row = panel->CreateChild("Row");
            for (int c = 0; c < 5 && made < nodes; ++c, ++made)
                row->CreateChild("Cell")->AddComponent<Counter>();
        }
    }
}

void BM_SceneUpdate(benchmark::State& state) {
    ts::World world;
    const int nodes = static_cast<int>(state.range(0));
    BuildScene(world, nodes);
    world.RunStarts();
    for (auto _ : state) world.RunUpdates();
    state.counters["ns_per_node"] =
        benchmark::Counter(static_cast<double>(nodes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneUpdate)->Arg(5000);

// The raw operation: the same virtual calls with no tree walk and no activity checks.
void BM_RawVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<ts::Component>> comps;
    const int nodes = static_cast<int>(state.range(0));
    for (int i = 0; i < nodes; ++i) comps.push_back(std::make_unique<Counter>());
    for (auto _ : state)
        for (auto& c : comps) static_cast<Counter*>(c.get())->Update();
    state.counters["ns_per_node"] =
        benchmark::Counter(static_cast<double>(nodes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RawVirtualCalls)->Arg(5000);

}  // namespace

BENCHMARK_MAIN();
