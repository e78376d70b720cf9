// Landscape objects: boats, lighthouses, windmills, hot-air balloons, cottages, tents, reeds.
#include <cmath>

#include "Objects.h"

namespace ts::stagegen {

namespace {

// Coordinates in these drawers put x = 0 on the centre line and the ground or waterline near y =
// 0, with negative y going up, so an item of size w by h spans about -w/2 to w/2 and -h to 0.
// Later calls paint over earlier ones: mast and sails come first and the hull last, which hides
// the foot of the mast.
void DrawSailboat(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    // The deck is the hull's top edge and the sails end 8 units above it; with h = 100 it lies at
    // y = -22 and the sails stop at -30.
    const double deck = -h * 0.22;
    p.Line(w * 0.02, deck, w * 0.02, -h + 4, Hex(0x8C5A34), 4);
    const Color sail = it.c[1];
    if (it.variant == 0) {
        p.Shape(Poly({{w * 0.07, -h + 8}, {w * 0.07, deck - 8}, {w * 0.42, deck - 8}}), sail);
        p.Shape(Poly({{-w * 0.03, -h + 14}, {-w * 0.03, deck - 8}, {-w * 0.34, deck - 8}}),
                Lighter(sail, 0.3));
    } else {
        p.Shape(Smooth({{w * 0.07, -h + 6}, {w * 0.36, -h * 0.5}, {w * 0.4, deck - 8}, {w * 0.07, deck - 8}}),
                sail);
    }
    // The stripe is the mainsail outline filled again in c[2] through a clip running from -0.55h
    // to -0.45h, so its ends follow the sail's edge. The points must stay equal to those of the
    // mainsail drawn above for the same variant, or the stripe will no longer fit it.
    if (Bit(it, 0)) {
        cairo_save(p.cr);
        cairo_rectangle(p.cr, w * 0.07, -h * 0.55, w * 0.4, h * 0.1);
        cairo_clip(p.cr);
        if (it.variant == 0)
            p.Fill(Poly({{w * 0.07, -h + 8}, {w * 0.07, deck - 8}, {w * 0.42, deck - 8}}), it.c[2]);
        else
            p.Fill(
                Smooth({{w * 0.07, -h + 6}, {w * 0.36, -h * 0.5}, {w * 0.4, deck - 8}, {w * 0.07, deck - 8}}),
                it.c[2]);
        // Cairo clips can only shrink within a state, so this restore is what lets the pennant and
        // hull paint outside the stripe.
        cairo_restore(p.cr);
    }
    if (Bit(it, 1)) p.Shape(Poly({{w * 0.02, -h + 2}, {w * 0.2, -h + 9}, {w * 0.02, -h + 16}}), it.c[2]);
    p.Shape(Poly({{-w * 0.5 + 2, deck}, {w * 0.5 - 2, deck}, {w * 0.34, -4}, {-w * 0.36, -4}}), it.c[0]);
    p.Fill(Rect(-w * 0.44, deck + 5, w * 0.88, 4), WithAlpha(kWhite, 0.7));
    for (int i = 0; i < 3; ++i)
        p.Shape(Circle(-w * 0.2 + i * w * 0.16, deck + h * 0.1, 3.5), kWhite, kOutline);
}

void DrawRowboat(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    // Drawn before the hull so that the hull covers the oar's inboard end.
    p.Line(-w * 0.3, -h * 0.55, -w * 0.5 + 4, -4, Hex(0xB5793F), 3.5);
    p.Shape(
        Smooth({{-w * 0.48, -h * 0.6}, {0, -h * 0.45}, {w * 0.48, -h * 0.7}, {w * 0.3, -4}, {-w * 0.3, -4}}),
        it.c[0]);
    p.Shape(Ellipse(0, -h * 0.56, w * 0.4, h * 0.08), Darker(it.c[0], 0.3), kOutline);
    if (Bit(it, 0)) p.Shape(Rect(-w * 0.3, -h * 0.38, w * 0.6, h * 0.1), it.c[1], kOutline);
    if (it.variant == 1) {
        // A little fisher in a hat.
        p.Shape(Ellipse(w * 0.05, -h * 0.62, w * 0.12, h * 0.16), it.c[2]);
        // The head reaches down to -0.74h, overlapping the body, whose top is at -0.78h. The hat's
        // upper edge lands exactly on -h, so raising any of these offsets pushes the figure out of
        // the item's height.
        p.Shape(Circle(w * 0.05, -h * 0.86, h * 0.12), Hex(0xF6C9A0));
        p.Shape(Ellipse(w * 0.05, -h * 0.96, w * 0.14, h * 0.04), Hex(0xE8C34A));
    }
}

void DrawLighthouse(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const double base = w * 0.34, top = w * 0.22, towerTop = -h * 0.72;
    p.Shadow(0, -2, w * 0.45, 6);
    // Both beams start at lamp height, -0.84h, and are painted first so that the lantern room
    // covers the point where they meet.
    if (Bit(it, 0)) {
        p.Fill(Poly({{0, -h * 0.84}, {-w * 0.5, -h * 0.97}, {-w * 0.5, -h * 0.73}}),
               WithAlpha(Hex(0xFFF2A8), 0.55));
        p.Fill(Poly({{0, -h * 0.84}, {w * 0.5, -h * 0.97}, {w * 0.5, -h * 0.73}}),
               WithAlpha(Hex(0xFFF2A8), 0.55));
    }
    Path tower = Poly({{-base, 0}, {-top, towerTop}, {top, towerTop}, {base, 0}});
    p.Shape(tower, it.c[1], kShade | kHighlight);
    cairo_save(p.cr);
    // cairo_clip uses whatever path is current, so leftovers are cleared before the tower outline
    // is added. The clip trims the bands, drawn as full-width rectangles, to the tower's taper.
    cairo_new_path(p.cr);
    tower(p.cr);
    cairo_clip(p.cr);
    const int bands = it.variant == 0 ? 3 : 4;
    for (int i = 0; i < bands; ++i) {
        // The tower is split into 2 * bands equal slices and every second one is painted, starting
        // with the second from the ground. With h = 100 and 3 bands, towerTop is -72 and the first
        // band runs from y0 = -12 up to y1 = -24; y1 is the smaller value, so it serves as the
        // rectangle's top and y0 - y1 is positive.
        const double y0 = towerTop * (i * 2 + 1) / (bands * 2), y1 = towerTop * (i * 2 + 2) / (bands * 2);
        p.Fill(Rect(-base, y1, base * 2, y0 - y1), it.c[0]);
    }
    cairo_restore(p.cr);
    p.Shape(RoundRect(-w * 0.1, -h * 0.12, w * 0.2, h * 0.12, 6), Hex(0x6B5A60));
    p.Shape(Rect(-w * 0.32, towerTop - 6, w * 0.64, 8), Hex(0x4A4458));
    // The height of 0.14h - 6 makes the lantern room end at towerTop - 6, exactly on top of the
    // gallery slab.
    p.Shape(Rect(-w * 0.16, -h * 0.86, w * 0.32, h * 0.14 - 6), Bit(it, 0) ? Hex(0xFFF1A0) : Hex(0xCFE3F0));
    p.Shape(Poly({{-w * 0.22, -h * 0.86}, {0, -h + 3}, {w * 0.22, -h * 0.86}}), it.c[2]);
}

void DrawWindmill(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    // The hub sits half a width below the top, leaving room for the sails to turn: with w = 100
    // they are 46 long, and their outer corners lie about 46.5 from the hub, inside the 50
    // available.
    const double hub = -h + w * 0.5;
    p.Shadow(0, -2, w * 0.3, 6);
    p.Shape(Poly({{-w * 0.2, 0}, {-w * 0.12, hub + 10}, {w * 0.12, hub + 10}, {w * 0.2, 0}}), it.c[0]);
    p.Shape(Poly({{-w * 0.16, hub + 14}, {0, hub - w * 0.12}, {w * 0.16, hub + 14}}), it.c[1]);
    p.Shape(RoundRect(-w * 0.06, -h * 0.16, w * 0.12, h * 0.16, w * 0.06), Darker(it.c[1], 0.2));
    p.Shape(Circle(0, hub + h * 0.2, w * 0.045), Bit(it, 0) ? Hex(0xFFE28A) : Hex(0xCFE3F0));
    // Variant 0 sets the sails as a diagonal cross; otherwise they stand about 7 degrees off
    // upright.
    const double rot = it.variant == 0 ? M_PI / 4 : 0.12;
    const double len = w * 0.5 - 4;
    for (int i = 0; i < 4; ++i) {
        const double a = rot + i * M_PI / 2;
        const double ca = std::cos(a), sa = std::sin(a);
        // (nx, ny) is the arm direction turned a quarter circle, so each cloth lies on the same
        // side of its spar and the four arms keep their rotational symmetry.
        const double nx = -sa, ny = ca;
        // The cloth starts at 18% of the arm, leaving bare spar near the hub.
        const double r0 = len * 0.18, r1 = len;
        const double bw = w * 0.07;
        p.Shape(Poly({{ca * r0, hub + sa * r0},
                      {ca * r1, hub + sa * r1},
                      {ca * r1 + nx * bw, hub + sa * r1 + ny * bw},
                      {ca * r0 + nx * bw, hub + sa * r0 + ny * bw}}),
                it.c[2], kOutline | kShade);
        p.Line(0, hub, ca * r1, hub + sa * r1, Hex(0x8C5A34), 2.5);
    }
    p.Shape(Circle(0, hub, w * 0.05), Hex(0x6B5A60));
}

void DrawHotAir(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const double cy = -h * 0.62, rx = w * 0.5 - 2, ry = h * 0.36;
    // Captured by value and kept as one path so that the painted envelope and the later clip share
    // the same outline. The control points reach 1.25 rx, but the curve itself peaks at roughly
    // 0.94 rx and stays within the item's width.
    Path env = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -rx * 0.35, cy + ry * 1.0);
        cairo_curve_to(cr, -rx * 1.25, cy + ry * 0.3, -rx * 1.1, cy - ry * 1.05, 0, cy - ry);
        cairo_curve_to(cr, rx * 1.1, cy - ry * 1.05, rx * 1.25, cy + ry * 0.3, rx * 0.35, cy + ry * 1.0);
        cairo_close_path(cr);
    };
    p.Line(-rx * 0.33, cy + ry, -w * 0.1, -h * 0.12, Hex(0x8C5A34), 1.6);
    p.Line(rx * 0.33, cy + ry, w * 0.1, -h * 0.12, Hex(0x8C5A34), 1.6);
    p.Shape(env, it.c[0], kShade);
    cairo_save(p.cr);
    cairo_new_path(p.cr);
    env(p.cr);
    cairo_clip(p.cr);
    if (Bit(it, 0)) {
        // i takes -2, 0 and 2, giving stripes centred at -0.6 rx, 0 and 0.6 rx. They are taller
        // than the envelope and rely on the clip to cut their ends.
        for (int i = -2; i <= 2; i += 2) p.Fill(Ellipse(i * rx * 0.3, cy, rx * 0.14, ry * 1.1), it.c[1]);
    }
    if (it.variant == 1)
        p.Fill(Rect(-rx * 1.2, cy - ry * 0.05, rx * 2.4, ry * 0.3), it.c[2]);
    else
        p.Fill(Rect(-rx * 1.2, cy + ry * 0.55, rx * 2.4, ry * 0.2), it.c[2]);
    cairo_restore(p.cr);
    // Painted last to cover the lower rope ends, which stop at -0.12h, just below the basket's top
    // at -0.14h.
    p.Shape(RoundRect(-w * 0.13, -h * 0.14, w * 0.26, h * 0.13, 3), Hex(0xC98B4B));
}

