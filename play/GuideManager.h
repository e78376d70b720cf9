#pragma once
// The hint highlight: a dark overlay with a round hole. After a hint it places the hole over the
// hinted spot, starting from a hole as large as the screen and shrinking it smoothly onto the spot.
// The overlay is `mask` (a hole overlay on a child node, active exactly while the highlight shows);
// its two drawing parameters, the hole's centre and radius, are what the shader of a mobile build
// would take as "_Center" and "_Silder". This node also carries the tap pass-through, EventPermeate.
#include <array>

#include "platform/render/HoleOverlay.h"
#include "platform/scene/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace ts {

class GuideManager : public Cloneable<GuideManager> {
public:
    // Smoothing time of the closing hole, in seconds.
    static constexpr float kSmoothTime = 0.2f;

    // Shows the overlay and places the hole around `target`.
    void SetHole();
    bool IsMask() const;
    void HideMask();
    // A world point, taken as a screen position, in the local coordinates of `canvas`'s rectangle;
    // (0, 0) when it cannot be converted.
    static Vec2 WordToCanvasPos(const Canvas* canvas, Vec3 world);

    void Reflect(Fields& f) override {
        f("canvas", canvas);
        f("mask", mask);
    }

    Ref<Image> target;
    Ref<Canvas> canvas;
    Ref<HoleOverlay> mask;
    Ref<HoleOverlay> material;
    float diameter = 0;
    float current = 0;
    std::array<Vec3, 4> corners{};
    float yVelocity = 0;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace ts
