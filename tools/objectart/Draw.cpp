#include "Draw.h"

#include <algorithm>
#include <cmath>

namespace objectart {
namespace {

struct Hsl {
    double h, s, l;
};

Hsl ToHsl(const Color& c) {
    const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    Hsl out{0, 0, (mx + mn) / 2};
    const double d = mx - mn;
    if (d < 1e-9) return out;
    out.s = out.l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == c.r)
        out.h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
    else if (mx == c.g)
        out.h = (c.b - c.r) / d + 2;
    else
        out.h = (c.r - c.g) / d + 4;
    out.h /= 6;
    return out;
}

double HueToRgb(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

Color FromHsl(const Hsl& c, double alpha) {
    if (c.s < 1e-9) return {c.l, c.l, c.l, alpha};
    const double q = c.l < 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    const double p = 2 * c.l - q;
    return {HueToRgb(p, q, c.h + 1.0 / 3), HueToRgb(p, q, c.h), HueToRgb(p, q, c.h - 1.0 / 3), alpha};
}

void SetColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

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
    cairo_push_group(cr);
    AddPath(cr, path);
    SetColor(cr, c);
    cairo_fill(cr);
    cairo_translate(cr, dx, dy);
    AddPath(cr, path);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

void AddPoints(cairo_t* cr, const std::vector<Pt>& pts) {
    cairo_new_path(cr);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, pts[i].x, pts[i].y);
        else
            cairo_line_to(cr, pts[i].x, pts[i].y);
    }
}

}  // namespace

Color Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1};
}

Color WithLightness(const Color& c, double (*change)(double)) {
    Hsl h = ToHsl(c);
    h.l = std::clamp(change(h.l), 0.0, 1.0);
    return FromHsl(h, c.a);
}

Color OutlineOf(const Color& c) {
    return WithLightness(c, [](double l) { return std::max(l * 0.5, 0.10); });
}
Color ShadeOf(const Color& c) {
    return WithLightness(c, [](double l) { return l * 0.84; });
}
Color HighlightOf(const Color& c) {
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
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, rotation);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
}

Path RoundRect(double x, double y, double w, double h, double r) {
    return [=](cairo_t* cr) {
        const double k = std::min({r, w / 2, h / 2});
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - k, y + k, k, -M_PI / 2, 0);
        cairo_arc(cr, x + w - k, y + h - k, k, 0, M_PI / 2);
        cairo_arc(cr, x + k, y + h - k, k, M_PI / 2, M_PI);
        cairo_arc(cr, x + k, y + k, k, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    };
}

Path Poly(std::vector<Pt> pts) {
    return [pts = std::move(pts)](cairo_t* cr) {
        cairo_new_sub_path(cr);
        for (const Pt& p : pts) cairo_line_to(cr, p.x, p.y);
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
            const Pt& p0 = pts[(i + n - 1) % n];
            const Pt& p1 = pts[i];
            const Pt& p2 = pts[(i + 1) % n];
            const Pt& p3 = pts[(i + 2) % n];
            cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                           p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
        }
        cairo_close_path(cr);
    };
}

Path Star(double cx, double cy, double outer, double inner, int points, double rotation) {
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return Poly(std::move(pts));
}

Path Union(std::vector<Path> parts) {
    return [parts = std::move(parts)](cairo_t* cr) {
        for (const Path& p : parts) p(cr);
    };
}

void Shape(cairo_t* cr, const Path& path, const Color& fill, double line) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    AddPath(cr, path);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    SetColor(cr, OutlineOf(fill));
    cairo_set_line_width(cr, line * 2);
    cairo_stroke(cr);
    AddPath(cr, path);
    SetColor(cr, fill);
    cairo_fill(cr);
    // Crescents scale with the shape: broad shade, thin highlight.
    const double size = std::min(x1 - x0, y1 - y0);
    Crescent(cr, path, -size * 0.12, -size * 0.12, ShadeOf(fill));
    Crescent(cr, path, size * 0.06, size * 0.06, HighlightOf(fill));
    cairo_restore(cr);
}

void Fill(cairo_t* cr, const Path& path, const Color& c) {
    AddPath(cr, path);
    SetColor(cr, c);
    cairo_fill(cr);
}

void Line(cairo_t* cr, const std::vector<Pt>& pts, const Color& c, double width, double line) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    AddPoints(cr, pts);
    SetColor(cr, OutlineOf(c));
    cairo_set_line_width(cr, width + line * 2);
    cairo_stroke(cr);
    AddPoints(cr, pts);
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Stroke(cairo_t* cr, const std::vector<Pt>& pts, const Color& c, double width) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    AddPoints(cr, pts);
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void ContactShadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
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
