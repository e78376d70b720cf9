#pragma once
// The review sheet: every picture of the catalogue with its name, on a neutral checkered ground.
#include <string>
#include <vector>

#include "Catalogue.h"

namespace ts::uiart {

struct SheetOptions {
    std::string filter;  // only pictures whose name or bundle contains it (empty: all)
    int cell = 200;      // the box each picture is scaled into (never enlarged)
    int columns = 10;
};

bool WriteSheet(const std::vector<Art>& arts, const std::string& file, const SheetOptions& options, int jobs);

}  // namespace ts::uiart
