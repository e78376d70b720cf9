#pragma once
// The rhythm game's component types under the names its screen template uses.
namespace ts {

class ComponentRegistry;

void RegisterRhythmGameComponents(ComponentRegistry& registry);

}  // namespace ts
