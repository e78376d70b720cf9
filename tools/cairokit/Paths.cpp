/*
 * Builds shapes as closures that append their outline to whatever context they are later called
 * with, and offers helpers that paint or measure paths. A builder captures its numbers or points
 * by value, so a Path can be kept, copied and run repeatedly. The closures neither clear the
 * current path nor set a colour, which lets Union run several into one path; FillPath and
 * StrokePolyline do the clearing and painting.
 */
#include "tools/cairokit/Paths.h"

#include <algorithm>
#include <cmath>

namespace ts::cairokit {

Path Ellipse(double cx, double cy, double rx, double ry) {
    return [=](cairo_t* cr) {
        // A zero scale would make the matrix singular and put the context into an error state.
        if (rx <= 0 || ry <= 0) return;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        // Without a new sub-path the arc would be joined to the previous current point by a
        // straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr);
        // Restoring undoes the matrix only; the path is not part of cairo's saved state and keeps
        // its scaled shape.
        cairo_restore(cr);
    };
}

Path Circle(double cx, double cy, double r) {
    return Ellipse(cx, cy, r, r);
}

Path RoundRect(double x, double y, double w, double h, double r) {
    return [=](cairo_t* cr) {
        // The radius is limited to half the shorter side, so opposite corners cannot overlap: a 40
        // by 20 box with r = 15 gets 10.
        const double rr = std::max(0.0, std::min({r, w / 2, h / 2}));
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - rr, y + rr, rr, -M_PI / 2, 0);
        cairo_arc(cr, x + w - rr, y + h - rr, rr, 0, M_PI / 2);
        cairo_arc(cr, x + rr, y + h - rr, rr, M_PI / 2, M_PI);
        cairo_arc(cr, x + rr, y + rr, rr, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    };
}

Path Rect(double x, double y, double w, double h) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, x, y, w, h);
    };
}

Path Poly(std::vector<Pt> pts) {
    return [pts = std::move(pts)](cairo_t* cr) {
        if (pts.empty()) return;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_close_path(cr);
    };
}

Path Smooth(std::vector<Pt> pts) {
    return [pts = std::move(pts)](cairo_t* cr) {
        const size_t n = pts.size();
        if (n < 3) return;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 0; i < n; ++i) {
            // Indices wrap round, so the last segment runs back to the first point; adding n first
            // keeps the unsigned index from going below zero.
            const Pt& p0 = pts[(i + n - 1) % n];
            const Pt& p1 = pts[i];
            const Pt& p2 = pts[(i + 1) % n];
            const Pt& p3 = pts[(i + 2) % n];
            // Each control point lies a sixth of the distance between the neighbours away: with p0
            // and p2 60 apart, the handle sits 10 from p1.
            cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                           p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
        }
        cairo_close_path(cr);
    };
}

std::vector<Pt> StarPoints(double cx, double cy, double outer, double inner, int points, double rotation) {
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Half a tip's spacing per step: with 5 points that is 36 degrees, starting at -90, which
        // is up because y grows downwards.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

Path Star(double cx, double cy, double outer, double inner, int points, double rotation) {
    return Poly(StarPoints(cx, cy, outer, inner, points, rotation));
}

Path Union(std::vector<Path> parts) {
    return [parts = std::move(parts)](cairo_t* cr) {
        for (const auto& p : parts) p(cr);
    };
}

double PathDeviceSize(cairo_t* cr) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    double ux = x1 - x0, uy = y1 - y0;
    cairo_user_to_device_distance(cr, &ux, &uy);
    return std::min(std::fabs(ux), std::fabs(uy));
}

void SetPathMoved(cairo_t* cr, const cairo_path_t* path, double dx, double dy) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    // The translation must be set before appending, since the stored coordinates are read through
    // the current matrix.
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_restore(cr);
}

void FillPath(cairo_t* cr, const Path& path, const Color& c) {
    cairo_new_path(cr);
    path(cr);
    SetColor(cr, c);
    cairo_fill(cr);
}

void StrokePolyline(cairo_t* cr, const std::vector<Pt>& pts, const Color& c, double width) {
    if (pts.size() < 2) return;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_set_line_width(cr, width);
    SetColor(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void OutlinedStroke(cairo_t* cr, const std::vector<Pt>& pts, const Color& fill, const Color& line,
                    double width, double outline) {
    // The wider stroke goes first so that the fill covers its middle: width 9 and outline 3.5 give
    // 16 below 9.
    if (outline > 0) StrokePolyline(cr, pts, line, width + outline * 2);
    StrokePolyline(cr, pts, fill, width);
}

}  // namespace ts::cairokit
