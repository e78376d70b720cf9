/*
 * Paints the backdrop layers straight onto the cairo context held by the Painter, each call
 * covering what was painted before it, which means far layers must be called before near ones. The
 * functions that take a seed build their own Rng from it, and the same arguments therefore repeat
 * the same picture as long as the order and number of random draws stay unchanged. Water is built
 * in steps: Stream and OvalPool paint a rim, clip to the water's shape and call WaterBand, which
 * in turn calls SkyGradient for its base colour and strews ripples over it. Coordinates have y
 * growing downward.
 */
#include "Backdrop.h"

#include <cmath>
#include <vector>

namespace ts::stagegen {

// Both gradient ends share x = 0, which makes the blend purely vertical. The rectangle is added to
// the context's current path, so callers must arrive with an empty path or its leftovers are
// filled too.
void SkyGradient(Painter& p, double w, double y0, double y1, const Color& top, const Color& bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(p.cr, g);
    cairo_rectangle(p.cr, 0, y0, w, y1 - y0);
    cairo_fill(p.cr);
    // The context keeps its own reference to the pattern, so this releases only the one taken at
    // creation.
    cairo_pattern_destroy(g);
}

// Makes 2 * bumps + 2 crest points that alternate between high and low, and joins them into one
// closed shape. The points run from -40 to w + 40 and the base lies 40 below bottom, which keeps
// the outline's sides and base beyond the band it is meant to show.
void Hills(Painter& p, double w, double baseY, double amp, double bottom, const Color& c, uint32_t seed,
           bool outline, int bumps) {
    Rng rng(seed);
    std::vector<Pt> pts;
    const int n = bumps * 2 + 1;
    pts.push_back({-40, bottom + 40});
    for (int i = 0; i <= n; ++i) {
        const double x = -40 + (w + 80) * i / n;
        // Even points are crests and odd ones dips. With baseY 300 and amp 40, crests fall at y
        // 260 to 278 and dips at 288 to 300; the two ranges never meet, so the hills cannot
        // flatten into a line.
        const double y = baseY - (i % 2 == 0 ? amp * rng.Uniform(0.55, 1.0) : amp * rng.Uniform(0.0, 0.3));
        pts.push_back({x, y});
    }
    pts.push_back({w + 40, bottom + 40});
    // Smooth through the crest points, straight along the bottom.
    cairo_t* cr = p.cr;
    // Holds its own copy of the points and does not depend on the local vector.
    auto path = [pts](cairo_t* ctx) {
        cairo_new_sub_path(ctx);
        cairo_move_to(ctx, pts[0].x, pts[0].y);
        cairo_line_to(ctx, pts[1].x, pts[1].y);
        // Skips the two bottom corners, first and last in the list. Both control points sit at the
        // middle x, each at the height of its own end, which makes the curve level at every point
        // and leaves no kink where two pieces meet.
        for (size_t i = 1; i + 2 < pts.size(); ++i) {
            const Pt& a = pts[i];
            const Pt& b = pts[i + 1];
            const double mx = (a.x + b.x) / 2;
            cairo_curve_to(ctx, mx, a.y, mx, b.y, b.x, b.y);
        }
        cairo_line_to(ctx, pts.back().x, pts.back().y);
        cairo_close_path(ctx);
    };
    (void)cr;
    if (outline) {
        p.ShapeLine(path, c, Darker(c, 0.28), kOutline);
    } else {
        p.Fill(path, c);
    }
}

// Gives each mountain a slot of w / count, with its centre somewhere in the middle 80 percent. For
// w 1000 and count 4 a slot is 250 and the half width 187.5 to 275, wide enough that neighbours
// usually overlap at the foot; the later one covers the earlier.
void Mountains(Painter& p, double w, double baseY, double peak, double bottom, const Color& c,
               const Color& snow, uint32_t seed, int count) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double cx = w * (i + rng.Uniform(0.1, 0.9)) / count;
        const double hh = peak * rng.Uniform(0.65, 1.0);
        const double half = w / count * rng.Uniform(0.75, 1.1);
        const double top = baseY - hh;
        const double skew = rng.Uniform(-0.15, 0.15) * half;
        std::vector<Pt> pts = {{cx - half, bottom},
                               {cx + skew - 8, top + 6},
                               {cx + skew, top},
                               {cx + skew + 8, top + 6},
                               {cx + half, bottom}};
        const Color body = Mix(c, Darker(c, 0.15), rng.Unit());
        p.ShapeLine(Poly(pts), body, Darker(body, 0.3), kShade | kOutline);
        // Snow cap: the top fifth of the mountain with a zigzag edge.
        const double capY = top + hh * 0.26;
        // The ends of the snow edge lie 0.26 of the way sideways from the peak to each foot, the
        // same fraction of hh that capY lies below the peak. Change the three together.
        const double lx = cx + skew + (cx - half - cx - skew) * 0.26;
        const double rx = cx + skew + (cx + half - cx - skew) * 0.26;
        std::vector<Pt> cap = {{cx + skew - 8, top + 6},
                               {cx + skew, top},
                               {cx + skew + 8, top + 6},
                               {rx, capY},
                               {(rx + cx + skew) / 2, capY - hh * 0.06},
                               {cx + skew, capY + hh * 0.02},
                               {(lx + cx + skew) / 2, capY - hh * 0.07},
                               {lx, capY}};
        p.ShapeLine(Poly(cap), snow, Darker(body, 0.2), kOutline);
    }
}

