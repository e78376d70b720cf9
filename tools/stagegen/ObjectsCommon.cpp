// Objects every category uses: sky things, plants, rocks, birds, balloons, fences, lamps, benches.
#include <cmath>

#include "Objects.h"

namespace ts::stagegen {

// Builds a face around the point (x, y) with the eye radius r as its unit, so a larger r spreads
// the features as well as growing them. With r = 10 the eyes sit 16 units either side, the cheeks
// 26 out and 16 down, and the mouth 17 down. Only the eye on the +x side receives wink. The sun
// and the cook leave smile out, so its default value must stay in the header declaration.
void Face(Painter& p, double x, double y, double r, bool wink, bool blush, double smile) {
    p.Eye(x - r * 1.6, y, r, false);
    p.Eye(x + r * 1.6, y, r, wink);
    if (blush) {
        p.Cheek(x - r * 2.6, y + r * 1.6, r * 0.8);
        p.Cheek(x + r * 2.6, y + r * 1.6, r * 0.8);
    }
    p.Smile(x, y + r * 1.7, r * 2.2 * smile, r * 1.3 * smile, kInk);
}

namespace {

// Like the other draw functions, this one works with the item's anchor at the bottom centre of its
// box: x runs from -w/2 to w/2 and y from 0 up to -h, because cairo's y axis points down. The 4
// units taken off each dimension leave room for the outline.
void DrawCloud(Painter& p, const Item& it) {
    const Color line = Mix(it.c[0], Hex(0x7F93B8), 0.5);
    p.ShapeLine(CloudPath(0, -2, it.w - 4, it.h - 4, it.seed), it.c[0], line, kShade | kOutline);
}

// The radius comes from the width alone and the height only sets the centre, so the box should be
// about as tall as it is wide. Glow goes first, then rays, then the disc, so that the disc hides
// the inner ends of the rays and the face lands on top.
void DrawSun(Painter& p, const Item& it) {
    const double r = it.w / 2;
    const double cy = -it.h / 2;
    p.Glow(0, cy, r, it.c[0], 0.35);
    if (it.variant == 0) {
        p.Shape(Star(0, cy, r * 0.86, r * 0.62, 12), Lighter(it.c[0], 0.1), kOutline);
    } else {
        // Ten dots at 36 degree steps. Each spans 0.64r to 0.84r from the centre, which leaves a
        // thin gap around the 0.55r disc painted next.
        for (int i = 0; i < 10; ++i) {
            const double a = i * M_PI / 5;
            p.Shape(Circle(r * 0.74 * std::cos(a), cy + r * 0.74 * std::sin(a), r * 0.1), it.c[0], kOutline);
        }
    }
    p.Shape(Circle(0, cy, r * 0.55), it.c[0]);
    if (Bit(it, 0)) Face(p, 0, cy - r * 0.05, r * 0.08, false, true);
}

// The disc is 0.8 of the half width, so the glow, which uses the full half width, shows as a rim
// around it.
void DrawMoon(Painter& p, const Item& it) {
    const double r = it.w / 2 * 0.8;
    const double cy = -it.h / 2;
    p.Glow(0, cy, it.w / 2, it.c[0], 0.25);
    if (it.variant == 0) {
        p.Shape(Circle(0, cy, r), it.c[0]);
        p.Fill(Circle(-r * 0.3, cy - r * 0.2, r * 0.18), Darker(it.c[0], 0.1));
        p.Fill(Circle(r * 0.25, cy + r * 0.3, r * 0.12), Darker(it.c[0], 0.1));
        p.Fill(Circle(r * 0.35, cy - r * 0.35, r * 0.08), Darker(it.c[0], 0.1));
    } else {
        // Crescent: the part of the disc outside a second disc shifted up and to the right,
        // traced as the outer arc of the first and, backwards, the inner arc of the second.
        const double ox = r * 0.5, oy = -r * 0.22, r2 = r * 0.82;
        // Both sweeps start in the direction of the second disc's centre. The points that get
        // discarded lie around that direction, so they fall at the two ends of each loop and the
        // kept points form one unbroken run. A start inside the kept arc would split the run, and
        // the polygon would cut across itself.
        const double toward = std::atan2(oy, ox);
        std::vector<Pt> pts;
        for (int i = 0; i < 72; ++i) {
            const double a = toward + i * M_PI / 36;
            const double x = r * std::cos(a), y = r * std::sin(a);
            if (std::hypot(x - ox, y - oy) > r2) pts.push_back({x, cy + y});
        }
        std::vector<Pt> inner;
        for (int i = 0; i < 72; ++i) {
            const double a = toward + i * M_PI / 36;
            const double x = ox + r2 * std::cos(a), y = oy + r2 * std::sin(a);
            if (std::hypot(x, y) < r) inner.push_back({x, cy + y});
        }
        // Both arcs were collected in the same turning direction. Reversing the second makes it
        // begin near the point where the first one ended, so the outline closes at the horns.
        pts.insert(pts.end(), inner.rbegin(), inner.rend());
        Path path = Poly(pts);
        p.Shape(path, it.c[0]);
    }
    // The sleeping face has a single closed eye and cheek. On the crescent it moves left by 0.55r,
    // because the second disc removes the middle: at centre height little more than the strip from
    // -r to -0.3r remains.
    if (Bit(it, 0)) {
        const double fx = it.variant == 0 ? 0 : -r * 0.55;
        p.Eye(fx, cy + r * 0.05, r * 0.12, true);
        p.Cheek(fx - r * 0.05, cy + r * 0.35, r * 0.12);
    }
}

// Trees: round, pine, poplar and fluffy, all standing on a short trunk.
void DrawTree(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color leaf = it.c[0], trunk = it.c[1];
    p.Shadow(0, -2, w * 0.4, h * 0.04 + 3);
    // Seeded from the item, so the fruit positions depend on its seed and size alone. Any extra
    // draw from rng before the fruit loop would move the fruit; the pine branch returns without
    // using rng.
    Rng rng(it.seed);
    if (it.variant == 1) {  // pine
        p.Shape(Rect(-w * 0.07, -h * 0.22, w * 0.14, h * 0.22), trunk);
        // Each tier is {bottom, top, half width} as fractions of the box. They go from bottom to
        // top, and each starts below the tip of the previous one, so it covers that tip. For w =
        // 80 and h = 100 the lowest runs from y = -18 to -48 with half width 38, the highest from
        // -64 to -98 with 22.
        const double tiers[3][3] = {{0.18, 0.5, 0.5}, {0.42, 0.75, 0.4}, {0.64, 1.0, 0.3}};
        for (const auto& t : tiers) {
            const double yb = -h * t[0], yt = -h * t[1] + 2, half = w * t[2] - 2;
            p.Shape(Poly({{-half, yb},
                          {-half * 0.15, yt + 4},
                          {0, yt},
                          {half * 0.15, yt + 4},
                          {half, yb},
                          {0, yb + h * 0.04}}),
                    leaf);
        }
        if (Bit(it, 0)) {
            // Ornaments alternate sides and move inward as they climb, following the cone: -0.2w
            // at 0.25h, then 0.17w at 0.38h, up to -0.08w at 0.77h. The radius has a floor of 4
            // units so they stay visible on small trees.
            for (int i = 0; i < 5; ++i) {
                const double yy = -h * (0.25 + 0.13 * i), xx = (i % 2 ? 1 : -1) * w * (0.2 - 0.03 * i);
                p.Shape(Circle(xx, yy, std::max(4.0, w * 0.06)), it.c[2]);
            }
        }
        return;
    }
    // The trunk reaches half the height, well inside the crown, which is painted later and hides
    // its upper end.
    p.Shape(Poly({{-w * 0.08, 0}, {-w * 0.05, -h * 0.5}, {w * 0.05, -h * 0.5}, {w * 0.08, 0}}), trunk);
    if (it.variant == 0 || it.variant == 3) {
        const double cy = -h * 0.63, rx = w * 0.5 - 2, ry = h * 0.37 - 2;
        std::vector<Path> blobs;
        const int n = it.variant == 0 ? 4 : 6;
        for (int i = 0; i < n; ++i) {
            // Angles from pi to 2 pi cover the upper half, since y points down. Dividing by n - 1
            // puts the first and last blobs exactly at the two sides. Their centres are pulled in
            // by the blob radius br, so the crown ends at rx: with w = 100 and h = 120, rx is 48,
            // br is 24 and the outer centres are at 24 either side.
            const double a = M_PI + i * M_PI / (n - 1);
            const double br = (it.variant == 0 ? 0.5 : 0.42) * std::min(rx, ry * 1.2);
            blobs.push_back(
                Circle(std::cos(a) * (rx - br), cy + std::sin(a) * (ry - br) * 0.9 + ry * 0.15, br));
        }
        // Fills the middle and underside, which the ring of upper blobs leaves open, before the
        // parts are drawn as one shape.
        blobs.push_back(Ellipse(0, cy + ry * 0.12, rx * 0.8, ry * 0.75));
        p.Shape(Union(blobs), leaf);
    } else {  // poplar
        p.Shape(Ellipse(0, -h * 0.6, w * 0.42, h * 0.4 - 2), leaf);
        p.Stroke(Ellipse(0, -h * 0.6, w * 0.2, h * 0.25), WithAlpha(Darker(leaf, 0.2), 0.5), 2);
    }
    if (Bit(it, 0)) {
        for (int i = 0; i < 6; ++i) {
            const double xx = rng.Uniform(-0.3, 0.3) * w, yy = -h * rng.Uniform(0.5, 0.82);
            p.Shape(Circle(xx, yy, std::max(4.5, w * 0.065)), it.c[2]);
        }
    }
}

// The side ellipses touch the ground and rise to 0.76h and 0.8h; the middle one reaches the top of
// the box. Variant 1 throws these parts away for a single ellipse.
void DrawBush(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.45, 5);
    std::vector<Path> parts = {Ellipse(-w * 0.25, -h * 0.38, w * 0.25, h * 0.38),
                               Ellipse(w * 0.25, -h * 0.4, w * 0.25, h * 0.4),
                               Ellipse(0, -h * 0.58, w * 0.3, h * 0.42 - 1)};
    if (it.variant == 1) parts = {Ellipse(0, -h * 0.5, w * 0.5 - 2, h * 0.5 - 2)};
    p.Shape(Union(parts), it.c[0]);
    if (Bit(it, 0)) {
        Rng rng(it.seed);
        for (int i = 0; i < 5; ++i) {
            const double xx = rng.Uniform(-0.32, 0.32) * w, yy = -h * rng.Uniform(0.3, 0.75);
            p.Shape(Circle(xx, yy, std::max(3.5, w * 0.06)), it.c[2]);
        }
    }
}

// Shared by the single flower and the flower bed. Only variant 0 uses centre: its six petals sit
// 0.6r out with radius 0.42r, so neighbours overlap and the 0.38r disc covers the gap in the
// middle. The other variants ignore that colour.
void FlowerHead(Painter& p, double x, double y, double r, int variant, const Color& petal,
                const Color& centre) {
    if (variant == 0) {
        std::vector<Path> petals;
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            petals.push_back(Circle(x + r * 0.6 * std::cos(a), y + r * 0.6 * std::sin(a), r * 0.42));
        }
        p.Shape(Union(petals), petal, kOutline | kShade);
        p.Shape(Circle(x, y, r * 0.38), centre, kOutline);
    } else if (variant == 1) {
        p.Shape(Poly({{x - r * 0.8, y - r * 0.7},
                      {x - r * 0.4, y - r * 0.2},
                      {x, y - r * 0.9},
                      {x + r * 0.4, y - r * 0.2},
                      {x + r * 0.8, y - r * 0.7},
                      {x + r * 0.7, y + r * 0.3},
                      {x, y + r * 0.7},
                      {x - r * 0.7, y + r * 0.3}}),
                petal);
    } else {
        p.Shape(Circle(x, y, r * 0.8), petal);
        p.Stroke(Circle(x, y, r * 0.45), Darker(petal, 0.2), 2);
    }
}

