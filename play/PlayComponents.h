#pragma once
// The main mode's component types under the names layouts use (the stage templates' "LevelItem",
// the panel "GamePanel" and its windows).
namespace ts {

class ComponentRegistry;

void RegisterPlayComponents(ComponentRegistry& registry);

}  // namespace ts
