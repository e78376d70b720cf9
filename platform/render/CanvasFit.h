#pragma once
// How the canvas (origin at the centre, y up) fills a target of any pixel size. Layouts are made
// for the reference shape, 1080 x 1920 units; on a screen taller than that the canvas keeps 1080
// units across and grows taller, on a wider one it keeps 1920 units high and grows wider, so it
// always covers the whole target and nothing is ever letterboxed. The game is portrait: layouts
// use at most a 3:4 column (kMaxLayoutWidth) of a wider canvas, and what lies beside it shows the
// screens' own backgrounds, stretched across.
#include "platform/scene/Math.h"

namespace ts {

constexpr float kCanvasWidth = 1080;  // the reference canvas layouts are made for
constexpr float kCanvasHeight = 1920;
constexpr float kMaxLayoutWidth = 1440;  // a 3:4 column at the reference height

struct CanvasFit {
    float scale = 1;             // target pixels per canvas unit
    float width = kCanvasWidth;  // the canvas's size in units: the whole target
    float height = kCanvasHeight;
    float offsetX = 0;  // target pixel of the canvas's left edge (a fit always starts at 0)
    float offsetY = 0;  // target pixel of the canvas's top edge

    // The fit of the canvas into a target of `width` x `height` pixels.
    static CanvasFit Fit(int width, int height);
    // The pixel size of a target at scale 1 that has the shape of a `width` x `height` window:
    // what a headless run draws and a screenshot holds.
    static void TargetAtScaleOne(int width, int height, int& outW, int& outH);

    // The part of the canvas layouts use: all of it, up to a 3:4 column in the middle.
    float layoutWidth() const { return width < kMaxLayoutWidth ? width : kMaxLayoutWidth; }

    Vec2 CanvasToPixel(Vec2 canvas) const {
        return {offsetX + (canvas.x + width / 2) * scale, offsetY + (height / 2 - canvas.y) * scale};
    }
    Vec2 PixelToCanvas(Vec2 pixel) const {
        return {(pixel.x - offsetX) / scale - width / 2, height / 2 - (pixel.y - offsetY) / scale};
    }
    // Canvas units to target pixels as an affine map, to compose with a node's world matrix.
    Affine2 CanvasToPixelMatrix() const {
        return {scale, 0, 0, -scale, offsetX + width / 2 * scale, offsetY + height / 2 * scale};
    }
    bool operator==(const CanvasFit&) const = default;
};

}  // namespace ts
