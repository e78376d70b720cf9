// Furnished rooms: windows, sofas, chairs, tables, lamps, shelves, plants, rugs, frames, clocks,
// toys, cups and kitchen and bedroom furniture.
#include <cmath>

#include "Objects.h"

namespace ts::stagegen {

namespace {

// Shared by the curtain rod and the feet of the sofa and armchair, so changing it recolours those
// together. The bed has its own wood tone.
const Color kWoodDark = Hex(0x8C5A34);

// The radius is fixed at 3.5 units whatever the size of the furniture. The counter, nightstand and
// wardrobe use it, and call it after painting the door or drawer it belongs to.
void Knob(Painter& p, double x, double y) {
    p.Shape(Circle(x, y, 3.5), Hex(0xFFD54A), kOutline);
}

// Window with a view: c0 curtains, c1 the sky seen through it (night when dark); details: a pot
// plant on the sill, the sun (or moon) rather than a cloud, a curtain drawn shut.
void DrawWindow(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    // The opening, as left edge, width, top and height. With w = 100 and h = 120 it runs from x =
    // -36 to 36 and y = -110 to -14, leaving side strips for the curtains. The 10 unit sill board
    // goes below it, and stays within the box when h is at least 100.
    const double fx = -w * 0.36, fw = w * 0.72, fy = -h + 10, fh = h * 0.8;
    // The arched pane replaces the top edge by a half circle of radius fw / 2 that touches fy. It
    // needs fh to be at least fw / 2, or the straight sides would run upwards from the sill past
    // their own end. Values are captured by copy, and the path is run twice: for the backing and
    // for the clip.
    Path pane = it.variant == 1 ? Path([=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, fx, fy + fh);
        cairo_line_to(cr, fx, fy + fw / 2);
        cairo_arc(cr, fx + fw / 2, fy + fw / 2, fw / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, fx + fw, fy + fh);
        cairo_close_path(cr);
    })
                                : Rect(fx, fy, fw, fh);
    p.Shape(pane, Hex(0xFFFDF5), kOutline);
    // From here to the restore, drawing is limited to the pane, so sky, hill and cloud can overrun
    // its edges. Clearing the current path first matters, because leftover segments would become
    // part of the clip.
    cairo_save(p.cr);
    cairo_new_path(p.cr);
    pane(p.cr);
    cairo_clip(p.cr);
    // Night is decided by the sum of the sky's three channels, each from 0 to 1. A dark blue of
    // 0.17, 0.23 and 0.40 adds up to 0.80 and counts as night; a pale blue of 0.75, 0.89 and 0.97
    // gives 2.61 and counts as day. The choice picks the hill colour and sun or moon.
    const bool night = it.c[1].r + it.c[1].g + it.c[1].b < 1.2;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, fy, 0, fy + fh);
    cairo_pattern_add_color_stop_rgb(g, 0, it.c[1].r, it.c[1].g, it.c[1].b);
    const Color lo = Lighter(it.c[1], 0.45);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(p.cr, g);
    cairo_paint(p.cr);
    // The context holds its own reference after cairo_set_source, so ours is released here;
    // otherwise each window drawn would leak a pattern.
    cairo_pattern_destroy(g);
    // The centre lies 10 units below the opening, so the clip leaves just the top of the ellipse
    // as a rounded hill.
    p.Fill(Ellipse(fx + fw * 0.5, fy + fh + 10, fw * 0.7, fh * 0.25), night ? Hex(0x2F4A5A) : Hex(0x8CCB6E));
    if (Bit(it, 1))
        p.Shape(Circle(fx + fw * 0.7, fy + fh * 0.28, fw * 0.12), night ? Hex(0xFFF3C4) : Hex(0xFFD54A),
                kOutline);
    else
        p.Shape(CloudPath(fx + fw * 0.35, fy + fh * 0.35, fw * 0.4, fh * 0.16, it.seed),
                WithAlpha(kWhite, 0.9), kFlat);
    // Lifts the clip, which also drops the gradient as source. The bars, sill, plant and curtains
    // below must come after it, since the sill and curtains reach outside the pane.
    cairo_restore(p.cr);
    p.Line(fx + fw / 2, fy + 4, fx + fw / 2, fy + fh, Hex(0xFFFDF5), 5);
    p.Line(fx, fy + fh * 0.55, fx + fw, fy + fh * 0.55, Hex(0xFFFDF5), 5);
    p.Shape(Rect(fx - 10, fy + fh, fw + 20, 10), Hex(0xFFFDF5));
    // The pot stands on the sill line in the right part of the opening. It is painted before the
    // curtains, so they hang in front of it.
    if (Bit(it, 0)) {
        p.Shape(Poly({{fx + fw * 0.6, fy + fh},
                      {fx + fw * 0.62, fy + fh - 22},
                      {fx + fw * 0.84, fy + fh - 22},
                      {fx + fw * 0.86, fy + fh}}),
                Hex(0xC9744B));
        p.Shape(Union({Circle(fx + fw * 0.68, fy + fh - 30, 9), Circle(fx + fw * 0.79, fy + fh - 32, 10)}),
                Hex(0x5DB85A));
    }
    // Curtains and rod.
    p.Shape(RoundRect(-w * 0.5 + 2, -h + 2, w - 4, 7, 3), kWoodDark);
    const Color cur = it.c[0];
    for (int s = -1; s <= 1; s += 2) {
        // x0 is the outer edge of the curtain and x1 its inner edge at the top; s mirrors the
        // offsets for the right-hand side.
        const double x0 = s < 0 ? -w * 0.5 + 4 : w * 0.5 - 4, x1 = s < 0 ? -w * 0.26 : w * 0.26;
        // Bit 2 affects the left curtain only; the right one still takes the open shape below.
        if (Bit(it, 2) && s < 0) {
            // One curtain drawn across to the middle, hiding half the view.
            p.Shape(Poly({{x0, -h + 8}, {s * 2.0, -h + 8}, {s * 2.0, -6}, {x0, -6}}), cur);
            // Folds at quarter steps between the outer edge and the middle: with w = 100, x0 is
            // -46 and the lines fall at -34.5, -23 and -11.5.
            for (double f : {0.25, 0.5, 0.75})
                p.Line(x0 * (1 - f), -h + 16, x0 * (1 - f), -12, Darker(cur, 0.15), 2);
            continue;
        }
        // The inner edge is drawn back by 0.08w at half height and swings out again at the hem,
        // which gives the gathered look.
        p.Shape(Poly({{x0, -h + 8}, {x1, -h + 8}, {x1 + s * w * 0.08, -h * 0.5}, {x1 - s * 2, -6}, {x0, -6}}),
                cur);
        p.Line(x0 - s * w * 0.02, -h + 16, x0 - s * w * 0.03, -12, Darker(cur, 0.15), 2);
    }
}

