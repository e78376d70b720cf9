// Cartoon cast and props: round characters, robots, monsters, aliens, rockets, planets, party
// things and playground toys.
#include <algorithm>
#include <cmath>

#include "Objects.h"

namespace ts::stagegen {

namespace {

// Draws the cartoon figures, space objects, party things and playground toys, and registers them
// by name. Everything is placed relative to the item's width and height, with x centred on 0 and y
// falling from 0 at the foot to about -h. Painting order does the work of joining parts: limbs,
// horns and flames go down first and the body covers their roots, while faces and accessories
// follow. Functions that clip or turn the shared cairo context restore it before they return, so
// the next object starts unaffected. Detail bits add, swap or recolour a part, and variants change
// a shape or a pose.
void Feet(Painter& p, double w, const Color& c) {
    p.Shape(Ellipse(-w * 0.18, -6, w * 0.14, 7), c);
    p.Shape(Ellipse(w * 0.18, -6, w * 0.14, 7), c);
}

// Round character: body c0, hat c1, scarf c2, balloon c3.
void DrawBlob(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    // The hat needs headroom, so the body shrinks when it is on. For h = 100 the body's top is at
    // -74 with a hat and at -88 without, while its lowest point stays at -6.
    const double bodyH = h * (Bit(it, 0) ? 0.72 : 0.86);
    const double cy = -bodyH / 2 - 4;
    const double rx = w * (it.variant == 1 ? 0.34 : 0.42), ry = bodyH / 2 - 2;
    p.Shadow(0, -2, w * 0.4, 5);
    // Painted before the body, which hides whatever part of the string or balloon lies behind it.
    if (Bit(it, 3)) {
        p.Curve(w * 0.36, cy + ry * 0.1, w * 0.5, cy - ry, w * 0.4, -h + 40, Hex(0xF5F0E8), 1.5);
        // A small blob holds a smaller balloon, so it stays inside the blob's box.
        const double br = std::min(15.0, w * 0.22);
        p.Shape(Ellipse(w * 0.4, -h + 22, br, br * 1.27), it.c[3]);
    }
    Feet(p, w, Darker(it.c[0], 0.2));
    // Both arms start at 0.95 of the body's half width, just inside its edge, so the body covers
    // the shoulders. The left arm hangs and the right one is raised.
    p.Line(-rx * 0.95, cy + ry * 0.1, -rx * 1.2, cy + ry * 0.45, it.c[0], 5);
    p.Line(rx * 0.95, cy + ry * 0.1, rx * 1.15, cy - ry * 0.2, it.c[0], 5);
    Path body = it.variant == 2 ? RoundRect(-rx, cy - ry, rx * 2, ry * 2, rx * 0.5) : Ellipse(0, cy, rx, ry);
    p.Shape(body, it.c[0]);
    p.Fill(Ellipse(0, cy + ry * 0.4, rx * 0.55, ry * 0.4), WithAlpha(Lighter(it.c[0], 0.5), 0.7));
    // The lower limit keeps the eyes of a narrow blob visible: a half width of 20 would give 3.4,
    // and 4 is used instead.
    const double er = std::max(4.0, rx * 0.17);
    Face(p, 0, cy - ry * 0.2, er, false, true);
    if (Bit(it, 2)) {
        // The glasses are scaled from the same radius that Face receives, so they grow with the
        // eyes. The rings end 0.1 of that radius from the middle, and the bridge overlaps both.
        p.Stroke(Circle(-er * 1.6, cy - ry * 0.2, er * 1.5), kInk, 2.5);
        p.Stroke(Circle(er * 1.6, cy - ry * 0.2, er * 1.5), kInk, 2.5);
        p.Line(-er * 0.2, cy - ry * 0.2, er * 0.2, cy - ry * 0.2, kInk, 1);
    }
    if (Bit(it, 1)) {
        const double sy = cy + ry * 0.32;
        p.Shape(RoundRect(-rx * 0.85, sy, rx * 1.7, ry * 0.2, ry * 0.1), it.c[2]);
        // The hanging end of the scarf, painted after the band so that it lies on top.
        p.Shape(RoundRect(rx * 0.3, sy + ry * 0.1, rx * 0.28, ry * 0.45, 4), it.c[2]);
    }
    if (Bit(it, 0)) {
        const double top = cy - ry;
        // The brim sits 6 units below the top of the body, so no gap opens between hat and head.
        p.Shape(Poly({{-rx * 0.45, top + 6}, {0, -h + 3}, {rx * 0.45, top + 6}}), it.c[1]);
        p.Shape(Circle(0, -h + 6, 5), Hex(0xFFD54A), kOutline);
    }
}

void DrawRobot(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color metal = it.c[0];
    p.Shadow(0, -2, w * 0.4, 5);
    p.Shape(Rect(-w * 0.22, -h * 0.16, w * 0.12, h * 0.16), Darker(metal, 0.2));
    p.Shape(Rect(w * 0.1, -h * 0.16, w * 0.12, h * 0.16), Darker(metal, 0.2));
    p.Line(-w * 0.34, -h * 0.45, -w * 0.46, -h * 0.25, Darker(metal, 0.1), 6);
    p.Line(w * 0.34, -h * 0.45, w * 0.46, -h * 0.6, Darker(metal, 0.1), 6);
    p.Shape(RoundRect(-w * 0.34, -h * 0.56, w * 0.68, h * 0.42, 8), metal);
    const Color btn[3] = {Hex(0xFF5C5C), Hex(0xFFC83D), Hex(0x5DD37A)};
    // The detail adds the third, green button and leaves the first two where they are.
    const int buttons = Bit(it, 1) ? 3 : 2;
    for (int i = 0; i < buttons; ++i)
        p.Shape(Circle(-w * 0.14 + i * w * 0.14, -h * 0.3, w * 0.05), btn[i], kOutline);
    p.Shape(RoundRect(-w * 0.18, -h * 0.5, w * 0.36, h * 0.1, 3), Hex(0x6FE3D8), kOutline);
    // The head's base lies 0.02 h above the torso. Both head shapes reach about 0.28 h upwards
    // from here, so the screen, the eyes and the antenna fit either variant.
    const double hy = -h * 0.58;
    if (it.variant == 0)
        p.Shape(RoundRect(-w * 0.28, hy - h * 0.28, w * 0.56, h * 0.28, 8), metal);
    else
        p.Shape(Ellipse(0, hy - h * 0.14, w * 0.3, h * 0.15), metal);
    p.Shape(RoundRect(-w * 0.2, hy - h * 0.22, w * 0.4, h * 0.14, 6), Hex(0x2E3A5A), kOutline);
    p.Fill(Circle(-w * 0.08, hy - h * 0.15, w * 0.04), Hex(0x6FE3D8));
    p.Fill(Circle(w * 0.08, hy - h * 0.15, w * 0.04), Hex(0x6FE3D8));
    p.Line(0, hy - h * 0.28, 0, -h + 10, Darker(metal, 0.2), 2.5);
    p.Shape(Circle(0, -h + 8, 6), Bit(it, 0) ? Hex(0xFF5C5C) : it.c[1], kOutline);
}

void DrawMonster(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const double cy = -h * 0.45, rx = w * 0.42, ry = h * 0.38;
    p.Shadow(0, -2, w * 0.4, 5);
    // The horns go down before the fur, which covers their roots.
    if (Bit(it, 0)) {
        p.Shape(Poly({{-rx * 0.6, cy - ry * 0.75}, {-rx * 0.75, -h + 3}, {-rx * 0.25, cy - ry * 0.9}}),
                Hex(0xFFF1DC));
        p.Shape(Poly({{rx * 0.6, cy - ry * 0.75}, {rx * 0.75, -h + 3}, {rx * 0.25, cy - ry * 0.9}}),
                Hex(0xFFF1DC));
    }
    Feet(p, w, Darker(it.c[0], 0.2));
    std::vector<Pt> fur;
    // Alternating radii of 1.0 and 0.9 over 28 points give 14 tufts. The number of points has to
    // stay even, or two long points would meet where the outline closes.
    for (int i = 0; i < 28; ++i) {
        const double a = i * 2 * M_PI / 28;
        const double r = i % 2 ? 0.9 : 1.0;
        fur.push_back({rx * r * std::cos(a), cy + ry * r * std::sin(a)});
    }
    p.Shape(Poly(fur), it.c[0]);
    p.Fill(Ellipse(0, cy + ry * 0.35, rx * 0.5, ry * 0.38), WithAlpha(Lighter(it.c[0], 0.45), 0.8));
    if (it.variant == 0) {
        p.Eye(0, cy - ry * 0.3, rx * 0.3, false);
    } else {
        p.Eye(-rx * 0.3, cy - ry * 0.3, rx * 0.2, false);
        p.Eye(rx * 0.3, cy - ry * 0.3, rx * 0.2, false);
    }
    p.Shape(Ellipse(0, cy + ry * 0.15, rx * 0.45, ry * 0.18), Hex(0x7A2E4A), kOutline);
    // The fangs start at the upper part of the mouth and are painted after it, so they show
    // against the dark opening.
    if (Bit(it, 1)) {
        p.Fill(Poly({{-rx * 0.25, cy + ry * 0.0}, {-rx * 0.15, cy + ry * 0.14}, {-rx * 0.05, cy}}), kWhite);
        p.Fill(Poly({{rx * 0.05, cy}, {rx * 0.15, cy + ry * 0.14}, {rx * 0.25, cy}}), kWhite);
    }
}

void DrawAlien(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color skin = it.c[0];
    p.Shadow(0, -2, w * 0.35, 5);
    // Passing 0.8 of the width brings the feet closer together and makes them narrower, to suit
    // the slim body.
    Feet(p, w * 0.8, Darker(skin, 0.2));
    p.Shape(RoundRect(-w * 0.22, -h * 0.5, w * 0.44, h * 0.46, w * 0.18), skin);
    p.Shape(RoundRect(-w * 0.22, -h * 0.4, w * 0.44, h * 0.14, 4), it.c[1], kOutline);
    const double hy = -h * 0.66;
    // The stalks begin inside the head's outline, and the head painted afterwards hides those
    // ends.
    if (Bit(it, 0)) {
        p.Line(-w * 0.15, hy - h * 0.15, -w * 0.3, -h + 10, skin, 2.5);
        p.Line(w * 0.15, hy - h * 0.15, w * 0.3, -h + 10, skin, 2.5);
        p.Shape(Circle(-w * 0.3, -h + 8, 6), it.c[1], kOutline);
        p.Shape(Circle(w * 0.3, -h + 8, 6), it.c[1], kOutline);
    }
    p.Shape(Ellipse(0, hy, w * 0.42, h * 0.2), skin);
    // Variant 0 has one large eye in the middle, the other variant two smaller ones at the sides.
    if (it.variant == 0)
        p.Eye(0, hy - h * 0.02, w * 0.15, false);
    else {
        p.Eye(-w * 0.16, hy - h * 0.02, w * 0.1, false);
        p.Eye(w * 0.16, hy - h * 0.02, w * 0.1, false);
    }
    p.Smile(0, hy + h * 0.1, w * 0.18, 5, Darker(skin, 0.6));
    if (Bit(it, 1)) {
        p.Fill(Circle(-w * 0.3, hy + h * 0.05, 4), Darker(skin, 0.2));
        p.Fill(Circle(w * 0.3, hy - h * 0.06, 5), Darker(skin, 0.2));
    }
}

void DrawRocket(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    cairo_save(p.cr);
    if (it.variant == 1) {
        // Cairo applies these steps to a point in reverse order: the rocket's middle moves to the
        // origin, is shrunk and turned, and is then moved back. Without the two moves it would
        // swing around its foot. The turn of 0.35 radians is about 20 degrees, and the 0.85 scale
        // makes up for the extra width of a tilted rocket.
        cairo_translate(p.cr, 0, -h / 2);
        cairo_rotate(p.cr, 0.35);
        cairo_scale(p.cr, 0.85, 0.85);
        cairo_translate(p.cr, 0, h / 2);
    }
    // The flame starts slightly above the hull's lower edge and is painted first, so the hull
    // overlaps it.
    if (Bit(it, 0)) {
        p.Shape(Poly({{-w * 0.16, -h * 0.2}, {0, -2}, {w * 0.16, -h * 0.2}}), Hex(0xFFB02E), kOutline);
        p.Shape(Poly({{-w * 0.08, -h * 0.2}, {0, -h * 0.08}, {w * 0.08, -h * 0.2}}), Hex(0xFFF1A0), kFlat);
    }
    p.Shape(Poly({{-w * 0.2, -h * 0.42}, {-w * 0.45, -h * 0.2}, {-w * 0.2, -h * 0.26}}), it.c[0]);
    p.Shape(Poly({{w * 0.2, -h * 0.42}, {w * 0.45, -h * 0.2}, {w * 0.2, -h * 0.26}}), it.c[0]);
    // Used both to paint the hull and to clip the nose colour, so the two edges match exactly.
    Path body = [w, h](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -w * 0.2, -h * 0.22);
        cairo_curve_to(cr, -w * 0.26, -h * 0.6, -w * 0.12, -h * 0.85, 0, -h + 3);
        cairo_curve_to(cr, w * 0.12, -h * 0.85, w * 0.26, -h * 0.6, w * 0.2, -h * 0.22);
        cairo_close_path(cr);
    };
    p.Shape(body, it.c[1]);
    cairo_save(p.cr);
    cairo_new_path(p.cr);
    body(p.cr);
    cairo_clip(p.cr);
    // A plain rectangle over the top fifth; the clip trims it to the curve of the nose.
    p.Fill(Rect(-w * 0.3, -h, w * 0.6, h * 0.2), it.c[0]);
    // Ends only the clip. The tilt set at the start stays in force for the porthole and the band
    // until the outer restore.
    cairo_restore(p.cr);
    p.Shape(Circle(0, -h * 0.55, w * 0.12), Hex(0x9FD8F0));
    p.Stroke(Circle(0, -h * 0.55, w * 0.12), Hex(0x8C93A8), 3);
    p.Shape(RoundRect(-w * 0.22, -h * 0.26, w * 0.44, h * 0.06, 3), Darker(it.c[1], 0.3), kOutline);
    cairo_restore(p.cr);
}

void DrawPlanet(Painter& p, const Item& it) {
    // For a box of 100 by 100 the radius is 34 and the ring's half width 49.3, which nearly fills
    // the half width of 50.
    const double w = it.w, h = it.h, r = std::min(w, h) * 0.34;
    const double cy = -h / 2;
    // First pass of the ring: a darker, wider stroke that the planet then covers in the middle, so
    // its upper half appears to pass behind.
    if (it.variant == 1) p.Stroke(Ellipse(0, cy, r * 1.45, r * 0.38), Darker(it.c[1], 0.35), 7);
    p.Shape(Circle(0, cy, r), it.c[0]);
    if (Bit(it, 0)) {
        p.Fill(Circle(-r * 0.35, cy - r * 0.2, r * 0.2), Darker(it.c[0], 0.15));
        p.Fill(Circle(r * 0.3, cy + r * 0.3, r * 0.15), Darker(it.c[0], 0.15));
    }
    if (it.variant == 1) {
        cairo_save(p.cr);
        // The clip keeps only what lies below the planet's centre. The second pass therefore
        // paints just the near half of the ring across the disc, 5 wide over the earlier 7, which
        // leaves a dark rim.
        cairo_rectangle(p.cr, -w, cy, w * 2, h);
        cairo_clip(p.cr);
        p.Stroke(Ellipse(0, cy, r * 1.45, r * 0.38), it.c[1], 5);
        cairo_restore(p.cr);
    }
}

void DrawUfo(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    // The beam is translucent and goes first, so the dome and the saucer cover its upper end.
    if (Bit(it, 1))
        p.Fill(Poly({{-w * 0.15, -h * 0.4}, {w * 0.15, -h * 0.4}, {w * 0.35, -2}, {-w * 0.35, -2}}),
               Hex(0xFFF6A8, 0.45));
    p.Shape(Ellipse(0, -h * 0.68, w * 0.22, h * 0.2), Hex(0xB8E8F5, 0.95));
    p.Shape(Ellipse(0, -h * 0.52, w * 0.5 - 2, h * 0.14), it.c[0]);
    // The detail changes the colour of all five lamps together, so it counts as one visible
    // change.
    for (int i = 0; i < 5; ++i)
        p.Shape(Circle(-w * 0.32 + i * w * 0.16, -h * 0.5, 4), Bit(it, 0) ? Hex(0xFFE08A) : Hex(0xFF7A59),
                kOutline);
}

void DrawGift(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.5, 4);
    const double lid = -h * 0.72;
    p.Shape(Rect(-w * 0.42, lid, w * 0.84, -lid - 1), it.c[0]);
    if (Bit(it, 0)) {
        // i % 2 picks the column and i / 2, a whole number division, picks the row. Dot 3 lands at
        // 0.25 w, 0.45 h below the lid line.
        for (int i = 0; i < 4; ++i)
            p.Fill(Circle(-w * 0.25 + (i % 2) * w * 0.5, lid + h * (0.2 + 0.25 * (i / 2)), w * 0.06),
                   Lighter(it.c[0], 0.5));
    }
    p.Shape(Rect(-w * 0.48, lid - h * 0.12, w * 0.96, h * 0.14), Darker(it.c[0], 0.05));
    // One strip from the top of the lid down to the foot of the box, painted after both so that it
    // crosses them without a break.
    p.Fill(Rect(-w * 0.07, lid - h * 0.12, w * 0.14, -lid + h * 0.12 - 1), it.c[1]);
    if (it.variant == 0) {
        p.Shape(Ellipse(-w * 0.15, lid - h * 0.2, w * 0.14, h * 0.09), it.c[1]);
        p.Shape(Ellipse(w * 0.15, lid - h * 0.2, w * 0.14, h * 0.09), it.c[1]);
    } else {
        p.Shape(Star(0, lid - h * 0.2, w * 0.16, w * 0.07, 6), it.c[1]);
    }
}

