/*
 * Builds path closures and paints them with cairo, from plain fills up to the outlined,
 * highlighted and shaded shape. A path is a function that adds geometry to whatever context it is
 * given, so a painter can replay it for filling, clipping or a shadow mask. Cairo state is changed
 * between save and restore, but the current path is not part of that state, which is why painters
 * start with cairo_new_path. BlurA8 and Desaturate work on surface memory instead, so they flush
 * first and mark the surface dirty afterwards.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace ts::uiart {

namespace {

// A polygon whose corners are rounded by up to `round` pixels.
void RoundedPolygon(cairo_t* cr, const std::vector<Pt>& pts, double round) {
    // Each corner v is cut at a, on the edge from p, and at b, on the edge to q; a curve then
    // joins the cuts.
    const size_t n = pts.size();
    if (n < 3) return;
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
        const Pt& p = pts[(i + n - 1) % n];
        const Pt& v = pts[i];
        const Pt& q = pts[(i + 1) % n];
        const double lp = std::hypot(p.x - v.x, p.y - v.y), lq = std::hypot(q.x - v.x, q.y - v.y);
        // The cut is a fraction of the edge: rounding by 5 on a 20 pixel edge gives 0.25. The 0.5
        // cap keeps the cuts of neighbouring corners from passing each other, and a zero-length
        // edge (duplicate points) yields 0 instead of a division by zero.
        const double tp = lp > 0 ? std::min(round / lp, 0.5) : 0, tq = lq > 0 ? std::min(round / lq, 0.5) : 0;
        const Pt a{v.x + (p.x - v.x) * tp, v.y + (p.y - v.y) * tp};
        const Pt b{v.x + (q.x - v.x) * tq, v.y + (q.y - v.y) * tq};
        if (i == 0) {
            cairo_move_to(cr, a.x, a.y);
        } else {
            cairo_line_to(cr, a.x, a.y);
        }
        // The cubic form of the quadratic curve whose control point is the corner v.
        cairo_curve_to(cr, (a.x + 2 * v.x) / 3, (a.y + 2 * v.y) / 3, (b.x + 2 * v.x) / 3, (b.y + 2 * v.y) / 3,
                       b.x, b.y);
    }
    cairo_close_path(cr);
}

}  // namespace

Path Star(double cx, double cy, double outer, double inner, int points, double rotation, double round) {
    // The closure owns the computed corners, so it can be replayed after this call returns.
    return [pts = cairokit::StarPoints(cx, cy, outer, inner, points, rotation), round](cairo_t* cr) {
        RoundedPolygon(cr, pts, round);
    };
}

Path Heart(double cx, double cy, double s) {
    // Runs from the lower tip up the left lobe to the notch, then mirrors back down the right.
    // With s = 82 the tip lies 41 below cy and the notch about 23 above it.
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx, cy + s * 0.5);
        cairo_curve_to(cr, cx - s * 0.25, cy + s * 0.28, cx - s * 0.62, cy + s * 0.05, cx - s * 0.6,
                       cy - s * 0.2);
        cairo_curve_to(cr, cx - s * 0.58, cy - s * 0.5, cx - s * 0.15, cy - s * 0.6, cx, cy - s * 0.28);
        cairo_curve_to(cr, cx + s * 0.15, cy - s * 0.6, cx + s * 0.58, cy - s * 0.5, cx + s * 0.6,
                       cy - s * 0.2);
        cairo_curve_to(cr, cx + s * 0.62, cy + s * 0.05, cx + s * 0.25, cy + s * 0.28, cx, cy + s * 0.5);
        cairo_close_path(cr);
    };
}

Path Placed(Path p, double x, double y, double rotation, double scale) {
    // Points are scaled first, then turned, then moved, the reverse of the call order. Cairo
    // stores path points already transformed, so restoring the matrix does not move them.
    return [p = std::move(p), x, y, rotation, scale](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rotation);
        cairo_scale(cr, scale, scale);
        p(cr);
        cairo_restore(cr);
    };
}

void Shape(cairo_t* cr, const Path& path, const Color& fill, unsigned fx, double line) {
    ShapeLine(cr, path, fill, OutlineOf(fill), fx, line);
}

void ShapeLine(cairo_t* cr, const Path& path, const Color& fill, const Color& line, unsigned fx,
               double width) {
    // Paints from the bottom up: outline, highlight colour, shade, then the plain fill shifted so
    // that a crescent of each earlier colour stays visible.
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    const cairo_fill_rule_t rule = (fx & kEvenOdd) ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING;
    cairo_set_fill_rule(cr, rule);
    const double size = cairokit::PathDeviceSize(cr);
    // cairo_clip and cairo_fill consume the current path; the copy supplies the shifted versions
    // and must be destroyed here.
    cairo_path_t* copy = cairo_copy_path(cr);
    // Offsets are chosen in device pixels and turned back into user units, so scaled or turned
    // shapes keep their light from the upper left.
    auto user = [&](double d) {
        double dx = d, dy = d;
        cairo_device_to_user_distance(cr, &dx, &dy);
        return Pt{dx, dy};
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if ((fx & kOutline) && width > 0) {
        // The width is in device pixels. With width 5 the stroke is 10 wide and the fill covers
        // the inner half; hypot recovers the length when the context is turned, because the
        // converted distance then has both components.
        double lw = width * 2, dummy = 0;
        cairo_device_to_user_distance(cr, &lw, &dummy);
        cairo_set_line_width(cr, std::hypot(lw, dummy));
        SetColor(cr, line);
        cairo_stroke_preserve(cr);
    }
    // Shapes of 10 device pixels or less stay flat, as the minimum crescent widths would swamp
    // them.
    const bool effects = (fx & (kShade | kHighlight)) && size > 10;
    SetColor(cr, effects && (fx & kHighlight) ? WithAlpha(HighlightOf(fill), fill.a) : fill);
    cairo_fill_preserve(cr);
    if (effects) {
        // Size 100 gives h = 6 and s = 12; size 20 is raised to the minimums 2 and 3, and size 200
        // is held at 9 and 18.
        const double h = (fx & kHighlight) ? std::clamp(size * 0.06, 2.0, 9.0) : 0.0;
        const double s = (fx & kShade) ? std::clamp(size * 0.12, 3.0, 18.0) : 0.0;
        cairo_clip(cr);
        if (h > 0) {
            // Clipping to the shape and to its copy moved down and right protects an upper left
            // crescent of highlight from the paint below.
            const Pt o = user(h);
            cairokit::SetPathMoved(cr, copy, o.x, o.y);
            cairo_clip(cr);
        }
        if (s > 0) {
            SetColor(cr, ShadeOf(fill));
            cairo_paint(cr);
            // At size 100 the fill moves by 6 - 12 = -6, up and left, which leaves the shade
            // showing along the lower right.
            const Pt o = user(h - s);
            cairokit::SetPathMoved(cr, copy, o.x, o.y);
            SetColor(cr, fill);
            cairo_fill(cr);
        } else {
            SetColor(cr, fill);
            cairo_paint(cr);
        }
    }
    // Without effects the preserved path is still current, and cairo_restore would not drop it.
    cairo_new_path(cr);
    cairo_path_destroy(copy);
    cairo_restore(cr);
}

void Fill(cairo_t* cr, const Path& path, const Color& c, bool evenOdd) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    SetColor(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Stroke(cairo_t* cr, const Path& path, const Color& c, double width) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    // This width is in user units, so it grows with the context's scale, unlike the width of
    // ShapeLine.
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void FillLinear(cairo_t* cr, const Path& path, double x0, double y0, const Color& c0, double x1, double y1,
                const Color& c1) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, c0.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, c1.a);
    // The context takes its own reference to the pattern, so destroying ours after the fill is
    // correct. Cairo pads gradients, so the end colours continue beyond both end points.
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void FillRadial(cairo_t* cr, const Path& path, double cx, double cy, double r, const Color& inner,
                const Color& outer) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void Line(cairo_t* cr, const std::vector<Pt>& pts, const Color& c, double width, double outline) {
    OutlinedStroke(cr, pts, c, OutlineOf(c), width, outline);
}

void BlurA8(cairo_surface_t* s, int radius) {
    if (radius < 1) return;
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Half the radius on either side of a sample: radius 12 gives r = 6 and a box of 13 samples.
    const int r = std::max(1, radius / 2);
    std::vector<unsigned char> line(static_cast<size_t>(std::max(w, h)));
    std::vector<int> acc(static_cast<size_t>(std::max(w, h)) + 1);
    // One box pass along a line of n samples read and written through get/set.
    auto pass = [&](int n, auto get, auto set) {
        acc[0] = 0;
        // With running sums a box total is one subtraction, so the cost does not depend on the
        // radius. The whole line is read before anything is written back.
        for (int i = 0; i < n; ++i) acc[i + 1] = acc[i] + get(i);
        const int width = 2 * r + 1;
        for (int i = 0; i < n; ++i) {
            const int a = std::max(0, i - r), b = std::min(n, i + r + 1);
            // The divisor stays the full width even where the window is cut off at an edge, so
            // outside samples count as zero. Half the width is added to round: a lone 255 with r =
            // 1 becomes 85 in three samples.
            line[i] = static_cast<unsigned char>((acc[b] - acc[a] + width / 2) / width);
        }
        for (int i = 0; i < n; ++i) set(i, line[i]);
    };
    for (int k = 0; k < 3; ++k) {
        for (int y = 0; y < h; ++y) {
            unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
            pass(
                w, [&](int i) { return static_cast<int>(row[i]); },
                [&](int i, unsigned char v) { row[i] = v; });
        }
        for (int x = 0; x < w; ++x) {
            pass(
                h, [&](int i) { return static_cast<int>(data[static_cast<ptrdiff_t>(i) * stride + x]); },
                [&](int i, unsigned char v) { data[static_cast<ptrdiff_t>(i) * stride + x] = v; });
        }
    }
    cairo_surface_mark_dirty(s);
}

void SoftShadow(cairo_t* cr, const Path& path, double dx, double dy, double blur, const Color& c) {
    cairo_surface_t* target = cairo_get_group_target(cr);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    // Cairo reports zero size for a surface that is not an image, so such targets get no shadow.
    if (w <= 0 || h <= 0) return;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t mat;
    cairo_get_matrix(cr, &mat);
    cairo_matrix_t shift;
    cairo_matrix_init_translate(&shift, dx, dy);
    // The shift is applied after the context's own matrix, which keeps dx and dy in device pixels
    // however the shape is scaled or turned.
    cairo_matrix_multiply(&mat, &mat, &shift);
    cairo_set_matrix(m, &mat);
    path(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    // A blur below 0.5 rounds to 0, and the shadow then keeps its hard edge.
    BlurA8(mask, static_cast<int>(std::lround(blur)));
    cairo_save(cr);
    // The mask already holds device pixels, so it must be laid down without the current matrix.
    cairo_identity_matrix(cr);
    SetColor(cr, c);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void Glow(cairo_t* cr, double cx, double cy, double r, const Color& c, double alpha) {
    cairo_save(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    // The middle stop bends the falloff: alpha 0.8 has dropped to 0.44 at 45 percent of the
    // radius.
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void Gloss(cairo_t* cr, const Path& face, double x, double y, double w, double h, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    face(cr);
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    // The band fades downwards but does not vanish: alpha 0.6 ends at 0.21.
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, alpha * 0.35);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    RoundRect(x, y, w, h, h / 2)(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void Desaturate(cairo_surface_t* s, double lift) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Clear pixels have no straight colour to recover, and dividing by their alpha would
            // fail.
            if (a == 0) continue;
            // Premultiplied: work on the straight value, then multiply back.
            const double r = ((p >> 16) & 0xFF) / static_cast<double>(a);
            const double g = ((p >> 8) & 0xFF) / static_cast<double>(a);
            const double b = (p & 0xFF) / static_cast<double>(a);
            double v = 0.299 * r + 0.587 * g + 0.114 * b;
            // Squeezes brightness into lift..1: with lift 0.35, black becomes 0.35, 0.5 becomes
            // 0.675 and white stays 1.
            v = lift + v * (1 - lift);
            // Slightly more blue than red and green gives a cool grey. The cap at 1 keeps every
            // channel at or below alpha, as premultiplied pixels require: white at alpha 128
            // becomes 125, 125, 128.
            const double vr = std::min(1.0, v * 0.98), vg = std::min(1.0, v * 0.98),
                         vb = std::min(1.0, v * 1.03);
            auto ch = [&](double c) { return static_cast<uint32_t>(std::lround(c * a)) & 0xFF; };
            row[x] = (a << 24) | (ch(vr) << 16) | (ch(vg) << 8) | ch(vb);
        }
    }
    cairo_surface_mark_dirty(s);
}

}  // namespace ts::uiart
