#pragma once
// The gradient memory game's component types under the names its screen template uses.
namespace ts {

class ComponentRegistry;

void RegisterGradientMemoryGameComponents(ComponentRegistry& registry);

}  // namespace ts
