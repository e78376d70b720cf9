#pragma once
// Drawing primitives of the UI look: path builders, the outlined-and-shaded shape, soft shadows,
// glows and glosses. Everything draws in picture pixels (one canvas unit = one pixel).
#include <cairo.h>

#include <functional>
#include <vector>

#include "Color.h"
#include "tools/cairokit/Paths.h"

namespace ts::uiart {

using cairokit::Circle;
using cairokit::Ellipse;
using cairokit::OutlinedStroke;
using cairokit::Path;
using cairokit::Poly;
using cairokit::Pt;
using cairokit::Rect;
using cairokit::RoundRect;
using cairokit::Smooth;
using cairokit::Union;

// A star with rounded tips when round > 0 (radius of the tip rounding, in pixels).
Path Star(double cx, double cy, double outer, double inner, int points, double rotation = 0,
          double round = 0);
Path Heart(double cx, double cy, double size);
// The path moved, turned (radians) and scaled about (cx, cy) of its own coordinates.
Path Placed(Path p, double x, double y, double rotation = 0, double scale = 1);

enum Fx : unsigned {
    kFlat = 0,
    kShade = 1,
    kHighlight = 2,
    kOutline = 4,
    kAll = 7,
    kNoLine = 3,
    kEvenOdd = 8,  // holes (rings, glyph counters)
};

// Outline (a darker shade of the fill), fill, a highlight crescent upper left and a shade crescent
// lower right. The outline is stroked at double width under the fill, so overlapping parts get one
// outline round the whole.
void Shape(cairo_t* cr, const Path& path, const Color& fill, unsigned fx = kAll, double line = 5);
void ShapeLine(cairo_t* cr, const Path& path, const Color& fill, const Color& line, unsigned fx,
               double width);
void Fill(cairo_t* cr, const Path& path, const Color& c, bool evenOdd = false);
void Stroke(cairo_t* cr, const Path& path, const Color& c, double width);
void FillLinear(cairo_t* cr, const Path& path, double x0, double y0, const Color& c0, double x1, double y1,
                const Color& c1);
void FillRadial(cairo_t* cr, const Path& path, double cx, double cy, double r, const Color& inner,
                const Color& outer);
// A stroke with round caps and its own outline (strings, stems, tick marks).
void Line(cairo_t* cr, const std::vector<Pt>& pts, const Color& c, double width, double outline);
// A blurred copy of the path's fill, offset, drawn under what follows. Not inside cairo groups.
void SoftShadow(cairo_t* cr, const Path& path, double dx, double dy, double blur, const Color& c);
// A soft round light fading to nothing at r.
void Glow(cairo_t* cr, double cx, double cy, double r, const Color& c, double alpha);
// The glassy band over the upper part of a face: white, clipped to the face.
void Gloss(cairo_t* cr, const Path& face, double x, double y, double w, double h, double alpha);

// Turns a finished picture grey and soft (locked looks).
void Desaturate(cairo_surface_t* s, double lift);
// Box-blurs an A8 surface three times (close to a Gaussian of sigma ~ radius / 1.7).
void BlurA8(cairo_surface_t* s, int radius);

// A small deterministic generator for the patterns.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint64_t Next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 0x2545F4914F6CDD1Dull;
    }
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    double Range(double a, double b) { return a + (b - a) * Unit(); }
    int Int(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

private:
    uint64_t s_;
};

// Saves the context, moves the origin, turns and scales; restores when it leaves scope.
class Local {
public:
    Local(cairo_t* cr, double x, double y, double scale = 1, double rotation = 0) : cr_(cr) {
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        if (rotation != 0) cairo_rotate(cr_, rotation);
        cairo_scale(cr_, scale, scale);
    }
    ~Local() { cairo_restore(cr_); }
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;

private:
    cairo_t* cr_;
};

}  // namespace ts::uiart
