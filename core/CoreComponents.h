#pragma once
// The app shell's component types (and the sound manager's) under the names layouts and the start
// scene use.
namespace ts {

class ComponentRegistry;

void RegisterCoreComponents(ComponentRegistry& registry);

}  // namespace ts
