/*
 * Moves the rectangle's corner out by one padding and widens by two, keeping it centred; empty
 * without a node.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/Node.h"

namespace ts {

Rect Graphic::HitRect() const {
    const Node* n = node();
    if (!n) return {};
    Rect r = n->localRect();
    r.x -= raycastPadding_.x;
    r.y -= raycastPadding_.y;
    r.w += 2 * raycastPadding_.x;
    r.h += 2 * raycastPadding_.y;
    return r;
}

}  // namespace ts
