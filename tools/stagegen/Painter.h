#pragma once
// Drawing primitives of the cartoon look: a shape is a flat fill with one soft shade (lower right),
// one highlight (upper left) and an outline in a darker shade of its own fill.
#include <cairo.h>

#include <functional>
#include <vector>

#include "Color.h"
#include "tools/cairokit/Paths.h"

namespace ts::stagegen {

using cairokit::Circle;
using cairokit::Ellipse;
using cairokit::Path;
using cairokit::Poly;
using cairokit::Pt;
using cairokit::Rect;
using cairokit::RoundRect;
using cairokit::SetColor;
using cairokit::Smooth;
using cairokit::Star;
using cairokit::Union;

Path Heart(double cx, double cy, double size);
// A puffy cloud of overlapping circles laid along a flat base.
Path CloudPath(double cx, double baseY, double w, double h, unsigned seed);

enum ShapeFx : unsigned { kFlat = 0, kShade = 1, kHighlight = 2, kOutline = 4, kAll = 7, kNoLine = 3 };

class Painter {
public:
    explicit Painter(cairo_t* context) : cr(context) {}

    void Shape(const Path& path, const Color& fill, unsigned fx = kAll);
    // A shape with an explicit outline colour (for light fills that want a softer line).
    void ShapeLine(const Path& path, const Color& fill, const Color& line, unsigned fx = kAll);
    void Fill(const Path& path, const Color& c);
    void Stroke(const Path& path, const Color& c, double width);
    // A thick stroke with its own outline (branches, poles, strings).
    void Line(double x0, double y0, double x1, double y1, const Color& c, double width);
    void Curve(double x0, double y0, double cx, double cy, double x1, double y1, const Color& c,
               double width);
    // Soft contact shadow under a standing object.
    void Shadow(double cx, double cy, double rx, double ry, double alpha = 0.2);
    // A soft round light (lamps, sun glow, lit windows at night).
    void Glow(double cx, double cy, double r, const Color& c, double alpha);
    // Cartoon eye: white, pupil and a catch-light; closed draws a smiling arc.
    void Eye(double x, double y, double r, bool closed, double lookX = 0.15, double lookY = 0.1);
    void Smile(double x, double y, double w, double depth, const Color& ink);
    void Cheek(double x, double y, double r);

    cairo_t* cr;
    double outline = 3.5;
};

// Saves the context, moves the origin and optionally mirrors; restores when it leaves scope.
class Local {
public:
    Local(cairo_t* cr, double x, double y, double scale = 1, bool flip = false) : cr_(cr) {
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        cairo_scale(cr_, flip ? -scale : scale, scale);
    }
    ~Local() { cairo_restore(cr_); }
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;

private:
    cairo_t* cr_;
};

}  // namespace ts::stagegen