void DrawCake(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shape(Ellipse(0, -4, w * 0.5 - 2, 6), Hex(0xF5F5FA));
    p.Shape(RoundRect(-w * 0.42, -h * 0.42, w * 0.84, h * 0.38, 6), Hex(0xF2C79A));
    p.Shape(RoundRect(-w * 0.3, -h * 0.68, w * 0.6, h * 0.28, 6), Hex(0xF2C79A));
    const Color icing = it.c[0];
    // The lower edge alternates between 0.36 h and 0.30 h above the foot, which gives the icing
    // its drips. It starts above the top of the lower tier and so hides that edge.
    p.Shape(Poly({{-w * 0.44, -h * 0.44},
                  {w * 0.44, -h * 0.44},
                  {w * 0.44, -h * 0.36},
                  {w * 0.3, -h * 0.3},
                  {w * 0.15, -h * 0.36},
                  {0, -h * 0.3},
                  {-w * 0.15, -h * 0.36},
                  {-w * 0.3, -h * 0.3},
                  {-w * 0.44, -h * 0.36}}),
            icing);
    p.Shape(RoundRect(-w * 0.32, -h * 0.7, w * 0.64, h * 0.1, 4), icing);
    // The detail swaps three candles for a single cherry, so the top of the cake is never bare.
    if (Bit(it, 0)) {
        for (int i = -1; i <= 1; ++i) {
            p.Shape(Rect(i * w * 0.16 - 3, -h * 0.86, 6, h * 0.16), it.c[1], kOutline);
            p.Shape(Ellipse(i * w * 0.16, -h * 0.9, 4, 6), Hex(0xFFC83D), kOutline);
        }
    } else {
        p.Shape(Circle(0, -h * 0.76, w * 0.07), Hex(0xE8304A));
    }
}

