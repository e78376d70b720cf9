#pragma once
// Checks a Sounds folder against the clip list: format, length, level, clean edges and loop points, and
// music sitting under the effects. Prints a table of what it measured.
#include <cstdio>
#include <string>
#include <vector>

#include "Clips.h"

namespace ts::soundgen {

struct ClipReport {
    std::string name;
    ClipKind kind;
    bool read = false;
    int channels = 0, rate = 0;
    double seconds = 0;
    double peakDb = -200, rmsDb = -200;
    double loudDb = -200;  // loudest 100 ms
    double edge =
        0;  // effects: the larger of the first and last sample; music: the step across the loop point
    double edgeLimit = 0;
    std::vector<std::string> faults;
};

// One report per clip of the list, in its order.
std::vector<ClipReport> CheckFolder(const std::string& dir);
// The table; returns the number of clips with faults, each listed under the table.
int PrintReports(const std::vector<ClipReport>& reports, std::FILE* out, bool table);

}  // namespace ts::soundgen
