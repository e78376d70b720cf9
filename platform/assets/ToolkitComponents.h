#pragma once
// The toolkit's own component types under the names layouts use, and the hook that lets layout
// handlers name a component type ({"component": "MenuPanel", "method": "OnStart"}).
#include "platform/assets/ComponentRegistry.h"

namespace ts {

// Image, Text, Button, Toggle, GridLayout, RectMask, Canvas.
void RegisterToolkitComponents(ComponentRegistry& registry);

// Persistent handlers find components by type name through `registry`, which must outlive its use.
void InstallComponentLookup(const ComponentRegistry& registry);

}  // namespace ts