// The cook: a round body in a white apron under a tall chef's hat, a wooden spoon held out in front
// (towards +x, so a mirrored cook faces the other way). Bit 0: a striped neckerchief. Variant 1: a
// taller, narrower body.
void DrawCook(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color skin = it.c[0];
    // The body takes 0.62 of the height and is lifted 4 units, so it overlaps the 10 unit feet
    // painted before it. What remains above is for the hat: at h = 100 the body spans -66 to -4
    // and leaves 34 units.
    const double bodyH = h * 0.62, rx = w * (it.variant == 1 ? 0.32 : 0.4), ry = bodyH / 2;
    const double cy = -ry - 4;
    p.Shadow(0, -2, w * 0.4, 5);
    p.Shape(RoundRect(-rx * 0.55, -10, rx * 0.4, 10, 4), Darker(skin, 0.25));
    p.Shape(RoundRect(rx * 0.15, -10, rx * 0.4, 10, 4), Darker(skin, 0.25));
    // The spoon, held out towards the stove.
    p.Line(rx * 0.8, cy + ry * 0.1, w * 0.48, cy - ry * 0.5, Hex(0xB5793F), 4);
    p.Shape(Ellipse(w * 0.48, cy - ry * 0.58, 6, 8), Hex(0xC98B5B));
    p.Shape(Ellipse(0, cy, rx, ry), skin);
    p.Shape(RoundRect(-rx * 0.6, cy + ry * 0.05, rx * 1.2, ry * 0.9, 8), kWhite);
    p.Line(-rx * 0.55, cy + ry * 0.1, rx * 0.55, cy + ry * 0.1, Darker(it.c[1], 0.1), 3);
    // Uses the face shared with the sun. The floor of 4 units keeps the eyes readable on a narrow
    // cook.
    Face(p, 0, cy - ry * 0.4, std::max(4.0, rx * 0.15), false, true);
    if (Bit(it, 0)) {
        p.Shape(Poly({{-rx * 0.5, cy - ry * 0.02}, {rx * 0.5, cy - ry * 0.02}, {0, cy + ry * 0.3}}), it.c[1]);
    }
    // The toque: a band and a puffed crown above the head.
    const double top = cy - ry;
    const double bw = rx * 0.95;
    // Three arcs from left to right make the puffs; cairo joins the end of one to the start of the
    // next with a line. The new sub-path matters because cairo_arc would otherwise also draw a
    // line from any earlier point. Heights are fractions of the room above the head, while the
    // radii follow the body width.
    p.Shape(Path([=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, -bw * 0.45, -h + (top + h) * 0.55, bw * 0.45, M_PI * 0.5, M_PI * 1.6);
                cairo_arc(cr, 0, -h + (top + h) * 0.42, bw * 0.5, M_PI * 1.15, M_PI * 1.85);
                cairo_arc(cr, bw * 0.45, -h + (top + h) * 0.55, bw * 0.45, M_PI * 1.4, M_PI * 2.5);
                cairo_close_path(cr);
            }),
            Hex(0xFFFDF8));
    // The band goes last: it hides the lower edge of the crown and overlaps the top of the head,
    // so hat and head join without a gap.
    p.Shape(RoundRect(-bw * 0.6, top - (top + h) * 0.22 + 6, bw * 1.2, (top + h) * 0.3, 4), Hex(0xF2EEE6));
}

// Painted from back to front: feet, backrest, seat, arms, then cushions. The seat starts at 0.45h,
// above the lower edge of the backrest, and hides that edge. Variant 0 has rounded arms, otherwise
// they are nearly square.
void DrawSofa(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color c = it.c[0];
    p.Shadow(0, -2, w * 0.5, 6);
    p.Shape(Rect(-w * 0.4, -8, 8, 8), kWoodDark);
    p.Shape(Rect(w * 0.4 - 8, -8, 8, 8), kWoodDark);
    p.Shape(RoundRect(-w * 0.42, -h + 3, w * 0.84, h * 0.6, 14), c);
    p.Shape(RoundRect(-w * 0.44, -h * 0.45, w * 0.88, h * 0.35, 10), Lighter(c, 0.1));
    const double ar = it.variant == 0 ? 14 : 4;
    p.Shape(RoundRect(-w * 0.5 + 2, -h * 0.68, w * 0.12, h * 0.6, ar), Darker(c, 0.05));
    p.Shape(RoundRect(w * 0.38 - 2, -h * 0.68, w * 0.12, h * 0.6, ar), Darker(c, 0.05));
    if (Bit(it, 0)) {
        // The cushions end just below the top of the seat, so they appear to rest on it. The
        // second and third colours show only when bit 0 is set.
        p.Shape(RoundRect(-w * 0.32, -h * 0.78, w * 0.18, h * 0.34, 8), it.c[1]);
        p.Shape(RoundRect(w * 0.14, -h * 0.78, w * 0.18, h * 0.34, 8), it.c[2]);
    }
}

// Layered like the sofa, but the variant changes the backrest, rounded rectangle or ellipse, and
// there is a single cushion.
void DrawArmchair(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color c = it.c[0];
    p.Shadow(0, -2, w * 0.5, 5);
    p.Shape(Rect(-w * 0.34, -8, 7, 8), kWoodDark);
    p.Shape(Rect(w * 0.34 - 7, -8, 7, 8), kWoodDark);
    if (it.variant == 0)
        p.Shape(RoundRect(-w * 0.36, -h + 3, w * 0.72, h * 0.66, 18), c);
    else
        p.Shape(Ellipse(0, -h * 0.62, w * 0.38, h * 0.36), c);
    p.Shape(RoundRect(-w * 0.38, -h * 0.42, w * 0.76, h * 0.32, 10), Lighter(c, 0.1));
    p.Shape(RoundRect(-w * 0.5 + 2, -h * 0.6, w * 0.16, h * 0.52, 10), Darker(c, 0.05));
    p.Shape(RoundRect(w * 0.34 - 2, -h * 0.6, w * 0.16, h * 0.52, 10), Darker(c, 0.05));
    if (Bit(it, 0)) p.Shape(RoundRect(-w * 0.16, -h * 0.72, w * 0.32, h * 0.28, 8), it.c[1]);
}

