#pragma once
// The logic game's component types under the names its screen template uses.
namespace ts {

class ComponentRegistry;

void RegisterLogicGameComponents(ComponentRegistry& registry);

}  // namespace ts
