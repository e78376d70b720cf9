/*
 * Picks a label's font size by measuring its text at smaller and smaller sizes until it fits.
 */
#include "core/base/TextFit.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

namespace ts {

void FitText(Text& text, int maxSize, int minSize) {
    text.SetFontSize(maxSize);
    Renderer* renderer = Renderer::Current();
    if (!renderer || text.text().empty() || !text.node()) return;
    const Vec2 box = text.node()->size();
    const int wrapWidth = text.wrap() ? static_cast<int>(box.x) : 0;
    // Sizes go down in steps of 2, so limits of 40 and 25 try 40 to 26; if none fits, the last one
    // tried stays.
    for (int size = maxSize; size >= minSize; size -= 2) {
        TextExtent extent;
        if (!renderer->MeasureText(text.text(), size, wrapWidth, extent)) return;
        text.SetFontSize(size);
        if (TextFits(extent, box, text.wrap())) return;
    }
}

bool TextFits(const TextExtent& extent, Vec2 box, bool wrap) {
    return extent.width <= box.x && (!wrap || extent.lines == 1 || extent.height <= box.y);
}

}  // namespace ts
