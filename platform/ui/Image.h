#pragma once
// A picture drawn in its node's rectangle, tinted by its colour, optionally filled partly.
#include "platform/ui/Graphic.h"

namespace ts {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Cloneable<Image, Graphic> {
public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    // 0..1; Horizontal fills from the left (origin 0) or right (1), Vertical from the bottom (0)
    // or top (1), Radial clockwise from the top.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    // The origin as drawn: a horizontal fill starts on the reading side, so the two ends swap in a
    // right-to-left layout (a bar fills from the right in Arabic). Vertical and radial fills, like
    // a clock, never turn.
    int drawFillOrigin() const;
    // How far the picture reaches on beyond the bottom and top of its node's rectangle, in the
    // node's units: a bar moved off the screen's edge continues its picture's edge rows to it.
    // Drawing only; taps still hit the rectangle.
    Vec2 bleed() const { return bleed_; }
    void SetBleed(float bottom, float top) { bleed_ = {bottom, top}; }
    // Sizes the node's rectangle to the picture's own size.
    void SetNativeSize();

    void Reflect(Fields& f) override {
        Graphic::Reflect(f);
        f("sprite", sprite_);
        f.Enum("fillMethod", fillMethod_, {"none", "horizontal", "vertical", "radial"});
        f("fillAmount", fillAmount_);
        f("fillOrigin", fillOrigin_);
    }

private:
    SpritePtr sprite_;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    Vec2 bleed_;
};

}  // namespace ts