void DrawTable(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color c = it.c[0];
    p.Shadow(0, -2, w * 0.48, 5);
    // The legs begin 3 units above the underside of the table top, which is painted over them, so
    // no gap can open at the joint.
    p.Shape(Rect(-w * 0.4, -h + 12, 9, h - 13), Darker(c, 0.1));
    p.Shape(Rect(w * 0.4 - 9, -h + 12, 9, h - 13), Darker(c, 0.1));
    p.Shape(RoundRect(-w * 0.5 + 2, -h + 3, w - 4, 12, 4), c);
    // The cloth hangs to a fixed 34 units below the top of the box, narrowing downwards, so the
    // table has to be taller than that.
    if (Bit(it, 0))
        p.Shape(Poly({{-w * 0.3, -h + 3}, {w * 0.3, -h + 3}, {w * 0.22, -h + 34}, {-w * 0.22, -h + 34}}),
                it.c[1]);
}

void DrawChair(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color c = it.c[0];
    p.Shape(Rect(-w * 0.36, -h * 0.45, 6, h * 0.45 - 1), Darker(c, 0.1));
    p.Shape(Rect(w * 0.36 - 6, -h * 0.45, 6, h * 0.45 - 1), Darker(c, 0.1));
    // Only the left side has a back post, which makes this a side view of a chair facing +x. That
    // is why the kind is registered with mirror.
    p.Shape(Rect(-w * 0.38, -h + 3, 7, h * 0.55), Darker(c, 0.1));
    if (it.variant == 0)
        p.Shape(RoundRect(-w * 0.38, -h + 3, w * 0.76, h * 0.2, 8), c);
    else
        p.Shape(Ellipse(0, -h * 0.78, w * 0.36, h * 0.18), c);
    p.Shape(RoundRect(-w * 0.44, -h * 0.5, w * 0.88, 9, 3), c);
}

// The glow is painted first so that it stays behind the lamp. The pole runs up to 0.75h and the
// shade comes down to 0.72h or lower, so the shade hides the pole's end.
void DrawFloorLamp(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    if (Bit(it, 0)) p.Glow(0, -h * 0.82, w * 0.5, Hex(0xFFE9A8), 0.8);
    p.Shape(Ellipse(0, -4, w * 0.2, 5), Hex(0x6B5A60));
    p.Shape(Rect(-3, -h * 0.75, 6, h * 0.75 - 4), Hex(0x6B5A60));
    // A lit shade glows warm yellow whatever its colour, so switching it on reads at a glance.
    const Color shade = Bit(it, 0) ? Mix(it.c[0], Hex(0xFFE27A), 0.7) : it.c[0];
    if (it.variant == 0)
        p.Shape(
            Poly({{-w * 0.22, -h + 3}, {w * 0.22, -h + 3}, {w * 0.34, -h * 0.72}, {-w * 0.34, -h * 0.72}}),
            shade);
    else
        p.Shape(Ellipse(0, -h * 0.82, w * 0.3, h * 0.14), shade);
}

void DrawTableLamp(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    if (Bit(it, 0)) p.Glow(0, -h * 0.7, w * 0.5, Hex(0xFFE9A8), 0.8);
    p.Shape(Ellipse(0, -h * 0.22, w * 0.2, h * 0.2), it.c[1]);
    p.Shape(Rect(-2, -h * 0.55, 4, h * 0.2), Hex(0x6B5A60));
    // Uses the same warm tint and strength as the floor lamp when lit; change both together to
    // keep them matching.
    p.Shape(Poly({{-w * 0.22, -h + 3}, {w * 0.22, -h + 3}, {w * 0.34, -h * 0.55}, {-w * 0.34, -h * 0.55}}),
            Bit(it, 0) ? Mix(it.c[0], Hex(0xFFE27A), 0.7) : it.c[0]);
}

// Here x is the left edge and y the bottom, so books of different heights stand on the same board.
// The stripe is inset by 2 units on each side, which needs bw above 4; the shelf passes at least
// 9.
void Book(Painter& p, double x, double y, double bw, double bh, const Color& c) {
    p.Shape(Rect(x, y - bh, bw, bh), c, kOutline);
    p.Fill(Rect(x + 2, y - bh * 0.75, bw - 4, 3), Lighter(c, 0.4));
}

void DrawBookshelf(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color wood = it.c[0];
    p.Shadow(0, -2, w * 0.5, 5);
    p.Shape(Rect(-w * 0.46, -h + 3, w * 0.92, h - 4), wood);
    const int shelves = it.variant == 0 ? 3 : 4;
    // The height of one bay including the 8 unit board below it. With h = 200 and three shelves
    // this is 60, so the bays are 52 tall and start at y = -190, -130 and -70.
    const double inner = (h - 20) / shelves;
    Rng rng(it.seed);
    const Color books[6] = {Hex(0xE8503A), Hex(0x3D7DD8), Hex(0xFFC83D),
                            Hex(0x2BB3A3), Hex(0x9575CD), Hex(0xFF8FA3)};
    for (int s = 0; s < shelves; ++s) {
        const double y0 = -h + 10 + s * inner, y1 = y0 + inner - 8;
        p.Fill(Rect(-w * 0.4, y0, w * 0.8, inner - 8), Darker(wood, 0.3));
        double x = -w * 0.38;
        const int count = rng.Int(3, 6);
        // Books stop at the drawn count or once the next would start at 0.3w or beyond. A book is
        // at most about 15 wide, so the last one ends inside the bay, whose edge is at 0.4w, when
        // w is at least 150.
        for (int i = 0; i < count && x < w * 0.3; ++i) {
            const double bw = rng.Uniform(9, 15), bh = (inner - 8) * rng.Uniform(0.65, 0.95);
            // The index range must match the size of the books array; enlarge both together.
            Book(p, x, y1, bw, bh, books[rng.Int(0, 5)]);
            x += bw + 1;
        }
        // The pot on the top shelf and the ball on the second are painted over the books and use
        // no random numbers. Switching either bit therefore leaves the books as they were.
        if (s == 0 && Bit(it, 0)) {
            p.Shape(Poly({{w * 0.12, y1}, {w * 0.14, y1 - 18}, {w * 0.32, y1 - 18}, {w * 0.34, y1}}),
                    Hex(0xC9744B));
            p.Shape(Union({Circle(w * 0.19, y1 - 26, 9), Circle(w * 0.28, y1 - 28, 10)}), Hex(0x5DB85A));
        }
        if (s == 1 && Bit(it, 1)) p.Shape(Circle(w * 0.22, y1 - 14, 13), it.c[1]);
    }
}

