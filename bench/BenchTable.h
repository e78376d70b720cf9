#pragma once
// One row of the table scripts/bench prints: the goal, our figure, the raw baseline measured in the
// same run, their ratio, the target and whether it is met. Rows go to stdout as tab-separated lines
// starting "@row", which the script gathers; the benchmark's own output stays as it was.
#include <cstdio>
#include <string>

namespace ts {

inline std::string Figure(double value, const char* unit, int decimals = 2) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f %s", decimals, value, unit);
    return b;
}

inline void TableRow(const std::string& goal, const std::string& ours, const std::string& raw, double ratio,
                     const std::string& target, bool met) {
    std::printf("@row\t%s\t%s\t%s\t%s\t%s\t%s\n", goal.c_str(), ours.c_str(), raw.c_str(),
                ratio > 0 ? Figure(ratio, "x", 3).c_str() : "-", target.c_str(), met ? "met" : "NOT MET");
    std::fflush(stdout);
}

// A row for a ratio against an upper limit.
inline void RatioRow(const std::string& goal, double ours, double raw, const char* unit, double limit,
                     int decimals = 2) {
    const double ratio = raw > 0 ? ours / raw : 0;
    char target[32];
    std::snprintf(target, sizeof target, "<= %.2f x", limit);
    TableRow(goal, Figure(ours, unit, decimals), Figure(raw, unit, decimals), ratio, target,
             raw > 0 && ratio <= limit);
}

}  // namespace ts