void DrawFlower(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color stem = Hex(0x4E9A45);
    p.Curve(0, 0, w * 0.1, -h * 0.4, 0, -h * 0.7, stem, 3);
    p.Shape(Ellipse(w * 0.16, -h * 0.3, w * 0.16, h * 0.06), stem, kOutline);
    // The head is sized by width only, while the stem always ends at 0.7h. With w = 40 and h = 60
    // the head is centred at y = -44 with radius 16 and hides the stem tip at -42; a much narrower
    // box would part them.
    FlowerHead(p, 0, -h + w * 0.4, w * 0.4, it.variant, it.c[0], it.c[1]);
}

void DrawFlowerBed(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    Rng rng(it.seed);
    // Three to five flowers, taken from the seed directly rather than from rng: seed 7 gives 3 + 1
    // = 4. Each gets an equal slot of the width and a small sideways jitter.
    const int n = 3 + static_cast<int>(it.seed % 3);
    const Color stem = Hex(0x4E9A45);
    p.Shape(Ellipse(0, -h * 0.12, w * 0.5 - 2, h * 0.14), it.c[2], kOutline | kShade);
    for (int i = 0; i < n; ++i) {
        const double x = -w / 2 + w * (i + 0.5) / n + rng.Uniform(-4, 4);
        const double top = -h * rng.Uniform(0.62, 0.78);
        // The slot limit keeps heads from growing past their share of the width; the height limit
        // keeps a stem of 0.78h plus its head inside the box.
        const double r = std::min(w / n * 0.45, h * 0.2);
        p.Line(x, -h * 0.12, x, top, stem, 2.5);
        // Bit 0 gives the odd-numbered flowers a second petal colour. It takes no random number,
        // so switching it leaves the layout unchanged.
        FlowerHead(p, x, top, r, it.variant, i % 2 && Bit(it, 0) ? it.c[3] : it.c[0], it.c[1]);
    }
}

