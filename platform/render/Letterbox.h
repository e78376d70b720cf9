#pragma once
// How the reference canvas (1080 x 1920 units, origin at the centre, y up) sits in a target of
// any pixel size: one uniform scale, centred, with bars on the two sides that are left over.
#include "platform/scene/Math.h"

namespace ts {

constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;

struct Letterbox {
    float scale = 1;    // target pixels per canvas unit
    float offsetX = 0;  // target pixel of the canvas's left edge
    float offsetY = 0;  // target pixel of the canvas's top edge

    // The fit of the canvas into a target of `width` x `height` pixels.
    static Letterbox Fit(int width, int height);

    Vec2 CanvasToPixel(Vec2 canvas) const {
        return {offsetX + (canvas.x + kCanvasWidth / 2) * scale,
                offsetY + (kCanvasHeight / 2 - canvas.y) * scale};
    }
    Vec2 PixelToCanvas(Vec2 pixel) const {
        return {(pixel.x - offsetX) / scale - kCanvasWidth / 2,
                kCanvasHeight / 2 - (pixel.y - offsetY) / scale};
    }
    // Canvas units to target pixels as an affine map, to compose with a node's world matrix.
    Affine2 CanvasToPixelMatrix() const {
        return {scale, 0, 0, -scale, offsetX + kCanvasWidth / 2 * scale, offsetY + kCanvasHeight / 2 * scale};
    }
};

}  // namespace ts
