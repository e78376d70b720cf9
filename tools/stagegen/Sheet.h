#pragma once
#include <string>
#include <vector>

namespace ts::stagegen {

// Renders sample stages of a category into one PNG for review: each stage's plain picture above
// its altered one, with the spots outlined on both.
bool WriteSheet(const std::string& category, const std::vector<int>& numbers, const std::string& path,
                int columns, double scale, std::string& error);

// One sheet per scene type (a night scene goes with its day one) of the given stages, written to
// DIR/<category>_<scene>.png, e.g. animal_pond.png, normal_animal_pond.png.
bool WriteSceneSheets(const std::string& category, const std::vector<int>& numbers, const std::string& dir,
                      int columns, double scale, std::string& error);

}  // namespace ts::stagegen