void DrawRock(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    Rng rng(it.seed);
    p.Shadow(0, -2, w * 0.5, 5);
    const double t = it.variant == 1 ? 1.0 : 0.75;
    // Entries in a braced list are evaluated left to right, so the two random draws happen in a
    // fixed order and a seed keeps its outline. Variant 1 uses the full height, otherwise the rock
    // is three quarters as tall.
    std::vector<Pt> pts = {{-w * 0.48, -2},
                           {-w * 0.42, -h * 0.55 * t},
                           {-w * rng.Uniform(0.1, 0.2), -h * t + 2},
                           {w * rng.Uniform(0.15, 0.25), -h * 0.9 * t},
                           {w * 0.46, -h * 0.45 * t},
                           {w * 0.48, -2}};
    p.Shape(Smooth(pts), it.c[0]);
    if (Bit(it, 0)) p.Shape(Ellipse(-w * 0.05, -h * 0.82 * t, w * 0.3, h * 0.14), Hex(0x6DB656), kOutline);
}

void DrawMushroom(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.35, 4);
    p.Shape(RoundRect(-w * 0.14, -h * 0.55, w * 0.28, h * 0.55, w * 0.1), it.c[1]);
    Path cap;
    if (it.variant == 0) {
        cap = [w, h](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -w * 0.5 + 2, -h * 0.5);
            // The control points lie above the box, but the curve only approaches them: its
            // highest point is (0.5 + 3 * 1.1 + 3 * 1.1 + 0.5) / 8 = 0.95h.
            cairo_curve_to(cr, -w * 0.5, -h * 1.1, w * 0.5, -h * 1.1, w * 0.5 - 2, -h * 0.5);
            cairo_close_path(cr);
        };
    } else if (it.variant == 1) {
        cap = Smooth({{-w * 0.48, -h * 0.5}, {0, -h + 2}, {w * 0.48, -h * 0.5}, {0, -h * 0.45}});
    } else {
        cap = Ellipse(0, -h * 0.62, w * 0.5 - 2, h * 0.16);
    }
    p.Shape(cap, it.c[0]);
    if (Bit(it, 0)) {
        const double sy = it.variant == 2 ? -h * 0.64 : -h * 0.72;
        p.Shape(Circle(-w * 0.22, sy, w * 0.08), kWhite, kOutline);
        p.Shape(Circle(w * 0.14, sy - h * 0.05, w * 0.1), kWhite, kOutline);
        p.Shape(Circle(w * 0.3, sy + h * 0.06, w * 0.06), kWhite, kOutline);
    }
}

