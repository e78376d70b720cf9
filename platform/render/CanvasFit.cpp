#include "platform/render/CanvasFit.h"

#include <cmath>

namespace ts {

CanvasFit CanvasFit::Fit(int width, int height) {
    CanvasFit fit;
    if (width <= 0 || height <= 0) return fit;  // a minimised window: keep a usable identity fit
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Taller than the reference: 1080 across; wider: 1920 high. The other side is what is left.
    if (w * kCanvasHeight <= h * kCanvasWidth) {
        fit.scale = w / kCanvasWidth;
        fit.width = kCanvasWidth;
        fit.height = h / fit.scale;
    } else {
        fit.scale = h / kCanvasHeight;
        fit.height = kCanvasHeight;
        fit.width = w / fit.scale;
    }
    return fit;
}

void CanvasFit::TargetAtScaleOne(int width, int height, int& outW, int& outH) {
    outW = static_cast<int>(kCanvasWidth);
    outH = static_cast<int>(kCanvasHeight);
    if (width <= 0 || height <= 0) return;
    if (static_cast<long>(width) * 1920 <= static_cast<long>(height) * 1080)
        outH = static_cast<int>(std::lround(kCanvasWidth * height / width));
    else
        outW = static_cast<int>(std::lround(kCanvasHeight * width / height));
}

}  // namespace ts