void DrawBunting(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Stroke(
        [&](cairo_t* cr) {
            cairo_move_to(cr, -w / 2, -h + 2);
            cairo_curve_to(cr, -w / 4, -h * 0.55, w / 4, -h * 0.55, w / 2, -h + 2);
        },
        Hex(0x6B5A60), 2);
    // One flag per 48 units of width, so w = 240 gives five. Below 48 the count is 0 and the loop
    // that divides by it doesn't run.
    const int n = static_cast<int>(w / 48);
    for (int i = 0; i < n; ++i) {
        // The half step centres each flag in its share of the string: with five flags t is 0.1,
        // 0.3, 0.5, 0.7 and 0.9.
        const double t = (i + 0.5) / n;
        const double x = -w / 2 + w * t;
        // 4t(1 - t) is 0 at both ends and 1 in the middle. The drop of 0.34 h is close to the
        // lowest point of the curve above, so the flags hang from the string. If that curve
        // changes, this factor has to change with it.
        const double y = -h + 2 + (h * 0.34) * 4 * t * (1 - t);
        // The modulo repeats the item's four colours along the string.
        p.Shape(Poly({{x - 14, y}, {x + 14, y}, {x, y + h * 0.45}}), it.c[i % 4], kOutline);
    }
}

void DrawSlide(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.5, 5);
    p.Line(-w * 0.35, -2, -w * 0.35, -h * 0.75, Hex(0x8C93A8), 5);
    p.Line(-w * 0.15, -2, -w * 0.15, -h * 0.75, Hex(0x8C93A8), 5);
    // Four rungs, 0.15 h apart. The highest is at 0.6 h, below the platform at 0.8 h.
    for (int i = 1; i < 5; ++i) p.Line(-w * 0.35, -h * 0.15 * i, -w * 0.15, -h * 0.15 * i, Hex(0x8C93A8), 3);
    p.Shape(RoundRect(-w * 0.4, -h * 0.8, w * 0.3, 10, 4), it.c[1]);
    p.Shape(Poly({{-w * 0.12, -h * 0.8}, {-w * 0.05, -h * 0.8}, {w * 0.5 - 2, -6}, {w * 0.38, -6}}), it.c[0]);
    if (Bit(it, 0))
        p.Shape(Poly({{-w * 0.38, -h * 0.8}, {-w * 0.25, -h + 3}, {-w * 0.12, -h * 0.8}}), it.c[2]);
}

