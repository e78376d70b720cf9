#pragma once
// Colours in 0..1 floats, with the shade helpers the cartoon look is built on and CIE Lab distance.
#include <cstdint>

#include "tools/cairokit/Color.h"

namespace ts::stagegen {

using cairokit::Color;
using cairokit::Hex;
using cairokit::Mix;
using cairokit::WithAlpha;

struct Hsl {
    double h = 0, s = 0, l = 0;  // h in degrees
};

Hsl ToHsl(const Color& c);
Color FromHsl(const Hsl& h, double alpha = 1.0);
// Same hue, lower lightness, a little more saturation: the soft shade of a fill.
Color Darker(const Color& c, double amount);
Color Lighter(const Color& c, double amount);
// Outline ink for a fill: a much darker shade of the same hue, never pure black.
Color OutlineOf(const Color& c);
Color ShadeOf(const Color& c);
Color HighlightOf(const Color& c);
Color HueShift(const Color& c, double degrees);
double DeltaE(const Color& a, const Color& b);
// Lab distance of two 8-bit RGB pixels (packed 0xRRGGBB).
double DeltaE8(uint32_t a, uint32_t b);
// CIEDE2000 distance of two 8-bit RGB pixels: how far apart they look.
double DeltaE2000(uint32_t a, uint32_t b);
// CIE Lab of an 8-bit RGB pixel.
void Lab8(uint32_t p, double out[3]);

}  // namespace ts::stagegen
