#include "Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ts::uiart {

namespace {

struct Hsl {
    double h = 0, s = 0, l = 0;  // h in 0..1
};

Hsl ToHsl(const Color& c) {
    const double mx = std::max({c.r, c.g, c.b});
    const double mn = std::min({c.r, c.g, c.b});
    Hsl o;
    o.l = (mx + mn) / 2;
    const double d = mx - mn;
    if (d < 1e-9) return o;
    o.s = o.l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == c.r) {
        o.h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
    } else if (mx == c.g) {
        o.h = (c.b - c.r) / d + 2;
    } else {
        o.h = (c.r - c.g) / d + 4;
    }
    o.h /= 6;
    return o;
}

double Channel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

Color FromHsl(Hsl h, double alpha) {
    h.s = std::clamp(h.s, 0.0, 1.0);
    h.l = std::clamp(h.l, 0.0, 1.0);
    if (h.s < 1e-9) return Color{h.l, h.l, h.l, alpha};
    const double q = h.l < 0.5 ? h.l * (1 + h.s) : h.l + h.s - h.l * h.s;
    const double p = 2 * h.l - q;
    return Color{Channel(p, q, h.h + 1.0 / 3), Channel(p, q, h.h), Channel(p, q, h.h - 1.0 / 3), alpha};
}

}  // namespace

Color Hex(uint32_t rgb, double alpha) {
    return Color{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Color Mix(const Color& a, const Color& b, double t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color WithAlpha(const Color& c, double a) {
    return Color{c.r, c.g, c.b, a};
}

Color Darker(const Color& c, double amount) {
    // Scaling the channels lowers chroma with lightness (a natural shade, not a neon one); a touch
    // of the ink colour keeps shades on the warm-violet side of the palette.
    const double k = 1 - amount;
    const Color ink{0x2E / 255.0, 0x2A / 255.0, 0x3B / 255.0, c.a};
    return Mix(Color{c.r * k, c.g * k, c.b * k, c.a}, ink, amount * 0.25);
}

Color Lighter(const Color& c, double amount) {
    Hsl h = ToHsl(c);
    h.l += (1 - h.l) * amount;
    return FromHsl(h, c.a);
}

Color OutlineOf(const Color& c) {
    Hsl h = ToHsl(c);
    // Light fills keep a mid-tone line; saturated ones go deep but stay well clear of black.
    h.l = std::max(0.16, h.l * 0.52 - 0.03);
    h.s = std::min(0.8, h.s * 1.05 + (h.s > 0.05 ? 0.06 : 0));
    return FromHsl(h, c.a);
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
