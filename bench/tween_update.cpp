// Tween update: 64,000 running tweens in sequences, advanced one frame per iteration. Reports the
// time per running tween and the heap allocations per frame (counted by the operator new below),
// against the raw operation: the same eased writes straight into the nodes.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <cstdlib>
#include <new>
#include <vector>

#include "bench/BenchTable.h"
#include "bench/MedianReporter.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace {
// Every allocation of the process; the benchmarks read it before and after their timed loop.
size_t gAllocations = 0;
}  // namespace

// Out of line, so the compiler does not pair an inlined malloc with a free it cannot see through.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

constexpr float kFrame = 1 / 60.f;

struct Scene {
    ts::World world;
    ts::TweenManager tweens;
    std::vector<ts::Node*> nodes;
    std::vector<ts::Image*> images;

    explicit Scene(int count) {
        ts::TweenManager::SetCurrent(&tweens);
        // Panels of 100 cells, as a screen full of tiles would be.
        for (int i = 0; i < count; ++i) {
            if (i % 100 == 0) world.root()->CreateChild("Panel");
            ts::Node* panel = world.root()->children().back().get();
            ts::Node* n = panel->CreateChild("Cell");
            nodes.push_back(n);
            images.push_back(n->AddComponent<ts::Image>());
        }
    }
    ~Scene() { ts::TweenManager::SetCurrent(nullptr); }
};

// The pulse a button plays forever: three scale steps on the default ease.
ts::Sequence Pulse(ts::Node* n) {
    return ts::Sequence::Create()
        .Append(ts::Tweens::LocalScale(n, 1.1f, 0.3f))
        .Append(ts::Tweens::LocalScale(n, 0.9f, 0.3f))
        .Append(ts::Tweens::LocalScale(n, 1.f, 0.3f))
        .SetLoops(-1);
}

size_t gUpdateAllocations = 0;  // in every measured tween update, for the table

