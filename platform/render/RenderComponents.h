#pragma once
// The renderer's own component types under the names layouts use. Header-only, so the render
// library needs no link to the assets library; whoever owns the registry (the app) calls it.
#include "platform/assets/ComponentRegistry.h"
#include "platform/render/HoleOverlay.h"

namespace ts {

inline void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<HoleOverlay>("HoleOverlay");
}

}  // namespace ts