// The bird faces +x, with its tail on the left. The variants differ only in the wing, which is
// painted over the body: raised to the top of the box or lowered to its bottom.
void DrawBirdFly(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const double cy = -h * 0.45;
    p.Shape(Poly({{-w * 0.38, cy}, {-w * 0.5 + 2, cy - h * 0.15}, {-w * 0.48, cy + h * 0.12}}),
            Darker(it.c[0], 0.1));
    p.Shape(Ellipse(-w * 0.05, cy, w * 0.33, h * 0.22), it.c[0]);
    p.Shape(Circle(w * 0.25, cy - h * 0.1, h * 0.2), it.c[0]);
    p.Shape(Poly({{w * 0.4, cy - h * 0.14}, {w * 0.5 - 1, cy - h * 0.06}, {w * 0.4, cy}}), Hex(0xFFB02E));
    p.Eye(w * 0.28, cy - h * 0.14, std::max(2.5, h * 0.06), false, 0.2, 0);
    const Color wing = Lighter(it.c[0], 0.15);
    if (it.variant == 0) {
        p.Shape(Poly({{-w * 0.2, cy - h * 0.05}, {-w * 0.02, -h + 3}, {w * 0.1, cy - h * 0.05}}), wing);
    } else {
        p.Shape(Poly({{-w * 0.2, cy + h * 0.02}, {-w * 0.05, -3}, {w * 0.1, cy + h * 0.02}}), wing);
    }
}

