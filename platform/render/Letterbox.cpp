#include "platform/render/Letterbox.h"

#include <algorithm>

namespace ts {

Letterbox Letterbox::Fit(int width, int height) {
    Letterbox box;
    if (width <= 0 || height <= 0) return box;  // a minimised window: keep a usable identity fit
    box.scale = std::min(width / kCanvasWidth, height / kCanvasHeight);
    box.offsetX = (width - kCanvasWidth * box.scale) / 2;
    box.offsetY = (height - kCanvasHeight * box.scale) / 2;
    return box;
}

}  // namespace ts
