#pragma once
// Colours in 0..1 floats, with the shade helpers the cartoon look is built on and CIE Lab distance.
#include <cstdint>

namespace ts::stagegen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

struct Hsl {
    double h = 0, s = 0, l = 0;  // h in degrees
};

Color Hex(uint32_t rgb, double alpha = 1.0);
Color Mix(const Color& a, const Color& b, double t);
Hsl ToHsl(const Color& c);
Color FromHsl(const Hsl& h, double alpha = 1.0);
// Same hue, lower lightness, a little more saturation: the soft shade of a fill.
Color Darker(const Color& c, double amount);
Color Lighter(const Color& c, double amount);
// Outline ink for a fill: a much darker shade of the same hue, never pure black.
Color OutlineOf(const Color& c);
Color ShadeOf(const Color& c);
Color HighlightOf(const Color& c);
Color WithAlpha(const Color& c, double a);
Color HueShift(const Color& c, double degrees);
double DeltaE(const Color& a, const Color& b);
// Lab distance of two 8-bit RGB pixels (packed 0xRRGGBB).
double DeltaE8(uint32_t a, uint32_t b);

}  // namespace ts::stagegen