void DrawCottage(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const double wallTop = -h * 0.55;
    p.Shadow(0, -2, w * 0.5, 6);
    // The chimney goes in before the roof, which then hides its foot.
    if (Bit(it, 0)) {
        p.Shape(Rect(w * 0.18, -h * 0.92, w * 0.12, h * 0.3), Hex(0xB86B4B));
        for (int i = 0; i < 2; ++i)
            p.ShapeLine(Circle(w * 0.26 + i * 8, -h * 0.96 - i * 2, 5 + i * 2), WithAlpha(kWhite, 0.85),
                        Hex(0xB9C3D0), kOutline);
    }
    p.Shape(Rect(-w * 0.4, wallTop, w * 0.8, -wallTop - 2), it.c[0]);
    if (it.variant == 0) {
        p.Shape(Poly({{-w * 0.5 + 2, wallTop + 4}, {0, -h * 0.88}, {w * 0.5 - 2, wallTop + 4}}), it.c[1]);
    } else {
        p.Shape(Poly({{-w * 0.48, wallTop + 4},
                      {-w * 0.3, -h * 0.85},
                      {w * 0.3, -h * 0.85},
                      {w * 0.48, wallTop + 4}}),
                it.c[1]);
    }
    // Lit windows take precedence over night: bit 1 gives warm glass at any hour, and it.night
    // only matters when that bit is clear.
    const Color glass = Bit(it, 1) ? Hex(0xFFE08A) : it.night ? Hex(0x3B4677) : Hex(0xBFE3F5);
    p.Shape(RoundRect(-w * 0.1, -h * 0.36, w * 0.2, h * 0.36 - 2, w * 0.06), it.c[2]);
    p.Shape(Rect(-w * 0.33, -h * 0.42, w * 0.16, h * 0.16), glass);
    p.Shape(Rect(w * 0.17, -h * 0.42, w * 0.16, h * 0.16), glass);
    // The glazing bars sit at the window centres: -0.33w plus half of 0.16w is -0.25w, so they
    // must move with the windows.
    p.Line(-w * 0.25, -h * 0.42, -w * 0.25, -h * 0.26, kWhite, 1.5);
    p.Line(w * 0.25, -h * 0.42, w * 0.25, -h * 0.26, kWhite, 1.5);
}

