/*
 * Converts between packed RGB, float colours and HSL, and hands the result to cairo. HslSixthsOf
 * does the analysis, HslOf rescales its hue to turns, and ColorFromHsl goes back to RGB through
 * one Channel call per component.
 */
#include "tools/cairokit/Color.h"

#include <algorithm>

namespace ts::cairokit {

namespace {

// Piecewise ramp from p up to q and back. Only one turn is added or removed, enough for a hue of
// 0..1 shifted by a third.
double Channel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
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

Hsl HslSixthsOf(const Color& c) {
    const double mx = std::max({c.r, c.g, c.b});
    const double mn = std::min({c.r, c.g, c.b});
    Hsl o;
    o.l = (mx + mn) / 2;
    const double d = mx - mn;
    // Greys have no hue, so h and s stay 0 and the divisions by d are skipped.
    if (d < 1e-9) return o;
    o.s = o.l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == c.r) {
        // The added 6 keeps the hue positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5.
        o.h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
    } else if (mx == c.g) {
        o.h = (c.b - c.r) / d + 2;
    } else {
        o.h = (c.r - c.g) / d + 4;
    }
    return o;
}

Hsl HslOf(const Color& c) {
    Hsl o = HslSixthsOf(c);
    o.h /= 6;
    return o;
}

Color ColorFromHsl(Hsl h, double alpha) {
    h.s = std::clamp(h.s, 0.0, 1.0);
    h.l = std::clamp(h.l, 0.0, 1.0);
    if (h.s < 1e-9) return Color{h.l, h.l, h.l, alpha};
    const double q = h.l < 0.5 ? h.l * (1 + h.s) : h.l + h.s - h.l * h.s;
    const double p = 2 * h.l - q;
    return Color{Channel(p, q, h.h + 1.0 / 3), Channel(p, q, h.h), Channel(p, q, h.h - 1.0 / 3), alpha};
}

void SetColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

}  // namespace ts::cairokit