// Only the round stars draw a number for their opacity, so the draws per star vary. An added or
// dropped draw moves all the stars after it for a given seed.
void Stars(Painter& p, double w, double h, uint32_t seed, int count) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.Uniform(10, w - 10), y = rng.Uniform(8, h);
        const double r = rng.Uniform(1.2, 2.6);
        if (rng.Chance(0.25)) {
            p.Fill(Star(x, y, r * 2.4, r * 0.9, 4), Hex(0xFFF6C8, 0.9));
        } else {
            p.Fill(Circle(x, y, r), Hex(0xFFF6D8, rng.Uniform(0.55, 0.95)));
        }
    }
}

void GroundBand(Painter& p, double w, double y0, double y1, const Color& c, uint32_t seed, bool tufts) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    const Color d = Darker(c, 0.08);
    cairo_pattern_add_color_stop_rgb(g, 0, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_set_source(p.cr, g);
    cairo_rectangle(p.cr, 0, y0, w, y1 - y0);
    cairo_fill(p.cr);
    cairo_pattern_destroy(g);
    // Without tufts the seed has no effect.
    if (!tufts) return;
    Rng rng(seed);
    const Color tuft = Darker(c, 0.18);
    const int n = static_cast<int>(w / 45);
    for (int i = 0; i < n; ++i) {
        const double x = rng.Uniform(0, w), y = rng.Uniform(y0 + 10, y1);
        // Tufts grow toward the front, from 0.6 of their size at y0 to 1.2 at y1: in a band from
        // 300 to 500, one at 400 gets 0.9. The floor of 1.0 keeps a band of no height from
        // dividing by zero.
        const double s = rng.Uniform(5, 9) * (0.6 + 0.6 * (y - y0) / std::max(1.0, y1 - y0));
        cairo_new_path(p.cr);
        cairo_move_to(p.cr, x - s, y);
        cairo_line_to(p.cr, x - s * 0.6, y - s * 1.3);
        cairo_move_to(p.cr, x, y);
        cairo_line_to(p.cr, x + s * 0.1, y - s * 1.7);
        cairo_move_to(p.cr, x + s, y);
        cairo_line_to(p.cr, x + s * 0.7, y - s * 1.2);
        cairo_set_line_width(p.cr, 2.2);
        cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
        SetColor(p.cr, tuft);
        cairo_stroke(p.cr);
    }
}

void OvalPool(Painter& p, double w, double cx, double cy, double rx, double ry, double rim,
              const Color& ground, const Color& top, const Color& bottom, uint32_t seed) {
    p.ShapeLine(Ellipse(cx, cy, rx + rim, ry + 6), Mix(Hex(0xB89A6A), ground, 0.3), Darker(ground, 0.3),
                kOutline);
    // The clip must end with the restore, or everything painted later would be cut to the oval as
    // well. The new path keeps earlier outlines out of the clip.
    cairo_save(p.cr);
    cairo_new_path(p.cr);
    Ellipse(cx, cy, rx, ry)(p.cr);
    cairo_clip(p.cr);
    // The water is painted across the full width w and cut by the clip. Ripples are counted and
    // scattered over that whole width, so only some of them show in the pool.
    WaterBand(p, w, cy - ry, cy + ry, top, bottom, seed);
    cairo_restore(p.cr);
}

void WaterBand(Painter& p, double w, double y0, double y1, const Color& top, const Color& bottom,
               uint32_t seed) {
    SkyGradient(p, w, y0, y1, top, bottom);
    Rng rng(seed);
    // One ripple for every 9000 square units plus four, so even a thin band gets some: 900 by 100
    // gives 10 + 4 = 14.
    const int n = static_cast<int>(w * (y1 - y0) / 9000) + 4;
    for (int i = 0; i < n; ++i) {
        const double x = rng.Uniform(0, w), y = rng.Uniform(y0 + 8, y1 - 4);
        const double len = rng.Uniform(18, 46) * (0.6 + 0.8 * (y - y0) / std::max(1.0, y1 - y0));
        cairo_new_path(p.cr);
        cairo_move_to(p.cr, x - len / 2, y);
        cairo_curve_to(p.cr, x - len / 4, y - 3, x + len / 4, y - 3, x + len / 2, y);
        cairo_set_line_width(p.cr, 2.4);
        cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
        SetColor(p.cr, WithAlpha(Lighter(top, 0.5), 0.7));
        cairo_stroke(p.cr);
    }
}

