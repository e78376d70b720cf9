/*
 * Answers clip queries for the node's rectangle: an exact point test in local space, and a box
 * around its world corners.
 */
#include "platform/ui/RectMask.h"

#include <algorithm>

#include "platform/scene/Node.h"

namespace ts {

bool RectMask::Contains(Vec2 world) const {
    Vec2 local;
    return node() && node()->InverseTransformPoint(world, local) && node()->localRect().Contains(local);
}

Rect RectMask::WorldBounds() const {
    if (!node()) return {};
    Vec2 c[4];
    node()->WorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // A 100 x 100 square turned by 45 degrees gives bounds of about 141 x 141.
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace ts