void DrawSwing(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Line(-w * 0.45, -2, -w * 0.32, -h + 6, it.c[1], 6);
    p.Line(w * 0.45, -2, w * 0.32, -h + 6, it.c[1], 6);
    p.Line(-w * 0.36, -h + 6, w * 0.36, -h + 6, it.c[1], 7);
    // Only the seat and the lower ends of the ropes move in variant 1. The upper ends stay on the
    // bar, so the swing looks as if it is in motion.
    const double sx = it.variant == 1 ? w * 0.06 : 0;
    p.Line(-w * 0.14, -h + 8, -w * 0.14 + sx, -h * 0.28, Hex(0x6B5A60), 1.5);
    p.Line(w * 0.14, -h + 8, w * 0.14 + sx, -h * 0.28, Hex(0x6B5A60), 1.5);
    p.Shape(RoundRect(-w * 0.18 + sx, -h * 0.3, w * 0.36, 9, 3), it.c[0]);
}

void DrawSeesaw(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.45, 4);
    p.Shape(Poly({{-w * 0.1, -2}, {0, -h * 0.5}, {w * 0.1, -2}}), it.c[1]);
    // About 14 degrees either way. With y growing downwards a positive angle turns clockwise, so
    // variant 0 has its right end down.
    const double tilt = it.variant == 0 ? 0.25 : -0.25;
    cairo_save(p.cr);
    // Moves the origin to the tip of the support before turning, so the plank pivots there. The
    // handles are drawn inside the same transform and tilt with it.
    cairo_translate(p.cr, 0, -h * 0.5);
    cairo_rotate(p.cr, tilt);
    p.Shape(RoundRect(-w * 0.48, -8, w * 0.96, 10, 4), it.c[0]);
    p.Line(-w * 0.4, -8, -w * 0.4, -22, Hex(0x6B5A60), 3);
    p.Line(w * 0.4, -8, w * 0.4, -22, Hex(0x6B5A60), 3);
    cairo_restore(p.cr);
}

