// JSON: ParseJson (depth check and cap included) on a long array of small objects, the shape of a
// bundle's templates.json, against nlohmann's own parse of the same text. Prints ours / raw; the
// depth check must keep it near 1 (a per-value callback made it grow with the size of the text).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/MedianReporter.h"
#include "platform/json/Json.h"

namespace {

std::string ArrayOfObjects(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        if (i) text += ',';
        text += R"({"name":"n)" + std::to_string(i) + R"(","children":[{"a":1},{"b":[2,3]}]})";
    }
    return text + "]";
}

const std::string& Text() {
    static const std::string text = ArrayOfObjects(80000);
    return text;
}

void BM_ParseJson(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ts::ParseJson(Text(), "bench"));
}
BENCHMARK(BM_ParseJson)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_RawParse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ts::Json::parse(Text()));
}
BENCHMARK(BM_RawParse)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ts::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.Ratio("BM_ParseJson", "BM_RawParse"))
        std::printf("ratio ParseJson / raw parse (medians): %.3f\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
