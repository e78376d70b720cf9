#pragma once
// The component types of the hub, its two ad windows and the frame's result panel. Each game folder
// registers its own screen with Register<Game>GameComponents (minigames/<game>/), which the
// composition root (app/GameComponents.cpp) calls beside this one: the hub and frame cannot see the
// games built on them.
namespace ts {

class ComponentRegistry;

void RegisterMiniGameComponents(ComponentRegistry& registry);

}  // namespace ts
