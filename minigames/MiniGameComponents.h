#pragma once
// The mini-games' component types under the names layouts use: the hub, its two ad windows, the
// frame's result panel and every game screen with its own pieces.
namespace ts {

class ComponentRegistry;

void RegisterMiniGameComponents(ComponentRegistry& registry);

}  // namespace ts
