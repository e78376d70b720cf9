#pragma once
// The component types of the hub, its two ad windows and the frame's result panel. Each game registers
// its own types with Register<Name>Components (declared by core/base/MiniGameCatalogue.h, defined in
// its screen's source), which the composition root (app/GameComponents.cpp) calls for every row of
// the catalogue beside this one: the hub and frame cannot see the games built on them.
namespace ts {

class ComponentRegistry;

void RegisterMiniGameComponents(ComponentRegistry& registry);

}  // namespace ts
