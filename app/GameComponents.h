#pragma once
// Every component type the shipped game's scenes and bundles name: the toolkit's, the renderer's, the
// shell's, the services', the main mode's, the daily challenges' and the achievements'.
#include "platform/assets/ComponentRegistry.h"

namespace ts {

class World;

void RegisterGameComponents(ComponentRegistry& registry);
// The composition root's other half, for each world that runs the shipped game (before its start
// scene loads): binds each call the shell makes into a later subsystem (ShellHooks) to that subsystem.
void InstallShellHooks(World& world);

}  // namespace ts