void Stream(Painter& p, double w, double y0, double y1, const Color& top, const Color& bottom,
            const Color& bank, uint32_t seed) {
    Rng rng(seed);
    const int n = 6;
    std::vector<Pt> upper, lower;
    for (int i = 0; i <= n; ++i) {
        const double x = -30 + (w + 60) * i / n;
        upper.push_back({x, y0 + rng.Uniform(-4, 6)});
        lower.push_back({x, y1 + rng.Uniform(-6, 4)});
    }
    // Walks the upper bank left to right and the lower one back again, which gives a loop that
    // does not cross itself. The bank uses the same points pushed out by 5, leaving a strip of
    // that size along both edges of the water.
    auto band = [&](double grow) {
        std::vector<Pt> pts;
        for (const Pt& q : upper) pts.push_back({q.x, q.y - grow});
        for (auto it = lower.rbegin(); it != lower.rend(); ++it) pts.push_back({it->x, it->y + grow});
        return pts;
    };
    p.ShapeLine(Smooth(band(5)), bank, Darker(bank, 0.3), kOutline);
    cairo_save(p.cr);
    cairo_new_path(p.cr);
    Smooth(band(0))(p.cr);
    cairo_clip(p.cr);
    // The banks wobble up to 4 beyond y0 and y1, and smoothing may swing a little further; the
    // extra 8 on each side keeps the water reaching the clip's edge.
    WaterBand(p, w, y0 - 8, y1 + 8, top, bottom, seed);
    cairo_restore(p.cr);
}

void Trail(Painter& p, double x0, double y0, double xFoot, double yFoot, double far, double near,
           const Color& c, uint32_t seed) {
    Rng rng(seed);
    // The bend: halfway down the path swings out to one side.
    const double bend = rng.Uniform(-0.35, 0.35) * (yFoot - y0);
    // With y0 300 and yFoot 500 the middle shifts at most 70 to either side. Its width is the mean
    // of both ends, for example 50 between far 10 and near 90.
    const double mx = (x0 + xFoot) / 2 + bend, my = (y0 + yFoot) / 2, mid = (far + near) / 2;
    p.ShapeLine(Smooth({{x0 - far / 2, y0},
                        {x0 + far / 2, y0},
                        {mx + mid / 2, my},
                        {xFoot + near / 2, yFoot},
                        {xFoot - near / 2, yFoot},
                        {mx - mid / 2, my}}),
                c, Darker(c, 0.25), kOutline);
}

// Sets buildings side by side from just outside the left edge to just past the right one. Each
// step is at least 40 - 6 = 34, so the loop always ends; a negative offset overlaps two buildings
// and a positive one leaves a gap.
void Skyline(Painter& p, double w, double baseY, double maxH, const Color& c, uint32_t seed, bool lit,
             const Color& light) {
    Rng rng(seed);
    double x = -10;
    while (x < w + 10) {
        const double bw = rng.Uniform(40, 90);
        const double bh = maxH * rng.Uniform(0.35, 1.0);
        const Color body = Mix(c, Lighter(c, 0.12), rng.Unit());
        std::vector<Pt> pts = {{x, baseY}, {x, baseY - bh}, {x + bw, baseY - bh}, {x + bw, baseY}};
        if (rng.Chance(0.25)) {
            pts = {{x, baseY},
                   {x, baseY - bh},
                   {x + bw / 2, baseY - bh - bw * 0.35},
                   {x + bw, baseY - bh},
                   {x + bw, baseY}};
        }
        p.ShapeLine(Poly(pts), body, Darker(body, 0.2), kOutline);
        const double ws = 7;
        for (double wy = baseY - bh + 10; wy < baseY - 10; wy += 16) {
            for (double wx = x + 8; wx < x + bw - 10; wx += 14) {
                // When lit is false no random number is drawn here, so a lit and an unlit skyline
                // from the same seed do not have the same buildings.
                const bool on = lit && rng.Chance(0.45);
                p.Fill(Rect(wx, wy, ws, ws + 2), on ? light : WithAlpha(Lighter(body, 0.25), 0.6));
            }
        }
        x += bw + rng.Uniform(-6, 10);
    }
}

// Twelve wedges start 30 degrees apart and are about 13 degrees wide, leaving gaps of about 17
// between them.
void SunRays(Painter& p, double cx, double cy, double r, const Color& c) {
    for (int i = 0; i < 12; ++i) {
        const double a0 = i * M_PI / 6, a1 = a0 + M_PI / 14;
        std::vector<Pt> pts = {{cx, cy},
                               {cx + r * std::cos(a0), cy + r * std::sin(a0)},
                               {cx + r * std::cos(a1), cy + r * std::sin(a1)}};
        p.Fill(Poly(pts), WithAlpha(c, 0.12));
    }
}

}  // namespace ts::stagegen
