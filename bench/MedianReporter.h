#pragma once
// Console reporter that keeps each benchmark's median (of its repetitions) by name, for the ratios
// the benchmarks print against their raw baselines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Registers a benchmark as the median reporter wants it: five repetitions of at least half a second,
// reported as their aggregates only.
#define TS_MEDIAN_BENCHMARK(fn) \
    BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true)

namespace ts {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration) {
                singles_[r.benchmark_name()] = r.GetAdjustedRealTime();
                const std::string name = r.benchmark_name();
                repeats_[name.substr(0, name.find("/repeats:"))].push_back(r.GetAdjustedRealTime());
            }
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                const std::string name = r.benchmark_name();
                medians_[name.substr(0, name.find('/'))] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The real time of a benchmark run once, by its full name ("BM_X/64000").
    std::optional<double> Single(const std::string& name) const {
        auto it = singles_.find(name);
        if (it == singles_.end()) return std::nullopt;
        return it->second;
    }

    // Every repetition of a benchmark by its name without the repetition suffix ("BM_X/64000"): the
    // median, the fastest and the slowest; none when it did not run.
    struct Spread {
        double median = 0, min = 0, max = 0;
    };
    std::optional<Spread> Repeated(const std::string& name) const {
        auto it = repeats_.find(name);
        if (it == repeats_.end() || it->second.empty()) return std::nullopt;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return Spread{v[v.size() / 2], v.front(), v.back()};
    }

    // A benchmark's median real time in its own unit; none when it did not run.
    std::optional<double> Median(const std::string& name) const {
        auto it = medians_.find(name);
        if (it == medians_.end()) return std::nullopt;
        return it->second;
    }

    // ours / base from their medians; none when either is missing or the base took no time.
    std::optional<double> Ratio(const std::string& ours, const std::string& base) const {
        auto a = medians_.find(ours), b = medians_.find(base);
        if (a == medians_.end() || b == medians_.end() || b->second <= 0) return std::nullopt;
        return a->second / b->second;
    }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, double> singles_;
    std::map<std::string, std::vector<double>> repeats_;
};

// Runs every registered benchmark with medians and prints "WHAT: ours / raw SDL R (target at most T)"
// from the medians of `ours` and `raw` (nothing when a filter left either out).
inline void RunAgainstRawSdl(const char* ours, const char* raw, const char* what, double target) {
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.Ratio(ours, raw))
        std::printf("\n%s: ours / raw SDL %.3f (target at most %.2f)\n", what, *ratio, target);
}

// The raw side of a frame benchmark: `Raw` replays the draws of `screen`'s frame straight through SDL.
template <class Raw, class Screen>
void RawSdlSameDraws(benchmark::State& state, Screen& screen) {
    Raw raw(screen);
    for (auto _ : state) raw.Frame();
    state.SetLabel(std::to_string(raw.draws()) + " draws per frame");
}

}  // namespace ts
