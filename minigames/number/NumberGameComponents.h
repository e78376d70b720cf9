#pragma once
// The number game's component types under the names its screen template uses.
namespace ts {

class ComponentRegistry;

void RegisterNumberGameComponents(ComponentRegistry& registry);

}  // namespace ts
