/*
 * Derives shades of a colour and measures how far apart two colours are. The shade helpers convert
 * to Hsl, change lightness, saturation or hue, and come back through FromHsl with the alpha they
 * were given. The distance functions convert both colours to Lab first, then take either the
 * straight-line distance or the CIEDE2000 one; alpha plays no part in them. The two scales give
 * different numbers, so a threshold chosen for one does not carry over to the other.
 */
#include "Color.h"

#include <algorithm>
#include <cmath>

namespace ts::stagegen {

Hsl ToHsl(const Color& c) {
    const cairokit::Hsl k = cairokit::HslSixthsOf(c);
    return Hsl{k.h * 60, k.s, k.l};
}

// Wraps any hue into 0 to 360 before turning it into a fraction of a full turn: -30 becomes 330,
// then about 0.917. Note that cairokit takes turns here, while ToHsl receives sixths.
Color FromHsl(const Hsl& h, double alpha) {
    const double turns = std::fmod(std::fmod(h.h, 360.0) + 360.0, 360.0) / 360.0;
    return cairokit::ColorFromHsl(cairokit::Hsl{turns, h.s, h.l}, alpha);
}

// Lightness shrinks in proportion: 0.5 with amount 0.28 gives 0.36, while saturation 0.5 rises to
// 0.576.
Color Darker(const Color& c, double amount) {
    Hsl h = ToHsl(c);
    h.l = h.l * (1 - amount);
    h.s = std::min(1.0, h.s * (1 + amount * 0.4) + 0.02);
    return FromHsl(h, c.a);
}

// Moves lightness the given share of the way to white, so 0.4 with amount 0.5 becomes 0.7.
Color Lighter(const Color& c, double amount) {
    Hsl h = ToHsl(c);
    h.l = h.l + (1 - h.l) * amount;
    return FromHsl(h, c.a);
}

Color OutlineOf(const Color& c) {
    Hsl h = ToHsl(c);
    // The floor takes over for fills with lightness under 0.28 and keeps their ink off black.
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
    // May leave 0 to 360, since FromHsl wraps it.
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
// Takes gamma-encoded channels in 0..1. Dividing x and z by the white point puts white at l 100
// with a and b near 0; y needs no division because its weights add up to 1.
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

// The top byte of each pixel is ignored.
double DeltaE8(uint32_t a, uint32_t b) {
    auto lab = [](uint32_t p) {
        return ToLab(((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
    };
    return Dist(lab(a), lab(b));
}

namespace {

// CIEDE2000: Lab distance corrected for how the eye weighs lightness, chroma and hue, so that near
// shades of a saturated colour (orange and salmon) measure as close as they look.
double De2000(const Lab& p, const Lab& q) {
    const double kPi = 3.14159265358979323846;
    auto deg = [&](double r) { return r * 180 / kPi; };
    auto rad = [&](double d) { return d * kPi / 180; };
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cm7 = std::pow((c1 + c2) / 2, 7);
    // Near grey g approaches 0.5 and stretches a by half; for strong colours it falls toward 0.
    const double g = 0.5 * (1 - std::sqrt(cm7 / (cm7 + std::pow(25.0, 7))));
    const double a1 = p.a * (1 + g), a2 = q.a * (1 + g);
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dl = q.l - p.l, dc = cp2 - cp1;
    double dh = 0;
    // A grey has no hue, so the difference stays 0. Otherwise the short way round is taken: 350 to
    // 10 is +20, not -340.
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2));
    const double lm = (p.l + q.l) / 2, cm = (cp1 + cp2) / 2;
    double hm = h1 + h2;
    if (cp1 * cp2 != 0) {
        // Averages across the 0/360 seam: 340 and 10 give (350 + 360) / 2 = 355. With a grey, hm
        // stays the other colour's hue, since the grey adds 0.
        if (std::abs(h1 - h2) > 180) hm += h1 + h2 < 360 ? 360 : -360;
        hm /= 2;
    }
    const double t = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) +
                     0.32 * std::cos(rad(3 * hm + 6)) - 0.20 * std::cos(rad(4 * hm - 63));
    const double sl = 1 + 0.015 * (lm - 50) * (lm - 50) / std::sqrt(20 + (lm - 50) * (lm - 50));
    const double sc = 1 + 0.045 * cm, sh = 1 + 0.015 * cm * t;
    const double cm7b = std::pow(cm, 7);
    // This term matters only around hue 275, the blues, where it ties chroma and hue differences
    // together.
    const double rt = -2 * std::sqrt(cm7b / (cm7b + std::pow(25.0, 7))) *
                      std::sin(rad(60 * std::exp(-std::pow((hm - 275) / 25, 2))));
    const double x = dl / sl, y = dc / sc, z = dH / sh;
    return std::sqrt(x * x + y * y + z * z + rt * y * z);
}

}  // namespace

double DeltaE2000(uint32_t a, uint32_t b) {
    auto lab = [](uint32_t p) {
        return ToLab(((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
    };
    return De2000(lab(a), lab(b));
}

void Lab8(uint32_t p, double out[3]) {
    const Lab c = ToLab(((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
    out[0] = c.l;
    out[1] = c.a;
    out[2] = c.b;
}

}  // namespace ts::stagegen
