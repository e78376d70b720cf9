#pragma once
// Clips its node's subtree to the node's rectangle: hit tests ignore whatever lies outside it,
// and the renderer clips drawing to it (to its axis-aligned world bounds when it is rotated).
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace ts {

class RectMask : public Cloneable<RectMask> {
public:
    // True when the world point lies inside the node's world quad.
    bool Contains(Vec2 world) const;
    // Axis-aligned world bounds of the node's rectangle, for drawing.
    Rect WorldBounds() const;
};

}  // namespace ts