// Here the first colour is the pot and the second the leaves. The foliage is painted before the
// pot, which hides its lower ends.
void DrawPlant(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.3, 4);
    const double potH = h * 0.32;
    const Color leaf = it.c[1];
    if (it.variant == 0) {
        // Five upright leaves fan out by position only; the ellipses are not rotated. The outer
        // pair sits at sin(0.7) * 0.22w, about 0.14w from the middle, and 0.12h lower than the
        // centre leaf.
        for (int i = -2; i <= 2; ++i) {
            const double a = i * 0.35;
            p.Shape(
                Ellipse(std::sin(a) * w * 0.22, -potH - h * 0.3 + std::abs(i) * h * 0.06, w * 0.12, h * 0.3),
                leaf);
        }
    } else if (it.variant == 1) {
        // The column ends 4 units below the top of the pot, so the pot covers its rounded foot.
        p.Shape(RoundRect(-w * 0.12, -h + 4, w * 0.24, h - potH, w * 0.12), leaf);
        p.Shape(RoundRect(-w * 0.38, -h * 0.75, w * 0.16, h * 0.3, w * 0.08), leaf);
        p.Shape(RoundRect(w * 0.22, -h * 0.85, w * 0.16, h * 0.3, w * 0.08), leaf);
    } else {
        p.Shape(Union({Circle(-w * 0.2, -potH - h * 0.22, w * 0.22),
                       Circle(w * 0.2, -potH - h * 0.26, w * 0.22), Circle(0, -potH - h * 0.42, w * 0.24)}),
                leaf);
    }
    if (Bit(it, 0)) p.Shape(Star(w * 0.05, -h * 0.82, 9, 5, 6), Hex(0xFF8FA3), kOutline);
    p.Shape(Poly({{-w * 0.3, -potH}, {w * 0.3, -potH}, {w * 0.22, -2}, {-w * 0.22, -2}}), it.c[0]);
    p.Shape(RoundRect(-w * 0.33, -potH - 6, w * 0.66, 10, 3), Darker(it.c[0], 0.08));
}

// Also draws the picnic blanket, so changes here show up in both kinds. One path serves as the
// outline and, run again, as the clip for the pattern.
void DrawRug(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    Path rug = Ellipse(0, -h / 2, w / 2 - 3, h / 2 - 3);
    if (it.variant == 1) rug = RoundRect(-w / 2 + 3, -h + 3, w - 6, h - 6, 10);
    p.Shape(rug, it.c[0], kOutline);
    cairo_save(p.cr);
    // Empties the current path so the clip is the rug alone. Without the clip the stripes, which
    // cover the full box height, would stick out past the rounded edge.
    cairo_new_path(p.cr);
    rug(p.cr);
    cairo_clip(p.cr);
    if (Bit(it, 0)) {
        // Each stripe is centred in its fifth of the width: with w = 100 they start at -45, -25,
        // -5, 15 and 35 and are 10 wide, so the pattern is symmetrical.
        for (int i = 0; i < 5; ++i)
            p.Fill(Rect(-w / 2 + i * w / 5 + w / 20, -h, w / 10, h), WithAlpha(it.c[1], 0.8));
    } else {
        p.Stroke(Ellipse(0, -h / 2, w * 0.34, h * 0.3), it.c[1], 5);
    }
    cairo_restore(p.cr);
}

void DrawFrame(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shape(Rect(-w * 0.5 + 2, -h + 2, w - 4, h - 4), it.c[0]);
    // The picture area is 10 units in from the box on each side, so w and h must exceed 20. Its
    // middle is x = 0, which the heart, disc and house rely on.
    const double ix = -w * 0.5 + 10, iy = -h + 10, iw = w - 20, ih = h - 20;
    p.Fill(Rect(ix, iy, iw, ih), Hex(0xE6F4FB));
    cairo_save(p.cr);
    cairo_rectangle(p.cr, ix, iy, iw, ih);
    cairo_clip(p.cr);
    // The variant selects the picture. Only the heart and the house take the second colour; the
    // hills and the disc have fixed ones.
    switch (it.variant) {
        case 0:
            p.Shape(Poly({{ix, iy + ih},
                          {ix + iw * 0.35, iy + ih * 0.3},
                          {ix + iw * 0.6, iy + ih * 0.7},
                          {ix + iw * 0.75, iy + ih * 0.45},
                          {ix + iw, iy + ih}}),
                    Hex(0x7FB38A), kOutline);
            break;
        case 1:
            p.Shape(Heart(0, iy + ih * 0.55, iw * 0.5), it.c[1], kOutline);
            break;
        case 2:
            p.Shape(Circle(0, iy + ih * 0.5, iw * 0.25), Hex(0xFFD54A), kOutline);
            break;
        default:
            // The ground rectangle is a full picture height tall but starts at 0.6 of it, so the
            // clip has to cut off the part below the frame.
            p.Fill(Rect(ix, iy + ih * 0.6, iw, ih), Hex(0x8CCB6E));
            p.Shape(Poly({{-iw * 0.2, iy + ih * 0.65},
                          {-iw * 0.2, iy + ih * 0.35},
                          {0, iy + ih * 0.18},
                          {iw * 0.2, iy + ih * 0.35},
                          {iw * 0.2, iy + ih * 0.65}}),
                    it.c[1], kOutline);
            break;
    }
    cairo_restore(p.cr);
}