void DrawTent(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.5, 5);
    p.Shape(Poly({{-w * 0.5 + 2, -2}, {0, -h + 3}, {w * 0.5 - 2, -2}}), it.c[0]);
    p.Shape(Poly({{-w * 0.14, -2}, {0, -h * 0.6}, {w * 0.14, -2}}), Darker(it.c[0], 0.35));
    // The pennant is the only outline here that is not symmetric about x = 0.
    if (Bit(it, 0)) p.Shape(Poly({{0, -h + 3}, {0, -h - 0}, {w * 0.2, -h + 8}, {0, -h + 14}}), it.c[1]);
    p.Fill(Rect(-w * 0.45, -h * 0.12, w * 0.9, 4), WithAlpha(it.c[1], 0.8));
}

void DrawReeds(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color stem = it.c[0];
    // Seeding from the item makes the same seed give the same reeds on every redraw. Each stem
    // draws its height first and its lean second, so adding or reordering draws changes the stems
    // that follow.
    Rng rng(it.seed);
    for (int i = 0; i < 5; ++i) {
        const double x = -w * 0.4 + i * w * 0.2;
        const double top = -h * rng.Uniform(0.6, 0.95);
        p.Line(x, 0, x + rng.Uniform(-4, 4), top, stem, 3);
        // Stems 0, 2 and 4 get a head, centred on the stem's foot rather than its tip; a lean of
        // at most 4 keeps the tip within the head's half-width of 4.
        if (i % 2 == 0) p.Shape(RoundRect(x - 4, top - 4, 8, h * 0.2, 4), Hex(0x8C5A34), kOutline);
    }
}

}  // namespace

