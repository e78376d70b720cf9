#pragma once
// Hit testing of graphics under a point, front-most first.
//
// Order: the reverse of drawing order, so later siblings come before earlier ones and children
// before their parent. A graphic is a candidate when its node is active and not being destroyed,
// it has raycastTarget set (its colour and alpha do not matter), and the point lies inside its
// node's world quad (rotation and scale included; a node squashed flat, and everything under it,
// is never hit). A RectMask clips its node's subtree: nothing under it is hit outside its quad.
// No allocation: the walk is a recursion over the tree with the world matrix carried down.
#include <vector>

#include "platform/scene/Math.h"

namespace ts {

class Graphic;
class Node;

// The front-most graphic under `point` in the subtree of `root`, or null.
Graphic* RaycastFront(const Node* root, Vec2 point);
// Every graphic under `point`, front-most first, appended to `out` (cleared first).
void RaycastAll(const Node* root, Vec2 point, std::vector<Graphic*>& out);

}  // namespace ts
