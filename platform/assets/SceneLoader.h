#pragma once
// The scene that exists at launch, kept as data: scene.json in the data folder holds
//   { "nodes": [ <node>, ... ] }
// in the layout node format. Its nodes become children of the world's root (so their components
// wake at once), "@path" references resolve from the scene's top ("@Canvas/AdTip"), and picture
// names are resources ("Object/cat" is Resources/Object/cat.png).
#include <cstddef>
#include <string_view>

#include "platform/assets/AssetBundles.h"
#include "platform/scene/World.h"

namespace ts {

// A relative path is taken inside the data folder. Returns the number of top nodes added; a missing
// or malformed file is logged and adds nothing.
size_t LoadScene(std::string_view path, World& world, AssetBundles& assets);

}  // namespace ts
