#include "Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ts::uiart {

using cairokit::ColorFromHsl;
using cairokit::Hsl;
using cairokit::HslOf;

Color Darker(const Color& c, double amount) {
    // Scaling the channels lowers chroma with lightness (a natural shade, not a neon one); a touch
    // of the ink colour keeps shades on the warm-violet side of the palette.
    const double k = 1 - amount;
    const Color ink{0x2E / 255.0, 0x2A / 255.0, 0x3B / 255.0, c.a};
    return Mix(Color{c.r * k, c.g * k, c.b * k, c.a}, ink, amount * 0.25);
}

Color Lighter(const Color& c, double amount) {
    Hsl h = HslOf(c);
    h.l += (1 - h.l) * amount;
    return ColorFromHsl(h, c.a);
}

Color OutlineOf(const Color& c) {
    Hsl h = HslOf(c);
    // Light fills keep a mid-tone line; saturated ones go deep but stay well clear of black.
    h.l = std::max(0.16, h.l * 0.52 - 0.03);
    h.s = std::min(0.8, h.s * 1.05 + (h.s > 0.05 ? 0.06 : 0));
    return ColorFromHsl(h, c.a);
}

Color ShadeOf(const Color& c) {
    return Darker(c, 0.14);
}

Color HighlightOf(const Color& c) {
    return Lighter(c, 0.38);
}

Color Greyed(const Color& c) {
    const double y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    // Lifted and flattened, so a locked look reads as "not yet" rather than as a dark picture.
    const double v = 0.45 + y * 0.45;
    return Color{v, v, v * 1.02 > 1 ? 1 : v * 1.02, c.a};
}

void ToHexText(const Color& c, char out[8]) {
    auto b = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    std::snprintf(out, 8, "#%02X%02X%02X", b(c.r), b(c.g), b(c.b));
}

}  // namespace ts::uiart
