#pragma once
// Drawing primitives of the cartoon look: an outline in a darker shade of the fill, a flat fill,
// one soft shade (lower right) and one highlight (upper left), and soft contact shadows.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace objectart {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

Color Hex(uint32_t rgb);
// Lightness moves in HSL, so the hue stays put.
Color WithLightness(const Color& c, double (*change)(double));
Color OutlineOf(const Color& c);    // lightness halved, never below 10 %
Color ShadeOf(const Color& c);      // 16 % darker
Color HighlightOf(const Color& c);  // 32 % lighter

struct Pt {
    double x, y;
};

// Appends closed sub-paths to the context; several sub-paths make one shape (their union).
using Path = std::function<void(cairo_t*)>;

Path Circle(double cx, double cy, double r);
Path Ellipse(double cx, double cy, double rx, double ry, double rotation = 0);
Path RoundRect(double x, double y, double w, double h, double r);
Path Poly(std::vector<Pt> pts);
// A closed curve through the points (Catmull-Rom turned into Béziers).
Path Smooth(std::vector<Pt> pts);
Path Star(double cx, double cy, double outer, double inner, int points, double rotation);
Path Union(std::vector<Path> parts);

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