void DrawBall(Painter& p, const Item& it) {
    const double w = it.w, h = it.h, r = std::min(w, h) / 2 - 2;
    p.Shadow(0, -2, r, 4);
    // Its centre lies r + 2 above the ground line, so the ball rests 2 units above it. The path is
    // kept to clip the pattern as well.
    Path ball = Circle(0, -r - 2, r);
    p.Shape(ball, it.c[0]);
    cairo_save(p.cr);
    cairo_new_path(p.cr);
    ball(p.cr);
    cairo_clip(p.cr);
    // The band is 0.7 r high and runs through the centre of the ball. It is as wide as the ball,
    // and the clip rounds off its ends.
    if (it.variant == 0)
        p.Fill(Rect(-r, -r * 1.35 - 2, r * 2, r * 0.7), it.c[1]);
    else
        p.Fill(Star(0, -r - 2, r * 0.6, r * 0.28, 5), it.c[1]);
    cairo_restore(p.cr);
    if (Bit(it, 0)) p.Fill(Circle(-r * 0.4, -r * 1.4, r * 0.18), WithAlpha(kWhite, 0.8));
}

void DrawLollipop(Painter& p, const Item& it) {
    const double w = it.w, h = it.h, r = w * 0.42;
    // The stick ends 2 units inside the lower edge of the disc, which is painted over it.
    p.Line(0, -2, 0, -h + r * 2, Hex(0xF5F0E8), 4);
    p.Shape(Circle(0, -h + r + 2, r), it.c[0]);
    // The spiral is built straight on the context, so any path left there has to be dropped first.
    cairo_new_path(p.cr);
    // Two full turns in steps of 0.2 radians, while the radius grows evenly from 0 to 0.85 of the
    // disc, so the line stays inside the edge.
    for (double t = 0; t < 4 * M_PI; t += 0.2) {
        const double rr = r * 0.85 * t / (4 * M_PI);
        const double x = rr * std::cos(t), y = -h + r + 2 + rr * std::sin(t);
        // The first point only sets the start; the later ones each add a short segment.
        if (t == 0)
            cairo_move_to(p.cr, x, y);
        else
            cairo_line_to(p.cr, x, y);
    }
    cairo_set_line_width(p.cr, 4);
    SetColor(p.cr, Bit(it, 0) ? it.c[1] : kWhite);
    cairo_stroke(p.cr);
}