// The string and knot come before the body, so the body covers the knot's tip. For h = 100 the
// body spans -98 to -30, the knot -32 to -24, and the string runs from behind the knot at -26 down
// to -2.
void DrawBalloon(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const double ry = h * 0.34, cy = -h + ry + 2;
    p.Curve(0, cy + ry + 4, w * 0.25, cy + ry + (h - 2 * ry) * 0.5, 0, -2, Hex(0xF5F0E8), 1.6);
    p.Shape(Poly({{-w * 0.08, cy + ry + 6}, {0, cy + ry - 2}, {w * 0.08, cy + ry + 6}}), it.c[0], kOutline);
    p.Shape(Ellipse(0, cy, w * 0.5 - 2, ry), it.c[0]);
    p.Fill(Ellipse(-w * 0.2, cy - ry * 0.45, w * 0.09, ry * 0.2), WithAlpha(kWhite, 0.7));
    if (Bit(it, 0)) p.Shape(Heart(0, cy, w * 0.42), it.c[1], kOutline);
}

void DrawButterfly(Painter& p, const Item& it) {
    const double w = it.w, h = it.h, cy = -h / 2;
    // Multiplying x by s draws the same wing on both sides, so a change here stays symmetrical.
    for (int s = -1; s <= 1; s += 2) {
        if (it.variant == 0) {
            p.Shape(Ellipse(s * w * 0.25, cy - h * 0.15, w * 0.24, h * 0.3), it.c[0]);
            p.Shape(Ellipse(s * w * 0.2, cy + h * 0.22, w * 0.17, h * 0.22), Darker(it.c[0], 0.1));
        } else {
            p.Shape(Poly({{0, cy}, {s * (w * 0.5 - 2), -h + 2}, {s * w * 0.42, cy + h * 0.1}}), it.c[0]);
            p.Shape(Poly({{0, cy}, {s * w * 0.36, -2}, {s * w * 0.1, cy + h * 0.4}}), Darker(it.c[0], 0.1));
        }
        if (Bit(it, 0)) p.Shape(Circle(s * w * 0.24, cy - h * 0.15, w * 0.09), it.c[1], kOutline);
    }
    p.Shape(Ellipse(0, cy, w * 0.05, h * 0.35), kInk, kFlat);
    // Two move_to calls put both antennae into one stroke. The lambda refers to local variables,
    // so it must not be kept after this function returns.
    p.Stroke(
        [&](cairo_t* cr) {
            cairo_move_to(cr, 0, cy - h * 0.3);
            cairo_line_to(cr, -w * 0.1, -h + 2);
            cairo_move_to(cr, 0, cy - h * 0.3);
            cairo_line_to(cr, w * 0.1, -h + 2);
        },
        kInk, 1.5);
}

void DrawFence(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    // At least two posts, which also keeps the division by posts - 1 below from being a division
    // by zero. A width of 210 gives five posts at -95, -47.5, 0, 47.5 and 95.
    const int posts = std::max(2, static_cast<int>(w / 42));
    p.Shape(Rect(-w / 2 + 2, -h * 0.72, w - 4, h * 0.12), it.c[0], kOutline | kShade);
    p.Shape(Rect(-w / 2 + 2, -h * 0.38, w - 4, h * 0.12), it.c[0], kOutline | kShade);
    for (int i = 0; i < posts; ++i) {
        const double x = -w / 2 + 10 + (w - 20) * i / (posts - 1);
        p.Shape(Poly({{x - 7, 0}, {x - 7, -h + 8}, {x, -h + 2}, {x + 7, -h + 8}, {x + 7, 0}}), it.c[0]);
    }
}

void DrawGrass(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    Path blades = Poly({{-w * 0.5, 0},
                        {-w * 0.35, -h * 0.7},
                        {-w * 0.2, -h * 0.1},
                        {0, -h},
                        {w * 0.15, -h * 0.1},
                        {w * 0.35, -h * 0.75},
                        {w * 0.5, 0}});
    p.Shape(blades, it.c[0], kOutline | kShade);
}

