#pragma once
// Something the renderer draws and the event system can hit: a colour with alpha and a flag
// saying whether pointer events stop here.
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

    void Reflect(Fields& f) override {
        f("color", color_);
        f("raycastTarget", raycastTarget_);
    }

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace ts