void DrawIceCream(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shape(Poly({{-w * 0.3, -h * 0.55}, {0, -2}, {w * 0.3, -h * 0.55}}), Hex(0xE8B06A));
    p.Line(-w * 0.15, -h * 0.5, w * 0.08, -h * 0.2, Darker(Hex(0xE8B06A), 0.2), 1.5);
    p.Line(w * 0.15, -h * 0.5, -w * 0.08, -h * 0.2, Darker(Hex(0xE8B06A), 0.2), 1.5);
    const int scoops = it.variant == 0 ? 1 : 2;
    // Scoops are stacked from the bottom up, each 0.2 h higher than the last and overlapping it.
    // The lower one also covers the rim of the cone.
    for (int i = 0; i < scoops; ++i)
        p.Shape(Circle(0, -h * 0.62 - i * h * 0.2, w * 0.34), i == 0 ? it.c[0] : it.c[1]);
    // Placed relative to the topmost scoop, so it moves up when the variant adds one. For h = 100
    // that scoop is centred at -62 or at -82.
    if (Bit(it, 0)) p.Shape(Circle(0, -h * 0.62 - (scoops - 1) * h * 0.2 - w * 0.34, w * 0.1), Hex(0xE8304A));
}

void DrawSparkle(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    // The glow is painted first, so it only shows around the star.
    p.Glow(0, -h / 2, w / 2, it.c[0], 0.3);
    p.Shape(Star(0, -h / 2, w * 0.45, w * 0.2, it.variant == 0 ? 5 : 4), it.c[0]);
}

