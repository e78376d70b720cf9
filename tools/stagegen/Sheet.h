#pragma once
#include <string>
#include <vector>

namespace ts::stagegen {

// Renders sample stages of a category into one PNG for review: each stage's plain picture above
// its altered one, with the spots outlined on both.
bool WriteSheet(const std::string& category, const std::vector<int>& numbers, const std::string& path,
                int columns, double scale, std::string& error);

}  // namespace ts::stagegen
