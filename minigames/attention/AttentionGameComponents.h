#pragma once
// The attention game's component types under the names its screen template uses.
namespace ts {

class ComponentRegistry;

void RegisterAttentionGameComponents(ComponentRegistry& registry);

}  // namespace ts
