#include "platform/ui/SafeArea.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"

namespace ts {
namespace {

constexpr float kReferenceWidth = 1080, kReferenceHalfHeight = 960;

SafeInsets gInsets;
Vec2 gCanvas{kReferenceWidth, 2 * kReferenceHalfHeight};
float gLayoutWidth = kReferenceWidth;
unsigned gGeneration = 1;

// How far the canvas's top and bottom edges lie beyond the reference canvas's.
float Growth() {
    return std::max(0.f, gCanvas.y / 2 - kReferenceHalfHeight);
}

}  // namespace

void SafeArea::SetInsets(SafeInsets insets) {
    insets.top = std::max(insets.top, 0.f);
    insets.bottom = std::max(insets.bottom, 0.f);
    // Half the canvas at most from each side: a bar always has somewhere to go.
    insets.top = std::min(insets.top, gCanvas.y / 2);
    insets.bottom = std::min(insets.bottom, gCanvas.y / 2);
    if (insets == gInsets) return;
    gInsets = insets;
    ++gGeneration;
}

SafeInsets SafeArea::Insets() {
    return gInsets;
}

void SafeArea::SetCanvas(Vec2 size, float layoutWidth) {
    size.x = std::max(size.x, 1.f);
    size.y = std::max(size.y, 1.f);
    layoutWidth = std::clamp(layoutWidth, 1.f, size.x);
    if (size == gCanvas && layoutWidth == gLayoutWidth) return;
    gCanvas = size;
    gLayoutWidth = layoutWidth;
    ++gGeneration;
}

Vec2 SafeArea::CanvasSize() {
    return gCanvas;
}

float SafeArea::LayoutWidth() {
    return gLayoutWidth;
}

Rect SafeArea::Area() {
    return {-gLayoutWidth / 2, -gCanvas.y / 2 + gInsets.bottom, gLayoutWidth,
            gCanvas.y - gInsets.top - gInsets.bottom};
}

Rect SafeArea::CanvasRect() {
    return {-gCanvas.x / 2, -gCanvas.y / 2, gCanvas.x, gCanvas.y};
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

void SafeArea::SetSlide(bool slide) {
    slide_ = slide;
    Refit();
}

void SafeArea::SetLeast(float scale) {
    least_ = scale;
    Refit();
}

void SafeArea::SetAnchor(Anchor anchor) {
    anchor_ = anchor;
    Refit();
}

Vec2 SafeArea::layoutSize() const {
    if (placed_) return layoutSize_;
    return node() ? node()->size() : Vec2{};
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
        layoutSize_ = n->size();
        placed_ = true;
    }
    seen_ = gGeneration;
    bandScale_ = 1;
    fittedBand_ = between_;
    n->SetLocalPosition(layoutPosition_);
    n->SetLocalScale(layoutScale_);
    if (layoutColumns_ > 0) {  // reflowed for an earlier band: back to the layout's grid
        if (auto* grid = n->GetComponent<GridLayout>()) grid->SetCount(layoutColumns_);
        n->SetSize(layoutSize_);
        layoutColumns_ = 0;
    }
    if (anchor_ == Anchor::Fill) {
        const Vec3 scale = n->lossyScale();
        if (scale.x > 0 && scale.y > 0) n->SetSize({gCanvas.x / scale.x, gCanvas.y / scale.y});
        return;
    }
    if ((anchor_ == Anchor::Auto || anchor_ == Anchor::Stretch) && between_.y > between_.x) {
        FitBetween();
        return;
    }
    FitBar();
}

void SafeArea::FitBar() {
    Node* n = node();
    Image* picture = n->GetComponent<Image>();
    if (picture) picture->SetBleed(0, 0);
    // A bar as wide as the reference canvas spans the layout's width, whatever the canvas's.
    const bool spans = layoutSize_.x >= kReferenceWidth;
    if (spans) {
        n->SetSize(layoutSize_);
        const float across = n->lossyScale().x;
        if (across > 0) n->SetSize({gLayoutWidth / across, layoutSize_.y});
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
    Anchor anchor = anchor_;
    if (anchor == Anchor::Auto) anchor = top + bottom >= 0 ? Anchor::Top : Anchor::Bottom;
    // On the reference canvas's edge in the layout: the bar's picture reaches on to the screen's.
    constexpr float kEdge = 0.5f;
    const bool onTopEdge = top >= kReferenceHalfHeight - kEdge,
               onBottomEdge = bottom <= -kReferenceHalfHeight + kEdge;
    // First the canvas's growth, which keeps the bar's distance from its edge; then the insets.
    float shift = anchor == Anchor::Top ? Growth() : anchor == Anchor::Bottom ? -Growth() : 0;
    top += shift;
    bottom += shift;
    const Rect area = Area();
    if (top > area.y + area.h)
        shift += area.y + area.h - top;  // down, out of the notch
    else if (bottom < area.y)
        shift += area.y - bottom;  // up, off the home bar
    if (shift != 0) {
        Vec3 world = n->position();
        world.y += shift;
        n->SetPosition(world);
    }
    if (!picture || !spans) return;
    const float upright = n->lossyScale().y;
    if (upright <= 0) return;
    Vec2 edges[4];
    n->WorldCorners(edges);
    float nowTop = edges[0].y, nowBottom = edges[0].y;
    for (const Vec2& c : edges) {
        nowTop = std::max(nowTop, c.y);
        nowBottom = std::min(nowBottom, c.y);
    }
    const float below = anchor == Anchor::Bottom && onBottomEdge ? nowBottom + gCanvas.y / 2 : 0;
    const float above = anchor == Anchor::Top && onTopEdge ? gCanvas.y / 2 - nowTop : 0;
    picture->SetBleed(std::max(0.f, below) / upright, std::max(0.f, above) / upright);
}

void SafeArea::FitBetween() {
    Node* n = node();
    // Each edge of the band goes out as the canvas grows and comes in as far as the bar beyond it
    // must move to clear its inset.
    const bool edges = reach_.y <= reach_.x;
    const float up = std::max(0.f, gInsets.bottom - (edges ? 0 : reach_.x + kReferenceHalfHeight));
    const float down = std::max(0.f, gInsets.top - (edges ? 0 : kReferenceHalfHeight - reach_.y));
    const float grow = Growth();
    const float band = between_.y - between_.x;
    const float bottom = between_.x - grow + up, top = between_.y + grow - down;
    if (anchor_ == Anchor::Stretch) n->SetSize(layoutSize_);
    if (top <= bottom || (up == 0 && down == 0 && grow == 0)) return;
    const float middle = (between_.x + between_.y) / 2, newMiddle = (bottom + top) / 2;
    Vec3 p = layoutPosition_;
    if (anchor_ == Anchor::Stretch) {
        const float scaleY = layoutScale_.y > 0 ? layoutScale_.y : 1;
        p.y = newMiddle + (p.y - middle);
        n->SetLocalPosition(p);
        n->SetSize({layoutSize_.x, std::max(1.f, layoutSize_.y + (top - bottom - band) / scaleY)});
        return;
    }
    // The node keeps its place relative to the band's middle; a band shorter than the layout's
    // scales it down with it.
    float s = std::min(1.f, (top - bottom) / band);
    fittedBand_ = {bottom, top};
    bandScale_ = s;
    if (!slide_ && s < least_ && Reflow(top - bottom, newMiddle, s)) return;
    float slideBy = 0;
    if (slide_) {
        // The pieces sharing the band, as one: scaled only to fit the band, then moved inside it.
        Vec2 span = LayoutSpan();
        if (const Node* parent = n->parent())
            for (const auto& sibling : parent->children()) {
                const auto* other = sibling->GetComponent<SafeArea>();
                if (!other || other == this || !sibling->activeSelf() || !other->slide_ ||
                    other->between_ != between_ || other->reach_ != reach_)
                    continue;
                const Vec2 o = other->LayoutSpan();
                span = {std::min(span.x, o.x), std::max(span.y, o.y)};
            }
        s = span.y > span.x ? std::min(1.f, (top - bottom) / (span.y - span.x)) : 1.f;
        const float spanBottom = newMiddle + (span.x - middle) * s,
                    spanTop = newMiddle + (span.y - middle) * s;
        if (spanTop > top)
            slideBy = top - spanTop;
        else if (spanBottom < bottom)
            slideBy = bottom - spanBottom;
    }
    p.y = newMiddle + (p.y - middle) * s + slideBy;
    n->SetLocalPosition(p);
    n->SetLocalScale({layoutScale_.x * s, layoutScale_.y * s, layoutScale_.z});
}

SafeArea::CardFit SafeArea::FitCard(const Node& card, Vec3 layoutPosition) {
    // The card's and its children's extent in its own units, at its layout scale of 1.
    const Rect own = card.localRect();
    float left = own.x, right = own.x + own.w, bottom = own.y, top = own.y + own.h;
    for (const auto& child : card.children()) {
        if (!child->activeSelf()) continue;
        const Rect r = child->localRect();
        const Vec3 p = child->localPosition(), s = child->localScale();
        left = std::min(left, p.x + r.x * s.x);
        right = std::max(right, p.x + (r.x + r.w) * s.x);
        bottom = std::min(bottom, p.y + r.y * s.y);
        top = std::max(top, p.y + (r.y + r.h) * s.y);
    }
    CardFit fit{layoutPosition, 1};
    const Rect area = Area();
    if (right - left <= 0 || top - bottom <= 0) return fit;
    const float areaTop = area.y + area.h;
    // Inside already: left alone, so every shape whose area holds the card draws it as laid out.
    if (layoutPosition.y + bottom >= area.y && layoutPosition.y + top <= areaTop) return fit;
    fit.scale = std::min({1.f, area.h / (top - bottom), area.w / (right - left)});
    float y = layoutPosition.y;
    if (y + top * fit.scale > areaTop) y = areaTop - top * fit.scale;
    if (y + bottom * fit.scale < area.y) y = area.y - bottom * fit.scale;
    fit.position.y = y;
    return fit;
}

bool SafeArea::Reflow(float height, float middle, float scale) {
    Node* n = node();
    auto* grid = n->GetComponent<GridLayout>();
    if (!grid || !grid->enabled() || grid->constraint() != GridConstraint::FixedColumnCount) return false;
    int items = 0;
    for (const auto& c : n->children()) items += c->activeSelf() && !c->isDying();
    const Vec2 cell = grid->cellSize(), gap = grid->spacing();
    // Across, the whole layout width: a reflowed grid is wider than the reference canvas and
    // gives up the margins beside it rather than scale.
    const Vec3 parentScale = n->parent() ? n->parent()->lossyScale() : Vec3{1, 1, 1};
    const float across = gLayoutWidth / (parentScale.x > 0 ? parentScale.x : 1);
    int best = 0;
    float bestScale = scale;
    Vec2 bestSize;
    for (int columns = std::max(1, grid->count()) + 1; columns <= items; ++columns) {
        const int rows = (items + columns - 1) / columns;
        const Vec2 size{columns * cell.x + (columns - 1) * gap.x, rows * cell.y + (rows - 1) * gap.y};
        const float fit =
            std::min({1.f, height / (size.y * layoutScale_.y), across / (size.x * layoutScale_.x)});
        if (fit > bestScale) {
            best = columns;
            bestScale = fit;
            bestSize = size;
        }
    }
    if (best == 0) return false;
    layoutColumns_ = std::max(1, grid->count());
    grid->SetCount(best);
    n->SetSize(bestSize);
    n->SetLocalPosition({layoutPosition_.x, middle, layoutPosition_.z});
    n->SetLocalScale({layoutScale_.x * bestScale, layoutScale_.y * bestScale, layoutScale_.z});
    return true;
}

Vec2 SafeArea::LayoutSpan() const {
    const Node* n = node();
    if (!n) return {};
    const float y = placed_ ? layoutPosition_.y : n->localPosition().y;
    const float scale = placed_ ? layoutScale_.y : n->localScale().y;
    const Rect r = n->localRect();
    return {y + r.y * scale, y + (r.y + r.h) * scale};
}

}  // namespace ts
