#pragma once
// Drawing primitives of the cartoon look: an outline in a darker shade of the fill, a flat fill,
// one soft shade (lower right) and one highlight (upper left), and soft contact shadows.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/cairokit/Paths.h"

namespace objectart {

using ts::cairokit::Color;
using ts::cairokit::Hex;
using ts::cairokit::Path;
using ts::cairokit::Poly;
using ts::cairokit::Pt;
using ts::cairokit::RoundRect;
using ts::cairokit::Smooth;
using ts::cairokit::Star;
using ts::cairokit::Union;

// Lightness moves in HSL, so the hue stays put.
Color WithLightness(const Color& c, double (*change)(double));
Color OutlineOf(const Color& c);    // lightness halved, never below 10 %
Color ShadeOf(const Color& c);      // 16 % darker
Color HighlightOf(const Color& c);  // 32 % lighter

Path Circle(double cx, double cy, double r);
Path Ellipse(double cx, double cy, double rx, double ry, double rotation = 0);

// The full look: outline stroked at double width under the fill (so overlapping parts of one path
// share one outline round the whole), fill, shade crescent lower right, highlight crescent upper left.
void Shape(cairo_t* cr, const Path& path, const Color& fill, double line = 3.5);
// A flat fill without outline (pupils, glints, small details).
void Fill(cairo_t* cr, const Path& path, const Color& c);
// A round-capped stroke with its own outline (stems, strings, handles).
void Line(cairo_t* cr, const std::vector<Pt>& pts, const Color& c, double width, double line = 3.5);
// A plain round-capped stroke (mouths, whiskers, clock hands).
void Stroke(cairo_t* cr, const std::vector<Pt>& pts, const Color& c, double width);
// A soft oval shadow where an object stands.
void ContactShadow(cairo_t* cr, double cx, double cy, double rx, double ry);
// A friendly eye: a dark oval with a white glint.
void Eye(cairo_t* cr, double cx, double cy, double r);

}  // namespace objectart
