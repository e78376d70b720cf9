#pragma once
// The read-only data folder: bundles, the start scene, fonts, sounds and Resources/. Its path is a
// setting (the app passes --data); the default is the folder the build assembles.
#include <string>
#include <string_view>

namespace ts {

void SetDataFolder(std::string path);
const std::string& DataFolder();
// `relative` inside the data folder; an absolute path is returned unchanged.
std::string DataPath(std::string_view relative);

}  // namespace ts