// The head and base have fixed sizes, so height only stretches the pole and width only limits the
// glow. At h = 120 the head starts at y = -86 and the pole ends at -8, inside the 10 unit base
// painted over it.
void DrawLamp(Painter& p, const Item& it) {
    const double h = it.h;
    const Color pole = it.c[1];
    const double headY = -h + 34;
    if (Bit(it, 0)) p.Glow(0, headY - 8, std::min(it.w / 2, 34.0), Hex(0xFFE9A8), 0.6);
    p.Shape(RoundRect(-4, headY, 8, h - 34 - 8, 3), pole);
    p.Shape(RoundRect(-11, -10, 22, 10, 3), pole);
    const Color glass = Bit(it, 0) ? Hex(0xFFF1B5) : Hex(0xDDE6EE);
    if (it.variant == 0) {
        p.Shape(Poly({{-12, headY}, {-9, headY - 18}, {9, headY - 18}, {12, headY}}), glass);
        p.Shape(Poly({{-15, headY - 18}, {0, headY - 28}, {15, headY - 18}}), it.c[0]);
    } else {
        p.Shape(Circle(0, headY - 8, 13), glass);
        p.Shape(RoundRect(-8, headY - 24, 16, 6, 3), it.c[0]);
    }
}

void DrawBench(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.5, 5);
    const Color leg = Hex(0x4A4458);
    p.Shape(Rect(-w * 0.42, -h * 0.45, 6, h * 0.45), leg);
    p.Shape(Rect(w * 0.42 - 6, -h * 0.45, 6, h * 0.45), leg);
    p.Shape(RoundRect(-w / 2 + 2, -h * 0.52, w - 4, h * 0.1, 3), it.c[0]);
    p.Shape(RoundRect(-w / 2 + 4, -h + 3, w - 8, h * 0.14, 3), it.c[0]);
    p.Shape(RoundRect(-w / 2 + 4, -h * 0.78, w - 8, h * 0.14, 3), it.c[0]);
}

}  // namespace

// Ties each kind name to its draw function. The details value has to cover the bits that function
// tests with Bit, and variants the values it branches on. Designated initialisers must follow the
// field order of the struct, and fields left out keep its defaults.
void RegisterCommonKinds() {
    AddKind({.name = "cloud", .draw = DrawCloud, .recolor = false});
    AddKind({.name = "sun", .draw = DrawSun, .details = 1, .variants = 2, .recolor = false, .resize = false});
    AddKind(
        {.name = "moon", .draw = DrawMoon, .details = 1, .variants = 2, .recolor = false, .resize = false});
    AddKind(
        {.name = "tree", .draw = DrawTree, .details = 1, .variants = 4, .natural = true, .reshape = false});
    AddKind(
        {.name = "bush", .draw = DrawBush, .details = 1, .variants = 2, .natural = true, .reshape = false});
    AddKind({.name = "flower", .draw = DrawFlower, .variants = 3, .group = "flower"});
    AddKind({.name = "flowerbed", .draw = DrawFlowerBed, .details = 1, .variants = 3});
    AddKind(
        {.name = "rock", .draw = DrawRock, .details = 1, .variants = 2, .reshape = false, .mirror = true});
    AddKind({.name = "mushroom", .draw = DrawMushroom, .details = 1, .variants = 3, .group = "flower"});
    AddKind({.name = "birdfly", .draw = DrawBirdFly, .variants = 2, .mirror = true, .group = "flyer"});
    AddKind({.name = "balloon", .draw = DrawBalloon, .details = 1, .group = "flyer"});
    AddKind({.name = "butterfly", .draw = DrawButterfly, .details = 1, .variants = 2});
    AddKind({.name = "fence", .draw = DrawFence, .removable = false, .resize = false});
    AddKind({.name = "grass", .draw = DrawGrass, .recolor = false, .removable = false, .resize = false});
    AddKind({.name = "lamp", .draw = DrawLamp, .details = 1, .variants = 2});
    AddKind({.name = "bench", .draw = DrawBench});
}

// Registers the kinds of each category once; later calls return at once. The flag is set before
// the work starts, so a nested call would return too. It is a plain bool without a lock, so make
// the first call from one thread.
void RegisterAllKinds() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCommonKinds();
    RegisterAnimalKinds();
    RegisterBuildingKinds();
    RegisterCartoonKinds();
    RegisterHouseKinds();
    RegisterSceneryKinds();
}

}  // namespace ts::stagegen