// The smaller side sets the radius, so the face stays round in a box that is not square.
void DrawClock(Painter& p, const Item& it) {
    const double w = it.w, h = it.h, r = std::min(w, h) / 2 - 3;
    const double cy = -h / 2;
    p.Shape(Circle(0, cy, r), it.c[0]);
    p.Shape(Circle(0, cy, r * 0.8), Hex(0xFFFDF5), kOutline);
    for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees starting at the three o'clock mark. Each third mark is larger, which
        // picks out 3, 6, 9 and 12.
        const double a = i * M_PI / 6;
        p.Fill(Circle(r * 0.66 * std::cos(a), cy + r * 0.66 * std::sin(a), i % 3 == 0 ? 2.5 : 1.4), kInk);
    }
    // Hand angles in radians, where 0 points right and positive turns clockwise because y points
    // down. The two tables are read with the same index, so edit them in pairs: the first pair has
    // the minute hand straight up and the hour hand near 2.
    static const double kHour[4] = {-0.5, 1.2, 2.6, -2.0};
    static const double kMinute[4] = {-1.57, 0.0, 1.57, 3.1};
    const double ha = kHour[it.variant % 4], ma = kMinute[it.variant % 4];
    p.Line(0, cy, r * 0.38 * std::cos(ha), cy + r * 0.38 * std::sin(ha), kInk, 3.5);
    p.Line(0, cy, r * 0.6 * std::cos(ma), cy + r * 0.6 * std::sin(ma), kInk, 2.5);
    p.Fill(Circle(0, cy, 3), Hex(0xE8503A));
}

// Feet, body and arms come first and the head after them, so it overlaps the shoulders. Head, ears
// and face scale with r, which follows the width only.
void DrawTeddy(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color c = it.c[0];
    p.Shadow(0, -2, w * 0.4, 4);
    const double r = w * 0.26;
    p.Shape(Ellipse(-w * 0.25, -8, w * 0.15, 9), c);
    p.Shape(Ellipse(w * 0.25, -8, w * 0.15, 9), c);
    p.Shape(Ellipse(0, -h * 0.32, w * 0.32, h * 0.28), c);
    p.Fill(Ellipse(0, -h * 0.3, w * 0.18, h * 0.17), Lighter(c, 0.4));
    p.Shape(Ellipse(-w * 0.36, -h * 0.38, w * 0.1, h * 0.14), c);
    p.Shape(Ellipse(w * 0.36, -h * 0.38, w * 0.1, h * 0.14), c);
    // The ears rise 0.15r above the head, and the 8 unit margin leaves room for them: with w =
    // 100, r is 26 and the ears end about 4 units below the top of the box.
    const double hy = -h + r + 8;
    p.Shape(Circle(-r * 0.85, hy - r * 0.8, r * 0.35), c);
    p.Shape(Circle(r * 0.85, hy - r * 0.8, r * 0.35), c);
    p.Shape(Circle(0, hy, r), c);
    p.Shape(Ellipse(0, hy + r * 0.35, r * 0.4, r * 0.3), Lighter(c, 0.4), kOutline);
    p.Fill(Ellipse(0, hy + r * 0.22, r * 0.14, r * 0.1), kInk);
    p.Eye(-r * 0.4, hy - r * 0.15, std::max(2.5, r * 0.13), false, 0, 0);
    p.Eye(r * 0.4, hy - r * 0.15, std::max(2.5, r * 0.13), false, 0, 0);
    if (Bit(it, 0)) {
        // The bow sits at the lowest point of the head. Its two triangles share the corner at x =
        // 0, which forms the knot.
        const double by = hy + r * 1.0;
        p.Shape(Poly({{0, by}, {-r * 0.5, by - r * 0.28}, {-r * 0.5, by + r * 0.28}}), it.c[1]);
        p.Shape(Poly({{0, by}, {r * 0.5, by - r * 0.28}, {r * 0.5, by + r * 0.28}}), it.c[1]);
    }
}

void DrawBlocks(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    // The edge length must let two blocks fit side by side and two on top of each other. For w =
    // 110 and h = 100 it is min(49.5, 50) - 2 = 47.5, and the upper block ends at y = -97.
    const double s = std::min(w * 0.45, h * 0.5) - 2;
    p.Shadow(0, -2, w * 0.5, 4);
    // Takes the middle of the block's bottom edge. The mark is a star for 0, a circle for 1 and a
    // triangle otherwise.
    auto block = [&](double x, double y, const Color& c, int mark) {
        p.Shape(RoundRect(x - s / 2, y - s, s, s, 4), c);
        if (mark == 0)
            p.Shape(Star(x, y - s / 2, s * 0.3, s * 0.13, 5), kWhite, kOutline);
        else if (mark == 1)
            p.Shape(Circle(x, y - s / 2, s * 0.22), kWhite, kOutline);
        else
            p.Shape(Poly({{x - s * 0.25, y - s * 0.25}, {x, y - s * 0.75}, {x + s * 0.25, y - s * 0.25}}),
                    kWhite, kOutline);
    };
    block(-s * 0.55, -2, it.c[0], 0);
    block(s * 0.55, -2, it.c[1], 1);
    // The lower blocks are 1.1s apart, leaving a gap of 0.1s. Variant 0 bridges that gap with the
    // third block; otherwise it stands squarely on the right one.
    if (it.variant == 0)
        block(0, -s - 2, it.c[2], 2);
    else
        block(s * 0.55, -s - 2, it.c[2], 2);
}

void DrawCup(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    if (Bit(it, 0)) {
        // Two wisps of steam, at i = -1 and 1. The control points lean 6 units to opposite sides,
        // which bends each line into an S.
        for (int i = -1; i <= 1; i += 2)
            p.Stroke(
                [&](cairo_t* cr) {
                    cairo_move_to(cr, i * w * 0.1, -h * 0.62);
                    cairo_curve_to(cr, i * w * 0.1 - 6, -h * 0.75, i * w * 0.1 + 6, -h * 0.85, i * w * 0.1,
                                   -h + 2);
                },
                WithAlpha(kWhite, 0.9), 3);
    }
    // An outlined handle made from two strokes: the 3.5 wide body colour over the 7 wide outline
    // colour leaves 1.75 units showing on each side. It precedes the body, which hides the part of
    // the ring inside the cup.
    p.Stroke(Ellipse(w * 0.28, -h * 0.3, w * 0.14, h * 0.14), OutlineOf(it.c[0]), 7);
    p.Stroke(Ellipse(w * 0.28, -h * 0.3, w * 0.14, h * 0.14), it.c[0], 3.5);
    p.Shape(RoundRect(-w * 0.3, -h * 0.58, w * 0.56, h * 0.56, 6), it.c[0]);
    p.Fill(Rect(-w * 0.3, -h * 0.38, w * 0.56, 5), Lighter(it.c[0], 0.5));
}

