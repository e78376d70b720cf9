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

namespace ts {

void SafeArea::FitBetween() {
    Node* n = node();
    const float band = (between_.y - between_.x) * layoutScale_.y;
    const float left = band - gInsets.top - gInsets.bottom;
    if (band <= 0 || left <= 0 || (gInsets.top == 0 && gInsets.bottom == 0)) return;
    const float s = left / band;
    // The band's middle goes where the middle of the narrowed band is; the node scales about it.
    const float middle = (between_.x + between_.y) / 2 * layoutScale_.y;
    Vec3 p = layoutPosition_;
    p.y += middle * (1 - s) + (gInsets.bottom - gInsets.top) / 2;
    n->SetLocalPosition(p);
    n->SetLocalScale({layoutScale_.x * s, layoutScale_.y * s, layoutScale_.z});
}

}  // namespace ts
