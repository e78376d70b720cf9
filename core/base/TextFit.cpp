#include "core/base/TextFit.h"

#include "platform/render/SdlRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/Node.h"

namespace ts {

void FitText(Text& text, int maxSize, int minSize) {
    text.SetFontSize(maxSize);
    auto* renderer = dynamic_cast<SdlRenderer*>(Renderer::Current());
    if (!renderer || text.text().empty() || !text.node()) return;
    const Vec2 box = text.node()->size();
    TextLayout layout(renderer->fonts());
    for (int size = maxSize; size >= minSize; size -= 2) {
        TextStyle style;
        style.pixelSize = size;
        style.wrapWidth = text.wrap() ? static_cast<int>(box.x) : 0;
        if (!layout.Layout(text.text(), style)) return;
        int widest = 0;
        for (const TextLayout::Line& line : layout.lines()) widest = std::max(widest, line.width);
        const int height = static_cast<int>(layout.lines().size()) * layout.lineHeight();
        const bool fits = widest <= box.x && (!text.wrap() || layout.lines().size() == 1 || height <= box.y);
        text.SetFontSize(size);
        if (fits) return;
    }
}

}  // namespace ts