void DrawCrater(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shape(Ellipse(0, -h / 2, w / 2 - 2, h / 2 - 2), Darker(it.c[0], 0.12), kOutline);
    // The inner ellipse is smaller and sits slightly to the right and lower, which leaves a
    // thicker rim at the upper left and gives the hollow some depth.
    p.Fill(Ellipse(w * 0.05, -h * 0.45, w * 0.35, h * 0.3), Darker(it.c[0], 0.22));
}

void DrawPartyTable(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shape(Rect(-w * 0.4, -h * 0.6, 8, h * 0.6), Hex(0x8C5A34));
    p.Shape(Rect(w * 0.4 - 8, -h * 0.6, 8, h * 0.6), Hex(0x8C5A34));
    // The cloth hangs to 0.55 h, just below the tops of the legs at 0.6 h, so it hides where they
    // end.
    p.Shape(
        Poly({{-w * 0.5 + 2, -h + 3}, {w * 0.5 - 2, -h + 3}, {w * 0.48, -h * 0.55}, {-w * 0.48, -h * 0.55}}),
        it.c[0]);
    for (int i = 0; i < 6; ++i) p.Fill(Circle(-w * 0.4 + i * w * 0.16, -h * 0.62, 5), Lighter(it.c[0], 0.5));
}

}  // namespace

