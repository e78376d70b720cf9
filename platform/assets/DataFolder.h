#pragma once
// The read-only data folder: bundles, the start scene, fonts, sounds and Resources/. The app finds it
// at run time (FindDataFolder in DataFiles.h) and sets it here before anything reads; there is no
// built-in default.
#include <string>
#include <string_view>

namespace ts {

void SetDataFolder(std::string path);
const std::string& DataFolder();
// `relative` inside the data folder; an absolute path is returned unchanged.
std::string DataPath(std::string_view relative);

}  // namespace ts