void DrawTeapot(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    // The spout points to +x with the handle opposite, so mirroring the item turns the pot round.
    // Both are painted before the body, which covers where they attach.
    p.Shape(
        Poly({{w * 0.25, -h * 0.35}, {w * 0.5 - 2, -h * 0.7}, {w * 0.42, -h * 0.72}, {w * 0.22, -h * 0.5}}),
        it.c[0]);
    // Same two-stroke outline as the cup's handle, here leaving 2 units on each side.
    p.Stroke(Ellipse(-w * 0.33, -h * 0.42, w * 0.12, h * 0.16), OutlineOf(it.c[0]), 8);
    p.Stroke(Ellipse(-w * 0.33, -h * 0.42, w * 0.12, h * 0.16), it.c[0], 4);
    p.Shape(Ellipse(0, -h * 0.38, w * 0.3, h * 0.34), it.c[0]);
    p.Shape(Ellipse(0, -h * 0.72, w * 0.16, h * 0.06), Darker(it.c[0], 0.1));
    p.Shape(Circle(0, -h * 0.8, 5), Bit(it, 0) ? it.c[1] : Darker(it.c[0], 0.1));
    if (Bit(it, 0)) p.Shape(Heart(0, -h * 0.38, w * 0.22), it.c[1], kOutline);
}

void DrawVase(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    for (int i = -1; i <= 1; ++i) {
        // The stems start from one point inside the vase. The vase is painted afterwards, so they
        // seem to come out of its opening.
        p.Line(0, -h * 0.4, i * w * 0.25, -h * 0.78, Hex(0x4E9A45), 2.5);
        p.Shape(Circle(i * w * 0.25, -h * 0.82, w * 0.13), i == 0 ? it.c[2] : it.c[1]);
    }
    if (it.variant == 0)
        p.Shape(Smooth({{-w * 0.12, -h * 0.42},
                        {w * 0.12, -h * 0.42},
                        {w * 0.3, -h * 0.2},
                        {w * 0.16, -2},
                        {-w * 0.16, -2},
                        {-w * 0.3, -h * 0.2}}),
                it.c[0]);
    else
        p.Shape(RoundRect(-w * 0.2, -h * 0.45, w * 0.4, h * 0.44, 6), it.c[0]);
}

void DrawFridge(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.5, 5);
    p.Shape(RoundRect(-w * 0.46, -h + 3, w * 0.92, h - 4, 12), it.c[0]);
    p.Line(-w * 0.44, -h * 0.64, w * 0.44, -h * 0.64, Darker(it.c[0], 0.3), 2);
    // The handles move together to the other side for variant 1, as if the doors opened the other
    // way. One lies above the dividing line at 0.64h and one below it.
    const double hx = it.variant == 0 ? w * 0.32 : -w * 0.32;
    p.Shape(RoundRect(hx - 4, -h * 0.9, 8, h * 0.18, 4), Hex(0xB8C4D8));
    p.Shape(RoundRect(hx - 4, -h * 0.58, 8, h * 0.22, 4), Hex(0xB8C4D8));
    // The magnets and the note have fixed sizes in units, while their positions scale with the
    // fridge.
    if (Bit(it, 0)) {
        p.Shape(Star(-w * 0.1, -h * 0.8, 11, 5, 5), Hex(0xFFC83D), kOutline);
        p.Shape(Heart(w * 0.08, -h * 0.45, 22), Hex(0xFF5C8A), kOutline);
        p.Shape(Rect(-w * 0.25, -h * 0.4, 24, 30), kWhite, kOutline);
    }
}

void DrawStove(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.5, 5);
    p.Shape(RoundRect(-w * 0.46, -h * 0.82, w * 0.92, h * 0.82 - 1, 6), it.c[0]);
    p.Shape(RoundRect(-w * 0.36, -h * 0.55, w * 0.72, h * 0.42, 6), Hex(0x3A3550));
    // Bit 1 lights the oven by changing just the window colour; it is independent of the pot,
    // which is bit 0.
    p.Shape(RoundRect(-w * 0.3, -h * 0.5, w * 0.6, h * 0.3, 4), Bit(it, 1) ? Hex(0xFFB26B) : Hex(0x5A5470),
            kOutline);
    for (int i = 0; i < 4; ++i) p.Shape(Circle(-w * 0.3 + i * w * 0.2, -h * 0.7, 5), Hex(0x6B5A60), kOutline);
    if (Bit(it, 0)) {
        // The pot's underside is at -0.82h + 3, which is 3 units below the top of the stove, so it
        // stands on the stove without a gap.
        p.Shape(RoundRect(-w * 0.32, -h + 3, w * 0.42, h * 0.18, 6), it.c[1]);
        p.Line(-w * 0.32, -h * 0.92, -w * 0.44, -h * 0.95, Darker(it.c[1], 0.2), 3);
    }
}

void DrawCounter(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shape(Rect(-w * 0.5 + 2, -h + 14, w - 4, h - 15), it.c[0]);
    p.Shape(RoundRect(-w * 0.5, -h + 3, w, 14, 3), Hex(0xE3DCD0));
    // One door for each full 80 units of width, but at least two. With w = 240 there are three,
    // each slot (240 - 16) / 3, about 74.7 wide, with 8 units of it kept as the gap.
    const int doors = std::max(2, static_cast<int>(w / 80));
    for (int i = 0; i < doors; ++i) {
        const double dx = -w * 0.5 + 8 + i * (w - 16) / doors;
        p.Shape(RoundRect(dx, -h + 24, (w - 16) / doors - 8, h - 34, 4), Lighter(it.c[0], 0.1), kOutline);
        // Subtracting 4, half of the gap, from the middle of the slot puts the knob at the middle
        // of the door.
        Knob(p, dx + (w - 16) / doors * 0.5 - 4, -h + 38);
    }
}

