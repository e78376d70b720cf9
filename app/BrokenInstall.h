#pragma once
// A data folder that cannot run the game (missing, a damaged screen bundle, no fonts, no readable
// start scene or language table) is found before the scene loads, and the player gets a
// full-screen message saying the game's files are damaged and how to reinstall, drawn in block
// letters that need neither a font nor the language table. A first screen that still cannot be
// built from the files ends on the same message.
#include <string>

namespace ts {

class World;

// Empty when the data folder looks whole; otherwise what is wrong, naming the path. Never throws.
std::string FindInstallProblem(const std::string& dataDir);
// Builds "Canvas/BrokenInstall" under the world's root: the message, and `problem` in small text
// (shown when a font is there to draw it).
void BuildBrokenInstallScreen(World& world, const std::string& problem);
// Logs `problem`, destroys everything the scene holds (at the end of the frame, so this may run
// inside one) and builds the broken-install screen in its place.
void ShowBrokenInstallScreen(World& world, const std::string& problem);

}  // namespace ts
