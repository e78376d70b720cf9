#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/scene/Node.h"

namespace ts {
namespace {

constexpr float kHalfWidth = 540, kHalfHeight = 960;

SafeInsets gInsets;
unsigned gGeneration = 1;

}  // namespace

void SafeArea::SetInsets(SafeInsets insets) {
    insets.top = std::max(insets.top, 0.f);
    insets.bottom = std::max(insets.bottom, 0.f);
    // Half the canvas at most from each side: a bar always has somewhere to go.
    insets.top = std::min(insets.top, kHalfHeight);
    insets.bottom = std::min(insets.bottom, kHalfHeight);
    if (insets == gInsets) return;
    gInsets = insets;
    ++gGeneration;
}

SafeInsets SafeArea::Insets() {
    return gInsets;
}

Rect SafeArea::Area() {
    return {-kHalfWidth, -kHalfHeight + gInsets.bottom, 2 * kHalfWidth,
            2 * kHalfHeight - gInsets.top - gInsets.bottom};
}

void SafeArea::OnEnable() {
    Fit();
}

void SafeArea::Update() {
    if (seen_ != gGeneration) Fit();
}

void SafeArea::Fit() {
    Node* n = node();
    if (!n) return;
    if (!placed_) {
        layoutPosition_ = n->localPosition();
        placed_ = true;
    }
    seen_ = gGeneration;
    n->SetLocalPosition(layoutPosition_);
    Vec2 corners[4];
    n->WorldCorners(corners);
    float top = corners[0].y, bottom = corners[0].y;
    for (const Vec2& c : corners) {
        top = std::max(top, c.y);
        bottom = std::min(bottom, c.y);
    }
    const Rect area = Area();
    float shift = 0;
    if (top > area.y + area.h)
        shift = area.y + area.h - top;  // down, out of the notch
    else if (bottom < area.y)
        shift = area.y - bottom;  // up, off the home bar
    if (shift == 0) return;
    Vec3 world = n->position();
    world.y += shift;
    n->SetPosition(world);
}

}  // namespace ts