// The head end is on the left. The order matters: mattress, pillow, blanket and finally the side
// rail, which covers the lower edge of the blanket.
void DrawBed(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color wood = Hex(0xB5793F);
    p.Shadow(0, -2, w * 0.5, 6);
    p.Shape(RoundRect(-w * 0.5 + 2, -h + 3, w * 0.12, h - 4, 8), wood);
    p.Shape(RoundRect(w * 0.4 - 2, -h * 0.62, w * 0.1, h * 0.62 - 1, 8), wood);
    p.Shape(RoundRect(-w * 0.4, -h * 0.5, w * 0.82, h * 0.32, 6), kWhite);
    p.Shape(RoundRect(-w * 0.38, -h * 0.72, w * 0.22, h * 0.2, 10), it.c[1]);
    Path blanket = RoundRect(-w * 0.18, -h * 0.56, w * 0.6, h * 0.42, 10);
    p.Shape(blanket, it.c[0]);
    if (Bit(it, 0)) {
        // Clips to the blanket because the stripes run past its top and would otherwise show above
        // it. The restore must come before the side rail, which is wider than the blanket.
        cairo_save(p.cr);
        cairo_new_path(p.cr);
        blanket(p.cr);
        cairo_clip(p.cr);
        for (int i = 0; i < 4; ++i)
            p.Fill(Rect(-w * 0.18 + i * w * 0.16 + w * 0.04, -h * 0.6, w * 0.06, h * 0.5),
                   Lighter(it.c[0], 0.45));
        cairo_restore(p.cr);
    }
    p.Shape(Rect(-w * 0.44, -h * 0.2, w * 0.88, h * 0.12), wood);
}

void DrawNightstand(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.45, 4);
    p.Shape(Rect(-w * 0.4, -h * 0.2, 6, h * 0.2), Darker(it.c[0], 0.2));
    p.Shape(Rect(w * 0.4 - 6, -h * 0.2, 6, h * 0.2), Darker(it.c[0], 0.2));
    p.Shape(RoundRect(-w * 0.46, -h + 3, w * 0.92, h * 0.8, 5), it.c[0]);
    p.Shape(RoundRect(-w * 0.36, -h * 0.78, w * 0.72, h * 0.22, 3), Lighter(it.c[0], 0.1), kOutline);
    // The knob heights are the middles of the drawers: 0.78h - 0.22h / 2 = 0.67h here and 0.5h -
    // 0.11h = 0.39h for the second drawer. Move a drawer and its knob together.
    Knob(p, 0, -h * 0.67);
    if (Bit(it, 0)) {
        p.Shape(RoundRect(-w * 0.36, -h * 0.5, w * 0.72, h * 0.22, 3), Lighter(it.c[0], 0.1), kOutline);
        Knob(p, 0, -h * 0.39);
    }
}

void DrawWardrobe(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.5, 6);
    p.Shape(RoundRect(-w * 0.46, -h + 3, w * 0.92, h - 12, 6), it.c[0]);
    p.Shape(Rect(-w * 0.4, -10, 8, 9), Darker(it.c[0], 0.2));
    p.Shape(Rect(w * 0.4 - 8, -10, 8, 9), Darker(it.c[0], 0.2));
    p.Line(0, -h + 10, 0, -16, Darker(it.c[0], 0.3), 2);
    for (int s = -1; s <= 1; s += 2) {
        // The rectangle is given by its left edge, so the two sides need different numbers: the
        // panels cover -0.38w to -0.06w and 0.06w to 0.38w. Using s as a plain factor would shift
        // the left one.
        p.Shape(RoundRect(s > 0 ? w * 0.06 : -w * 0.38, -h + 18, w * 0.32, h * 0.5, 6), Lighter(it.c[0], 0.1),
                kOutline);
        Knob(p, s * w * 0.05, -h * 0.5);
    }
    if (Bit(it, 0))
        p.Shape(Poly({{-w * 0.3, -h + 3}, {-w * 0.26, -h - 0}, {w * 0.1, -h - 0}, {w * 0.14, -h + 3}}),
                it.c[1]);
}

void DrawToybox(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.5, 5);
    // The toys are painted before the box and its lid, which hide their lower parts so that they
    // seem to stick out of it.
    if (Bit(it, 0)) {
        p.Shape(Circle(-w * 0.18, -h * 0.78, w * 0.14), it.c[1]);
        p.Shape(Poly({{w * 0.05, -h * 0.7}, {w * 0.12, -h + 3}, {w * 0.22, -h * 0.7}}), it.c[2]);
    }
    p.Shape(RoundRect(-w * 0.46, -h * 0.7, w * 0.92, h * 0.7 - 1, 6), it.c[0]);
    p.Shape(RoundRect(-w * 0.5 + 2, -h * 0.76, w - 4, h * 0.12, 4), Darker(it.c[0], 0.08));
    p.Shape(Star(0, -h * 0.36, h * 0.18, h * 0.08, 5), Hex(0xFFD54A), kOutline);
}

// The bowl is painted last and hides the lower parts of the fruit below its rim at 0.5h. The
// variant changes only the two fruit colours.
void DrawFruitBowl(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color f1 = it.variant == 0 ? Hex(0xE8503A) : Hex(0xFF9F2E);
    const Color f2 = it.variant == 0 ? Hex(0x8CD36B) : Hex(0xFFD54A);
    p.Shape(Circle(-w * 0.2, -h * 0.55, w * 0.16), f1);
    p.Shape(Circle(w * 0.18, -h * 0.58, w * 0.16), f2);
    p.Shape(Circle(0, -h * 0.72, w * 0.16), f1);
    if (Bit(it, 0)) p.Shape(Ellipse(w * 0.05, -h * 0.55, w * 0.3, w * 0.08), Hex(0xFFE066));
    Path bowl = [w, h](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -w * 0.48, -h * 0.5);
        cairo_line_to(cr, w * 0.48, -h * 0.5);
        cairo_curve_to(cr, w * 0.45, -h * 0.05, -w * 0.45, -h * 0.05, -w * 0.48, -h * 0.5);
        cairo_close_path(cr);
    };
    p.Shape(bowl, it.c[0]);
}

void DrawBooks(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const int n = 3 + it.variant;
    // Three or four books share the height, less 4 units of margin, so the taller stack has
    // thinner books. The widest, 0.9w, shifted by 0.04w reaches 0.49w and stays in the box.
    const double bh = (h - 4) / n;
    for (int i = 0; i < n; ++i) {
        const double bw = w * (0.9 - 0.08 * (i % 3));
        const double off = (i % 2 ? 1 : -1) * w * 0.04;
        // Book 1 is a special case so that the main colour appears even in a stack of three, where
        // the cycle alone would use only entries 1, 2 and 3. Four books take entries 1, 0, 3 and
        // 0.
        p.Shape(RoundRect(-bw / 2 + off, -2 - (i + 1) * bh, bw, bh, 2), i == 1 ? it.c[0] : it.c[(i + 1) % 4],
                kOutline);
    }
}

