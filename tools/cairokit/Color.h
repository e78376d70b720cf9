#pragma once
// Colours as 0..1 floats and their HSL form. The shade rules built on them belong to each tool.
#include <cairo.h>

#include <cstdint>

namespace ts::cairokit {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

// Hue, saturation and lightness, each 0..1 (the hue in turns).
struct Hsl {
    double h = 0, s = 0, l = 0;
};

Color Hex(uint32_t rgb, double alpha = 1.0);
Color Mix(const Color& a, const Color& b, double t);
Color WithAlpha(const Color& c, double a);
Hsl HslOf(const Color& c);
// As HslOf with the hue in sixths of a turn (0..6): for callers that keep it in another unit.
Hsl HslSixthsOf(const Color& c);
// Saturation and lightness are clamped to 0..1; the hue is used as given (0..1).
Color ColorFromHsl(Hsl h, double alpha);
void SetColor(cairo_t* cr, const Color& c);

}  // namespace ts::cairokit