// Each details mask must cover the bits its drawing function tests: 15 for the blob's hat, scarf,
// glasses and balloon, 3 for kinds with two details, 1 for kinds with one. Several functions test
// only for one variant and treat the rest alike, so raising a count here without a new branch
// would add a variant that looks the same as an existing one.
void RegisterCartoonKinds() {
    AddKind({.name = "blob", .draw = DrawBlob, .details = 15, .variants = 3, .group = "character"});
    AddKind({.name = "robot", .draw = DrawRobot, .details = 3, .variants = 2, .group = "character"});
    AddKind({.name = "monster", .draw = DrawMonster, .details = 3, .variants = 2, .group = "character"});
    AddKind({.name = "alien", .draw = DrawAlien, .details = 3, .variants = 2, .group = "character"});
    AddKind({.name = "rocket", .draw = DrawRocket, .details = 1, .variants = 2});
    AddKind({.name = "planet", .draw = DrawPlanet, .details = 1, .variants = 2});
    AddKind({.name = "ufo", .draw = DrawUfo, .details = 3});
    AddKind({.name = "gift", .draw = DrawGift, .details = 1, .variants = 2, .group = "party"});
    AddKind({.name = "cake", .draw = DrawCake, .details = 1, .group = "party"});
    AddKind({.name = "bunting", .draw = DrawBunting, .recolor = false, .removable = false, .resize = false});
    AddKind({.name = "slide", .draw = DrawSlide, .details = 1, .removable = false, .resize = false});
    AddKind({.name = "swing", .draw = DrawSwing, .variants = 2, .removable = false, .resize = false});
    AddKind({.name = "seesaw", .draw = DrawSeesaw, .variants = 2, .removable = false});
    AddKind({.name = "ball", .draw = DrawBall, .details = 1, .variants = 2, .group = "toy"});
    AddKind({.name = "lollipop", .draw = DrawLollipop, .details = 1, .group = "sweet"});
    AddKind({.name = "icecream", .draw = DrawIceCream, .details = 1, .variants = 2, .group = "sweet"});
    AddKind({.name = "sparkle", .draw = DrawSparkle, .variants = 2, .recolor = false});
    AddKind({.name = "crater", .draw = DrawCrater, .recolor = false});
    AddKind({.name = "partytable", .draw = DrawPartyTable, .removable = false, .resize = false});
}

}  // namespace ts::stagegen
