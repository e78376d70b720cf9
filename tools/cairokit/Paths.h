#pragma once
// Path builders (each appends closed sub-paths to the context) and plain fills and strokes of them.
#include <cairo.h>

#include <functional>
#include <vector>

#include "tools/cairokit/Color.h"

namespace ts::cairokit {

struct Pt {
    double x, y;
};

using Path = std::function<void(cairo_t*)>;

Path Ellipse(double cx, double cy, double rx, double ry);
Path Circle(double cx, double cy, double r);
Path RoundRect(double x, double y, double w, double h, double r);
Path Rect(double x, double y, double w, double h);
Path Poly(std::vector<Pt> pts);
// A closed curve through the points (Catmull-Rom turned into Béziers).
Path Smooth(std::vector<Pt> pts);
// The corners of a star, tips first, the first tip straight up when rotation is 0.
std::vector<Pt> StarPoints(double cx, double cy, double outer, double inner, int points, double rotation);
Path Star(double cx, double cy, double outer, double inner, int points, double rotation = 0);
Path Union(std::vector<Path> parts);

// The smaller side of the current path's bounding box in device pixels (effects scale with it).
double PathDeviceSize(cairo_t* cr);
// Replaces the current path with `path` moved by (dx, dy) user units.
void SetPathMoved(cairo_t* cr, const cairo_path_t* path, double dx, double dy);

// Fills the path with the context's current fill rule.
void FillPath(cairo_t* cr, const Path& path, const Color& c);
// A round-capped, round-joined stroke along the points (nothing for fewer than two).
void StrokePolyline(cairo_t* cr, const std::vector<Pt>& pts, const Color& c, double width);
// The same stroke over a wider one in `line`, `outline` wider on each side (none when outline is 0).
void OutlinedStroke(cairo_t* cr, const std::vector<Pt>& pts, const Color& fill, const Color& line,
                    double width, double outline);

}  // namespace ts::cairokit
