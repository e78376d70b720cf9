#pragma once
// Something the renderer draws and the event system can hit: a colour with alpha and a flag
// saying whether pointer events stop here.
//
// `tint` is a second multiplier owned by the widgets (a pressed button darkens, a toggle hides its
// check mark) so that they never touch `color`, which game code reads and writes as state. The
// renderer draws with drawColor() = color x tint.
#include "platform/scene/Component.h"

namespace ts {

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    // Transparent graphics are hit like opaque ones; only this flag takes a graphic out of hit tests.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // How far a tap still hits beyond each side of the node's rectangle (x on the left and right,
    // y below and above), in the node's units: a small picture can have a finger-sized target.
    Vec2 raycastPadding() const { return raycastPadding_; }
    void SetRaycastPadding(Vec2 p) { raycastPadding_ = p; }
    // The node's rectangle as taps hit it.
    Rect HitRect() const;

    Color tint() const { return tint_; }
    void SetTint(Color t) { tint_ = t; }
    Color drawColor() const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    }

    void Reflect(Fields& f) override {
        f("color", color_);
        f("raycastTarget", raycastTarget_);
        f("raycastPadding", raycastPadding_);
    }

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Vec2 raycastPadding_;
    Color tint_ = Color::White();  // runtime only, not part of a layout
};

}  // namespace ts
