#pragma once
// Localised labels differ a lot in length ("Mini Games", "Мини-игры", "ミニゲーム"). FitText gives a
// label the largest font size, from `maxSize` down to `minSize`, at which its text fits its node's
// rectangle (every line within the width; with wrapping, all lines within the height), measured with
// the renderer's fonts. Without a renderer (tests) the label keeps `maxSize`.
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"

namespace ts {

void FitText(Text& text, int maxSize, int minSize = 24);
// The rule FitText applies: every line within the box's width and, for wrapped text of more than
// one line, all of them within its height.
bool TextFits(const TextExtent& extent, Vec2 box, bool wrap);

}  // namespace ts
