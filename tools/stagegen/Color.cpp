#include "Color.h"

#include <algorithm>
#include <cmath>

namespace ts::stagegen {

Color Hex(uint32_t rgb, double alpha) {
    return Color{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Color Mix(const Color& a, const Color& b, double t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Hsl ToHsl(const Color& c) {
    const double mx = std::max({c.r, c.g, c.b});
    const double mn = std::min({c.r, c.g, c.b});
    Hsl out;
    out.l = (mx + mn) / 2;
    if (mx - mn < 1e-9) return out;
    const double d = mx - mn;
    out.s = out.l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == c.r) {
        out.h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
    } else if (mx == c.g) {
        out.h = (c.b - c.r) / d + 2;
    } else {
        out.h = (c.r - c.g) / d + 4;
    }
    out.h *= 60;
    return out;
}

static double HueToRgb(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

Color FromHsl(const Hsl& h, double alpha) {
    const double s = std::clamp(h.s, 0.0, 1.0);
    const double l = std::clamp(h.l, 0.0, 1.0);
    if (s < 1e-9) return Color{l, l, l, alpha};
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    const double hh = std::fmod(std::fmod(h.h, 360.0) + 360.0, 360.0) / 360.0;
    return Color{HueToRgb(p, q, hh + 1.0 / 3), HueToRgb(p, q, hh), HueToRgb(p, q, hh - 1.0 / 3), alpha};
}

Color Darker(const Color& c, double amount) {
    Hsl h = ToHsl(c);
    h.l = h.l * (1 - amount);
    h.s = std::min(1.0, h.s * (1 + amount * 0.4) + 0.02);
    return FromHsl(h, c.a);
}

Color Lighter(const Color& c, double amount) {
    Hsl h = ToHsl(c);
    h.l = h.l + (1 - h.l) * amount;
    return FromHsl(h, c.a);
}

Color OutlineOf(const Color& c) {
    Hsl h = ToHsl(c);
    h.l = std::max(0.1, h.l * 0.5 - 0.04);
    h.s = std::min(0.85, h.s * 1.05 + 0.08);
    return FromHsl(h, c.a);
}

Color ShadeOf(const Color& c) {
    return Darker(c, 0.16);
}
Color HighlightOf(const Color& c) {
    return Lighter(c, 0.32);
}

Color WithAlpha(const Color& c, double a) {
    return Color{c.r, c.g, c.b, a};
}

Color HueShift(const Color& c, double degrees) {
    Hsl h = ToHsl(c);
    h.h += degrees;
    return FromHsl(h, c.a);
}

namespace {
struct Lab {
    double l, a, b;
};
double Lin(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double F(double t) {
    return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116;
}
Lab ToLab(double r, double g, double b) {
    r = Lin(r);
    g = Lin(g);
    b = Lin(b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const double fx = F(x), fy = F(y), fz = F(z);
    return Lab{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}
double Dist(const Lab& p, const Lab& q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}
}  // namespace

double DeltaE(const Color& a, const Color& b) {
    return Dist(ToLab(a.r, a.g, a.b), ToLab(b.r, b.g, b.b));
}

double DeltaE8(uint32_t a, uint32_t b) {
    auto lab = [](uint32_t p) {
        return ToLab(((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
    };
    return Dist(lab(a), lab(b));
}

}  // namespace ts::stagegen