void Report(benchmark::State& state, int running, size_t allocationsBefore) {
    const size_t allocations = gAllocations - allocationsBefore;
    gUpdateAllocations += allocations;
    state.counters["ns_per_running_tween"] = benchmark::Counter(
        running, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["running_tweens"] = running;
}

// One sequence per node, one step of each playing at any time: 64,000 running tweens.
void BM_PulseSequences(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene(count);
    for (ts::Node* n : scene.nodes) Pulse(n);
    for (int i = 0; i < 120; ++i) scene.tweens.Update(kFrame);  // past the first loop: steady state
    const size_t before = gAllocations;
    for (auto _ : state) scene.tweens.Update(kFrame);
    Report(state, count, before);
}
BENCHMARK(BM_PulseSequences)->Arg(1000)->Arg(8000)->Unit(benchmark::kMicrosecond);
// The table's row: five runs each of the pulses and the raw writes at 64,000.
BENCHMARK(BM_PulseSequences)->Arg(64000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// Steps of four joined tweens (scale, move, colour, fill): 16,000 sequences, 64,000 running tweens.
void BM_JoinedSequences(benchmark::State& state) {
    const int running = static_cast<int>(state.range(0));
    Scene scene(running / 4);
    for (size_t i = 0; i < scene.nodes.size(); ++i) {
        ts::Node* n = scene.nodes[i];
        ts::Image* img = scene.images[i];
        ts::Sequence::Create()
            .Append(ts::Tweens::LocalScale(n, 1.2f, 0.5f))
            .Join(ts::Tweens::LocalMoveY(n, 40, 0.5f))
            .Join(ts::Tweens::Color(img, ts::Color(1, 0, 0, 1), 0.5f))
            .Join(ts::Tweens::Fill(img, 0.5f, 0.5f))
            .Append(ts::Tweens::LocalScale(n, 1.f, 0.5f))
            .Join(ts::Tweens::LocalMoveY(n, 0, 0.5f))
            .Join(ts::Tweens::Color(img, ts::Color::White(), 0.5f))
            .Join(ts::Tweens::Fill(img, 1, 0.5f))
            .SetLoops(-1);
    }
    for (int i = 0; i < 120; ++i) scene.tweens.Update(kFrame);
    const size_t before = gAllocations;
    for (auto _ : state) scene.tweens.Update(kFrame);
    Report(state, running, before);
}
BENCHMARK(BM_JoinedSequences)->Arg(64000)->Unit(benchmark::kMicrosecond);

// Short sequences that end and are replaced all the time: each node runs a three-step sequence of
// about one second whose completion starts the next one, so about 1,000 end and start each frame
// while 64,000 run. The frame includes building the replacements.
void StartShort(Scene& scene, size_t i);

struct Restart {
    Scene* scene;
    size_t i;
    void operator()() const { StartShort(*scene, i); }
};

void StartShort(Scene& scene, size_t i) {
    ts::Node* n = scene.nodes[i];
    ts::Sequence::Create()
        .Append(ts::Tweens::LocalScale(n, 1.1f, 0.3f))
        .Append(ts::Tweens::LocalScale(n, 1.f, 0.3f))
        .AppendInterval(0.45f)
        .OnComplete(Restart{&scene, i});
}

void BM_SequenceChurn(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene(count);
    // Spread the starts over a second so that the ends fall evenly across frames.
    for (size_t i = 0; i < scene.nodes.size(); ++i) {
        StartShort(scene, i);
        if (i % 1000 == 999) scene.tweens.Update(kFrame);
    }
    for (int i = 0; i < 240; ++i) scene.tweens.Update(kFrame);
    const size_t before = gAllocations;
    for (auto _ : state) scene.tweens.Update(kFrame);
    Report(state, count, before);
}
BENCHMARK(BM_SequenceChurn)->Arg(64000)->Unit(benchmark::kMicrosecond);

void BM_StandaloneTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene(count);
    for (ts::Node* n : scene.nodes) ts::Tweens::LocalScale(n, 2.f, 0.5f).SetLoops(-1);
    for (int i = 0; i < 120; ++i) scene.tweens.Update(kFrame);
    const size_t before = gAllocations;
    for (auto _ : state) scene.tweens.Update(kFrame);
    Report(state, count, before);
}
BENCHMARK(BM_StandaloneTweens)->Arg(1000)->Arg(8000)->Arg(64000)->Unit(benchmark::kMicrosecond);

// The raw operation: the same eased scale written straight into the same nodes, no handles,
// no liveness checks, no timeline.
void BM_RawEasedWrites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene(count);
    std::vector<float> elapsed(scene.nodes.size(), 0);
    const size_t before = gAllocations;
    for (auto _ : state) {
        for (size_t i = 0; i < scene.nodes.size(); ++i) {
            float& t = elapsed[i];
            t += kFrame;
            if (t >= 0.3f) t -= 0.3f;
            const float e = ts::Evaluate(ts::Ease::OutQuad, t / 0.3f);
            const float v = 1 + 0.1f * e;
            scene.nodes[i]->SetLocalScale({v, v, v});
        }
        benchmark::ClobberMemory();
    }
    Report(state, count, before);
}
BENCHMARK(BM_RawEasedWrites)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawEasedWrites)->Arg(64000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ts::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Per running tween: the pulses run one step each, the raw writes one node each; the median of
    // five runs with the fastest and the slowest.
    auto pulse = reporter.Repeated("BM_PulseSequences/64000"),
         raw = reporter.Repeated("BM_RawEasedWrites/64000");
    if (pulse && raw) {
        const double perTween = pulse->median * 1000 / 64000, rawPerTween = raw->median * 1000 / 64000;
        char ours[96], base[96];
        std::snprintf(ours, sizeof ours, "%.1f ns (%.1f-%.1f)", perTween, pulse->min * 1000 / 64000,
                      pulse->max * 1000 / 64000);
        std::snprintf(base, sizeof base, "%.1f ns (%.1f-%.1f)", rawPerTween, raw->min * 1000 / 64000,
                      raw->max * 1000 / 64000);
        ts::TableRow("tweens: 64,000 looping pulses vs the same eased writes, per tween (median of 5, range)",
                     ours, base, pulse->median / raw->median, "<= 25 ns a tween, 0 allocations per frame",
                     perTween <= 25 && gUpdateAllocations == 0);
    }
    benchmark::Shutdown();
    return 0;
}
