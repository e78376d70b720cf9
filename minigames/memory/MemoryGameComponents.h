#pragma once
// The memory game's component types under the names its screen template uses.
namespace ts {

class ComponentRegistry;

void RegisterMemoryGameComponents(ComponentRegistry& registry);

}  // namespace ts
