#pragma once
// The image attention game's component types under the names its screen template uses.
namespace ts {

class ComponentRegistry;

void RegisterImageAttentionGameComponents(ComponentRegistry& registry);

}  // namespace ts
