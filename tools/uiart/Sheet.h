#pragma once
// The review sheet: every picture of the catalogue with its name, on a neutral checkered ground.
#include <string>
#include <vector>

#include "Catalogue.h"

namespace ts::uiart {

struct SheetOptions {
    std::string filter;  // comma-separated words; a picture matches one by name or bundle (empty: all)
    int cell = 200;      // the box each picture is scaled into (never enlarged)
    int columns = 10;
    double zoom = 1;
    bool mockups = true;  // append the screen mock-ups (when no filter is given)     // largest scale a
                          // picture is drawn at (above 1 to inspect details)
};

bool WriteSheet(const std::vector<Art>& arts, const std::string& file, const SheetOptions& options, int jobs);

}  // namespace ts::uiart
