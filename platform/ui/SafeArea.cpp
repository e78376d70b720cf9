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

void SafeArea::SetExtent(float bottom, float top) {
    extent_ = {bottom, top};
    Refit();
}

void SafeArea::SetBetween(Vec2 between, Vec2 reach) {
    between_ = between;
    reach_ = reach;
    Refit();
}

void SafeArea::Refit() {
    // Already placed (added to a node that is shown): at once, so no frame shows the old place.
    if (placed_ && isActiveAndEnabled())
        Fit();
    else
        seen_ = 0;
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
        layoutScale_ = n->localScale();
        placed_ = true;
    }
    seen_ = gGeneration;
    n->SetLocalPosition(layoutPosition_);
    n->SetLocalScale(layoutScale_);
    if (between_.y > between_.x) {
        FitBetween();
        return;
    }
    Vec2 corners[4];
    n->WorldCorners(corners);
    if (extent_.y > extent_.x) {
        corners[0] = corners[1] = n->TransformPoint({0, extent_.x});
        corners[2] = corners[3] = n->TransformPoint({0, extent_.y});
    }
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

void SafeArea::FitBetween() {
    Node* n = node();
    // Each edge of the band comes in as far as the bar beyond it must move to clear its inset.
    const bool edges = reach_.y <= reach_.x;
    const float up = std::max(0.f, gInsets.bottom - (edges ? 0 : reach_.x + kHalfHeight));
    const float down = std::max(0.f, gInsets.top - (edges ? 0 : kHalfHeight - reach_.y));
    const float band = between_.y - between_.x;
    const float left = band - up - down;
    if (left <= 0 || (up == 0 && down == 0)) return;
    // The band [bottom, top] of the parent maps onto [bottom + up, top - down]; the node with it.
    const float s = left / band;
    Vec3 p = layoutPosition_;
    p.y = between_.x + up + (p.y - between_.x) * s;
    n->SetLocalPosition(p);
    n->SetLocalScale({layoutScale_.x * s, layoutScale_.y * s, layoutScale_.z});
}

}  // namespace ts
