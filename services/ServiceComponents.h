#pragma once
// Registers the components of the services (services/) and wires the shell's calls into them.
namespace ts {

class ComponentRegistry;

void RegisterServiceComponents(ComponentRegistry& registry);

}  // namespace ts