// The details value matches the bits each drawer tests: 3 (binary 11) where bits 0 and 1 are read,
// 1 where only bit 0 is. Kinds with two variants have a drawer that branches on it.variant, so a
// new bit or variant needs a change in both places.
void RegisterSceneryKinds() {
    AddKind({.name = "sailboat",
             .draw = DrawSailboat,
             .details = 3,
             .variants = 2,
             .mirror = true,
             .group = "boat"});
    AddKind({.name = "rowboat",
             .draw = DrawRowboat,
             .details = 1,
             .variants = 2,
             .mirror = true,
             .group = "boat"});
    AddKind({.name = "lighthouse",
             .draw = DrawLighthouse,
             .details = 1,
             .variants = 2,
             .removable = false,
             .resize = false});
    AddKind({.name = "windmill",
             .draw = DrawWindmill,
             .details = 1,
             .variants = 2,
             .reshape = false,
             .removable = false,
             .resize = false});
    AddKind({.name = "hotair", .draw = DrawHotAir, .details = 1, .variants = 2, .reshape = false});
    AddKind({.name = "cottage", .draw = DrawCottage, .details = 3, .variants = 2, .removable = false});
    AddKind({.name = "tent", .draw = DrawTent, .details = 1, .mirror = true});
    // DrawReeds reads neither detail bits nor a variant, so both fields are left at their
    // defaults.
    AddKind({.name = "reeds", .draw = DrawReeds, .recolor = false});
}

}  // namespace ts::stagegen