// A wall shelf: a board on two brackets at the bottom of the box; the room above it is for the
// small things that stand on it (kShelfBoard units above the anchor).
void DrawShelf(Painter& p, const Item& it) {
    const double w = it.w;
    const Color wood = it.c[0];
    for (int s = -1; s <= 1; s += 2)
        p.Shape(Poly({{s * w * 0.3 - 4, -16}, {s * w * 0.3 + 4, -16}, {s * w * 0.3 + 4, -2}}),
                Darker(wood, 0.15));
    // The top of the board lies exactly kShelfBoard above the anchor. The brackets use fixed
    // heights, so changing that constant means adjusting them too.
    p.Shape(RoundRect(-w * 0.5 + 2, -kShelfBoard, w - 4, 12, 3), wood);
}

// Hangs from the top of the box instead of standing on the anchor. The cord ends at 0.45h, where
// the flat-topped shade begins; the curved one peaks at (0.2 + 3 * 0.55 + 3 * 0.55 + 0.2) / 8,
// about 0.46h, and covers the cord's end.
void DrawPendant(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    if (Bit(it, 0)) p.Glow(0, -h * 0.25, w * 0.5, Hex(0xFFE9A8), 0.6);
    p.Line(0, -h, 0, -h * 0.45, Hex(0x6B5A60), 1.5);
    Path shade =
        it.variant == 0
            ? Path([w, h](cairo_t* cr) {
                  cairo_new_sub_path(cr);
                  cairo_move_to(cr, -w * 0.3, -h * 0.2);
                  cairo_curve_to(cr, -w * 0.3, -h * 0.55, w * 0.3, -h * 0.55, w * 0.3, -h * 0.2);
                  cairo_close_path(cr);
              })
            : Poly(
                  {{-w * 0.12, -h * 0.45}, {w * 0.12, -h * 0.45}, {w * 0.3, -h * 0.2}, {-w * 0.3, -h * 0.2}});
    p.Shape(shade, it.c[0]);
    p.Shape(Ellipse(0, -h * 0.19, w * 0.1, 5), Bit(it, 0) ? Hex(0xFFF1A0) : Hex(0xF5F0E8), kOutline);
}

}  // namespace

// Run through RegisterAllKinds. The details value works as a bit mask that matches the draw
// functions: 7 for the window's bits 0 to 2, 3 for the two bits of the bookshelf and stove, and 1
// for a single bit. A new Bit test needs its mask widened here, and a new branch on variant a
// higher variants count.
void RegisterHouseKinds() {
    AddKind({.name = "window",
             .draw = DrawWindow,
             .details = 7,
             .variants = 2,
             .removable = false,
             .resize = false});
    AddKind(
        {.name = "sofa", .draw = DrawSofa, .details = 1, .variants = 2, .removable = false, .resize = false});
    // A picnic blanket is a rug out of doors.
    AddKind({.name = "blanket", .draw = DrawRug, .details = 1, .removable = false, .resize = false});
    AddKind({.name = "cook", .draw = DrawCook, .details = 1, .variants = 2, .mirror = true});
    AddKind({.name = "armchair", .draw = DrawArmchair, .details = 1, .variants = 2, .group = "seat"});
    AddKind({.name = "table", .draw = DrawTable, .details = 1, .removable = false, .resize = false});
    AddKind({.name = "chair", .draw = DrawChair, .variants = 2, .reshape = false, .mirror = true});
    AddKind({.name = "floorlamp", .draw = DrawFloorLamp, .details = 1, .variants = 2});
    AddKind({.name = "tablelamp", .draw = DrawTableLamp, .details = 1, .group = "tabletop"});
    AddKind({.name = "bookshelf",
             .draw = DrawBookshelf,
             .details = 3,
             .variants = 2,
             .removable = false,
             .resize = false});
    AddKind({.name = "plant", .draw = DrawPlant, .details = 1, .variants = 3, .group = "floorthing"});
    AddKind(
        {.name = "rug", .draw = DrawRug, .details = 1, .variants = 2, .removable = false, .resize = false});
    AddKind({.name = "frame", .draw = DrawFrame, .variants = 4, .group = "wallthing"});
    AddKind({.name = "clock", .draw = DrawClock, .variants = 4, .group = "wallthing"});
    AddKind({.name = "teddy", .draw = DrawTeddy, .details = 1, .group = "floorthing"});
    AddKind({.name = "blocks", .draw = DrawBlocks, .variants = 2, .mirror = true, .group = "floorthing"});
    AddKind({.name = "cup", .draw = DrawCup, .details = 1, .mirror = true, .group = "tabletop"});
    AddKind({.name = "teapot", .draw = DrawTeapot, .details = 1, .mirror = true, .group = "tabletop"});
    AddKind({.name = "vase", .draw = DrawVase, .variants = 2, .group = "tabletop"});
    AddKind({.name = "fridge",
             .draw = DrawFridge,
             .details = 1,
             .variants = 2,
             .removable = false,
             .resize = false});
    AddKind({.name = "stove", .draw = DrawStove, .details = 3, .removable = false, .resize = false});
    AddKind({.name = "counter", .draw = DrawCounter, .recolor = false, .removable = false, .resize = false});
    AddKind({.name = "bed", .draw = DrawBed, .details = 1, .removable = false, .resize = false});
    AddKind(
        {.name = "nightstand", .draw = DrawNightstand, .details = 1, .removable = false, .resize = false});
    AddKind({.name = "wardrobe", .draw = DrawWardrobe, .details = 1, .removable = false, .resize = false});
    AddKind({.name = "toybox", .draw = DrawToybox, .details = 1});
    AddKind({.name = "fruitbowl", .draw = DrawFruitBowl, .details = 1, .variants = 2, .group = "tabletop"});
    AddKind({.name = "books", .draw = DrawBooks, .variants = 2, .group = "tabletop"});
    AddKind({.name = "shelf", .draw = DrawShelf, .recolor = false, .removable = false, .resize = false});
    AddKind({.name = "pendant", .draw = DrawPendant, .details = 1, .variants = 2, .removable = false});
}

}  // namespace ts::stagegen
