/*
 * Paints the cartoon style on top of the cairokit paths. Shape is the centre: it derives outline,
 * shade and highlight from one fill colour through WithLightness and runs the same Path several
 * times, because stroking and filling consume the current path. Paths must therefore give the same
 * outline on every call. The remaining functions are thin wrappers or small compositions, and the
 * context's colour and path are not preserved by them.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>

namespace objectart {
namespace {

using ts::cairokit::SetColor;

void AddPath(cairo_t* cr, const Path& path) {
    cairo_new_path(cr);
    path(cr);
}

// The part of `path` that a copy moved by (dx, dy) does not cover, filled with `c`: a crescent on
// the side opposite the move.
void Crescent(cairo_t* cr, const Path& path, double dx, double dy, const Color& c) {
    cairo_save(cr);
    AddPath(cr, path);
    cairo_clip(cr);
    // The group keeps the clearing below away from the picture already drawn; only the finished
    // crescent is painted back.
    cairo_push_group(cr);
    AddPath(cr, path);
    SetColor(cr, c);
    cairo_fill(cr);
    // The closure runs again under the moved matrix, which shifts the copy without touching its
    // coordinates.
    cairo_translate(cr, dx, dy);
    AddPath(cr, path);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    // Popping the group also brings back the matrix and operator from before the push, so the
    // paint is an ordinary one inside the clip.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

Color WithLightness(const Color& c, double (*change)(double)) {
    ts::cairokit::Hsl h = ts::cairokit::HslOf(c);
    h.l = std::clamp(change(h.l), 0.0, 1.0);
    return ts::cairokit::ColorFromHsl(h, c.a);
}

Color OutlineOf(const Color& c) {
    return WithLightness(c, [](double l) { return std::max(l * 0.5, 0.10); });
}
Color ShadeOf(const Color& c) {
    return WithLightness(c, [](double l) { return l * 0.84; });
}
Color HighlightOf(const Color& c) {
    // Closes 32 % of the gap to white, so 0.5 becomes 0.66 and the result cannot pass 1.
    return WithLightness(c, [](double l) { return l + (1 - l) * 0.32; });
}

Path Circle(double cx, double cy, double r) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_close_path(cr);
    };
}

Path Ellipse(double cx, double cy, double rx, double ry, double rotation) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        // The unit circle is scaled first, then turned, then moved, so rx and ry are measured
        // along the oval's own tilted axes.
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, rotation);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
}

void Shape(cairo_t* cr, const Path& path, const Color& fill, double line) {
    cairo_save(cr);
    // With the winding rule, overlapping parts that run the same way fill as one area; the clip in
    // Crescent inherits the rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    AddPath(cr, path);
    double x0, y0, x1, y1;
    // Measured now because the stroke clears the path.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    SetColor(cr, OutlineOf(fill));
    cairo_set_line_width(cr, line * 2);
    cairo_stroke(cr);
    AddPath(cr, path);
    SetColor(cr, fill);
    cairo_fill(cr);
    // Crescents scale with the shape: broad shade, thin highlight.
    const double size = std::min(x1 - x0, y1 - y0);
    // Moving the copy up and left uncovers the lower right: a shape 100 units across gets a shift
    // of 12 here and 6 for the highlight.
    Crescent(cr, path, -size * 0.12, -size * 0.12, ShadeOf(fill));
    Crescent(cr, path, size * 0.06, size * 0.06, HighlightOf(fill));
    cairo_restore(cr);
}

void Fill(cairo_t* cr, const Path& path, const Color& c) {
    ts::cairokit::FillPath(cr, path, c);
}

void Line(cairo_t* cr, const std::vector<Pt>& pts, const Color& c, double width, double line) {
    ts::cairokit::OutlinedStroke(cr, pts, c, OutlineOf(c), width, line);
}

void Stroke(cairo_t* cr, const std::vector<Pt>& pts, const Color& c, double width) {
    ts::cairokit::StrokePolyline(cr, pts, c, width);
}

void ContactShadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // The gradient is defined on a unit circle and stretched by the scale above, fading to nothing
    // exactly at the oval's edge.
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.18, 0.16, 0.23, 0.30);
    cairo_pattern_add_color_stop_rgba(glow, 0.6, 0.18, 0.16, 0.23, 0.16);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.18, 0.16, 0.23, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
}

void Eye(cairo_t* cr, double cx, double cy, double r) {
    Fill(cr, Ellipse(cx, cy, r * 0.8, r), Hex(0x2E2A3B));
    Fill(cr, Circle(cx - r * 0.3, cy - r * 0.4, r * 0.32), Hex(0xFFFFFF));
}

}  // namespace objectart
