#pragma once
// The hint highlight: the node's rectangle dimmed in the overlay's colour, with a clear round
// hole. The hole's centre (canvas units) and radius are the two parameters a hint animates; the
// edge fades over `softness` units. It takes no pointer events unless raycastTarget is set.
#include "platform/ui/Graphic.h"

namespace ts {

class HoleOverlay : public Cloneable<HoleOverlay, Graphic> {
public:
    HoleOverlay() {
        color_ = Color::FromBytes(0x2E, 0x2A, 0x3B, 0xB3);  // the UI's ink at 70 %
        raycastTarget_ = false;
    }

    Vec2 center() const { return center_; }
    void SetCenter(Vec2 c) { center_ = c; }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r < 0 ? 0 : r; }
    float softness() const { return softness_; }
    void SetSoftness(float s) { softness_ = s < 0 ? 0 : s; }

    void Reflect(Fields& f) override {
        Graphic::Reflect(f);
        f("center", center_);
        f("radius", radius_);
        f("softness", softness_);
    }

private:
    Vec2 center_;
    float radius_ = 150;
    float softness_ = 24;
};

}  // namespace ts
