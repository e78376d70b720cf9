/*
 * Derives shades by going through HSL and measures how different two colours look through CIE Lab.
 * The shade helpers convert, change one or two parts and convert back with the alpha kept. The
 * distance functions share ToLab and ignore alpha.
 */
#include "Color.h"

#include <algorithm>
#include <cmath>

namespace ts::stagegen {

Hsl ToHsl(const Color& c) {
    // The library gives hue in sixths of a turn but takes it back in whole turns; degrees are used
    // only here.
    const cairokit::Hsl k = cairokit::HslSixthsOf(c);
    return Hsl{k.h * 60, k.s, k.l};
}

Color FromHsl(const Hsl& h, double alpha) {
    // The second fmod handles negative hues: -30 becomes 330, then about 0.917 turns.
    const double turns = std::fmod(std::fmod(h.h, 360.0) + 360.0, 360.0) / 360.0;
    return cairokit::ColorFromHsl(cairokit::Hsl{turns, h.s, h.l}, alpha);
}

Color Darker(const Color& c, double amount) {
    Hsl h = ToHsl(c);
    h.l = h.l * (1 - amount);
    h.s = std::min(1.0, h.s * (1 + amount * 0.4) + 0.02);
    return FromHsl(h, c.a);
}

Color Lighter(const Color& c, double amount) {
    Hsl h = ToHsl(c);
    // Moves lightness part of the way to white, so it cannot pass 1: 0.5 with amount 0.32 gives
    // 0.66.
    h.l = h.l + (1 - h.l) * amount;
    return FromHsl(h, c.a);
}

Color OutlineOf(const Color& c) {
    Hsl h = ToHsl(c);
    // Lightness 0.6 gives 0.26; from 0.28 down the floor of 0.1 applies.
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

Color HueShift(const Color& c, double degrees) {
    Hsl h = ToHsl(c);
    h.h += degrees;
    return FromHsl(h, c.a);
}

namespace {
struct Lab {
    double l, a, b;
};
// Undoes the sRGB curve, since the matrix in ToLab needs linear light.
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
    // Dividing by the D65 white point makes white come out at l near 100 with a and b near 0.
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

void Lab8(uint32_t p, double out[3]) {
    const Lab c = ToLab(((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
    out[0] = c.l;
    out[1] = c.a;
    out[2] = c.b;
}

}  // namespace ts::stagegen
