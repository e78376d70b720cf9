/*
 * Turns reusable path functions into outlined, softly lit cartoon shapes on a cairo context. A
 * path only adds geometry when called, so one path can be measured, stroked, filled or clipped.
 * Filled shapes with outlines pass through ShapeLine, while lines and curves get their edge from
 * two strokes of different width, and shadows and glows come from radial gradients. The methods
 * share the context's current path, source and line settings, and most leave these changed, so
 * each sets what it needs before drawing.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>

namespace ts::stagegen {

// Two mirrored curves run from the bottom tip to the notch and back. For s = 20 the tip is 9 below
// cy and the notch 6 above it. Values are captured by copy, so the path outlives this call.
Path Heart(double cx, double cy, double s) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx, cy + s * 0.45);
        cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
        cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
        cairo_close_path(cr);
    };
}

Path CloudPath(double cx, double baseY, double w, double h, unsigned seed) {
    // Overlapping puffs on a flat base; sizes from a tiny hash so each cloud has its own silhouette.
    unsigned s = seed * 2654435761u + 1;
    auto rnd = [&s] {
        s = s * 1103515245u + 12345u;
        return ((s >> 16) & 0x7FFF) / 32767.0;
    };
    const int puffs = 3 + static_cast<int>(seed % 3);
    std::vector<Path> parts;
    const double baseR = h * 0.3;
    parts.push_back(RoundRect(cx - w / 2, baseY - baseR * 2, w, baseR * 2, baseR));
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs;
        const double edge = 1 - std::fabs(t - 0.5) * 2;  // 0 at the ends, 1 in the middle
        // At most half the height, so no puff hangs below the flat base.
        const double r = std::min({h * (0.3 + 0.2 * edge + 0.05 * rnd()), h * 0.5, w / puffs * 0.85});
        // Spreads the centres between insets of 0.9 r, so end puffs poke at most 0.1 r past the
        // base's width.
        const double x = cx - w / 2 + r * 0.9 + (w - r * 1.8) * t;
        // The larger y is the lower one, so this stops a puff from rising above baseY - h. With h
        // = 60 and r = 30 the choices are baseY - 30 and baseY - 39; the first wins and the puff
        // just touches both top and base.
        parts.push_back(Circle(x, std::max(baseY - h + r, baseY - baseR - r * 0.7), r));
    }
    return Union(std::move(parts));
}

void Painter::Shape(const Path& path, const Color& fill, unsigned fx) {
    ShapeLine(path, fill, OutlineOf(fill), fx);
}

void Painter::ShapeLine(const Path& path, const Color& fill, const Color& line, unsigned fx) {
    cairo_new_path(cr);
    path(cr);
    // The size is measured in device space, so the thresholds below depend on how large the shape
    // appears, not on its local units.
    const double size = cairokit::PathDeviceSize(cr);
    // Clipping consumes the current path, and the effects need the shape again at shifted
    // positions, hence the copy. It must be freed at the end, so an early return would leak it.
    cairo_path_t* copy = cairo_copy_path(cr);
    // Offsets are set in device units, then converted back so mirrored shapes keep their light.
    auto device = [&](double d) {
        // Only the length is kept, so the result is positive even under mirroring. At a uniform
        // scale of 2, 6 device units become 3 user units.
        double dx = d, dy = 0;
        cairo_device_to_user_distance(cr, &dx, &dy);
        return std::hypot(dx, dy);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline is stroked first at double width and the fill covers its inner half, so shapes
    // made of several overlapping parts get one outline around the whole.
    if (fx & kOutline) {
        const double w = size < 16 ? outline * 0.65 : outline;
        cairo_set_line_width(cr, device(w * 2));
        SetColor(cr, line);
        cairo_stroke_preserve(cr);
    }
    // Winding lets overlapping parts that run the same way merge; even-odd would cut holes where
    // they overlap. The clips below follow this rule too.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const bool effects = (fx & (kShade | kHighlight)) && size > 9;
    // Highlight first over the whole shape; the body shifted down-right covers all but an
    // upper-left crescent, and inside that body the shade fills a lower-right crescent.
    SetColor(cr, effects && (fx & kHighlight) ? WithAlpha(Mix(fill, HighlightOf(fill), 0.85), fill.a) : fill);
    cairo_fill_preserve(cr);
    if (effects) {
        // A size of 50 gives a 3.5 highlight and an 8 shade in device units; at 100 both reach
        // their upper limits, 6 and 13.
        const double h = (fx & kHighlight) ? device(std::clamp(size * 0.07, 1.5, 6.0)) : 0.0;
        const double s = (fx & kShade) ? device(std::clamp(size * 0.16, 2.0, 13.0)) : 0.0;
        cairo_save(cr);
        cairo_clip(cr);
        if (h > 0) {
            // Clips intersect, so drawing is now limited to the shape's overlap with its shifted
            // copy, which leaves the highlight crescent untouched.
            cairokit::SetPathMoved(cr, copy, h, h);
            cairo_clip(cr);
        }
        if (s > 0) {
            SetColor(cr, ShadeOf(fill));
            cairo_paint(cr);
            // Relative to the original shape the copy moves by h - s, up and left when the shade
            // is wider. At size 50 that is -4.5 device units, and the shade stays visible along
            // the lower right.
            cairokit::SetPathMoved(cr, copy, h - s, h - s);
            SetColor(cr, fill);
            cairo_fill(cr);
        } else {
            SetColor(cr, fill);
            cairo_paint(cr);
        }
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_path_destroy(copy);
}

void Painter::Fill(const Path& path, const Color& c) {
    cairokit::FillPath(cr, path, c);
}

void Painter::Stroke(const Path& path, const Color& c, double width) {
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, c);
    cairo_stroke(cr);
}

void Painter::Line(double x0, double y0, double x1, double y1, const Color& c, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    // The wide dark stroke leaves 0.7 * outline showing on each side of the coloured one. Widths
    // here are in user units, so unlike in ShapeLine the edge scales with the transform.
    cairo_set_line_width(cr, width + outline * 1.4);
    SetColor(cr, OutlineOf(c));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    SetColor(cr, c);
    cairo_stroke(cr);
}

void Painter::Curve(double x0, double y0, double cx, double cy, double x1, double y1, const Color& c,
                    double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    // Converts a quadratic curve with one control point to cairo's cubic form by moving two thirds
    // of the way from each end toward it. For x values 0, 30 and 60 the cubic controls are 20 and
    // 40.
    cairo_curve_to(cr, x0 + (cx - x0) * 2 / 3, y0 + (cy - y0) * 2 / 3, x1 + (cx - x1) * 2 / 3,
                   y1 + (cy - y1) * 2 / 3, x1, y1);
    cairo_set_line_width(cr, width + outline * 1.4);
    SetColor(cr, OutlineOf(c));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    SetColor(cr, c);
    cairo_stroke(cr);
}

void Painter::Shadow(double cx, double cy, double rx, double ry, double alpha) {
    // A zero scale would make the matrix non-invertible and put the context into an error state
    // that stops later drawing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.1, 0.2, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.1, 0.1, 0.2, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.1, 0.2, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The colour fades to zero alpha at r, so the circle has no visible rim. Opacity comes from alpha
// alone; c.a is not used.
void Painter::Glow(double cx, double cy, double r, const Color& c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Painter::Eye(double x, double y, double r, bool closed, double lookX, double lookY) {
    const Color ink = Hex(0x2E2A3B);
    if (closed) {
        cairo_new_path(cr);
        // Angles grow clockwise on screen because y points down, so this arc passes through the
        // bottom and sags like a lowered lid.
        cairo_arc(cr, x, y - r * 0.2, r * 0.8, M_PI * 0.15, M_PI * 0.85);
        cairo_set_line_width(cr, std::max(2.0, r * 0.35));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, ink);
        cairo_stroke(cr);
        return;
    }
    ShapeLine(Circle(x, y, r), Hex(0xFFFFFF), Hex(0x3A3550), kOutline);
    // The pupil shifts by twice the look value times r. With a radius of 0.55 r it stays inside
    // the white while the look vector is no longer than 0.225.
    Fill(Circle(x + r * lookX * 2, y + r * lookY * 2, r * 0.55), ink);
    Fill(Circle(x + r * lookX * 2 - r * 0.2, y + r * lookY * 2 - r * 0.22, r * 0.2), Hex(0xFFFFFF));
}

void Painter::Smile(double x, double y, double w, double depth, const Color& ink) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, y);
    // A positive depth bends the mouth downward into a smile. The curve reaches three quarters of
    // the depth, so 8 gives a dip of 6.
    cairo_curve_to(cr, x - w / 4, y + depth, x + w / 4, y + depth, x + w / 2, y);
    cairo_set_line_width(cr, std::max(2.0, w * 0.12));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, ink);
    cairo_stroke(cr);
}

void Painter::Cheek(double x, double y, double r) {
    Fill(Ellipse(x, y, r, r * 0.7), Hex(0xFF8A8A, 0.45));
}

}  // namespace ts::stagegen
