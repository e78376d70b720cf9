// Town objects: house fronts, towers, skyscrapers, shops, cars, buses and street furniture.
#include <cmath>

#include "Objects.h"

namespace ts::stagegen {

namespace {

// Draws the town objects as layered vector shapes and registers each drawing function under a kind
// name. The functions share one local frame: x is centred on 0, y is 0 at the foot and falls to
// about -h at the top, so "higher" means more negative. Later shapes cover earlier ones, which is
// how joints between walls, roofs and wheels are hidden. An item's colours, variant, detail bits,
// seed and night flag decide its look, and no state is kept between calls. The registration at the
// end has to agree with the bits and variants that the functions read.
Color Glass(const Item& it, bool lit) {
    if (lit) return Hex(0xFFE08A);
    return it.night ? Hex(0x3B4677) : Hex(0xBFE3F5);
}

// (x, y) is the top left corner for both shapes; the round form is the ellipse that fits the same
// box. The bars stop 2 or 3 units short of the edge and are painted after the pane, so they lie on
// the glass without crossing its outline.
void Window(Painter& p, double x, double y, double w, double h, const Color& glass, const Color& frame,
            bool round) {
    if (round) {
        p.Shape(Ellipse(x + w / 2, y + h / 2, w / 2, h / 2), glass, kOutline | kHighlight);
        p.Line(x + w / 2, y + 3, x + w / 2, y + h - 3, frame, 1.5);
    } else {
        p.Shape(Rect(x, y, w, h), glass, kOutline | kHighlight);
        p.Line(x + w / 2, y + 2, x + w / 2, y + h - 2, frame, 1.5);
        p.Line(x + 2, y + h / 2, x + w - 2, y + h / 2, frame, 1.5);
    }
}

// A narrow town house: wall c0, roof c1, door c2; details: lit windows, chimney, flower box.
void DrawHouseFront(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    // The roof zone takes the top 26 percent. For h = 200 it is 52 high and the wall starts at
    // -148.
    const double roofH = h * 0.26, wallTop = -h + roofH;
    // Painted before the roof, which then covers the chimney's lower end.
    if (Bit(it, 1)) p.Shape(Rect(w * 0.18, -h + 4, w * 0.14, roofH), Hex(0xB86B4B));
    p.Shape(Rect(-w * 0.44, wallTop, w * 0.88, -wallTop - 1), it.c[0]);
    if (it.variant == 0) {
        p.Shape(Poly({{-w * 0.5 + 2, wallTop + 4}, {0, -h + 3}, {w * 0.5 - 2, wallTop + 4}}), it.c[1]);
    } else if (it.variant == 1) {
        p.Shape(Poly({{-w * 0.5 + 2, wallTop + 4},
                      {-w * 0.38, -h + 8},
                      {w * 0.38, -h + 8},
                      {w * 0.5 - 2, wallTop + 4}}),
                it.c[1]);
    } else {
        p.Shape(RoundRect(-w * 0.48, wallTop - 8, w * 0.96, 14, 4), it.c[1]);
        // The blocks reach from 22 to 6 above the wall's top, while the board below them starts at
        // 8 above it, so the two overlap by 2 and no gap shows.
        for (int i = 0; i < 4; ++i)
            p.Shape(Rect(-w * 0.4 + i * w * 0.24, wallTop - 22, w * 0.12, 16), it.c[1], kOutline);
    }
    const bool lit = Bit(it, 0);
    // One row of windows for each 52 units that remain after 40 are taken off the wall height. For
    // h = 200 that is 108 / 52, so two rows; a low house still gets one.
    const int floors = std::max(1, static_cast<int>((h * 0.74 - 40) / 52));
    // The cap of 34 keeps a window shorter than the 52 units between rows, however tall the house
    // is.
    const double ww = w * 0.22, wh = std::min(34.0, h * 0.14);
    for (int f = 0; f < floors; ++f) {
        const double y = wallTop + 14 + f * 52;
        for (int s = -1; s <= 1; s += 2) {
            Window(p, s * w * 0.2 - ww / 2, y, ww, wh, Glass(it, lit && (f + s) % 2 == 0), kWhite,
                   it.variant == 1);
            // Rows are counted from the top down, so the last one is nearest the ground and is the
            // only one with flower boxes.
            if (Bit(it, 2) && f == floors - 1)
                p.Shape(RoundRect(s * w * 0.2 - ww / 2 - 3, y + wh, ww + 6, 9, 3), Hex(0xE8503A), kOutline);
        }
    }
    p.Shape(RoundRect(-w * 0.12, -h * 0.2, w * 0.24, h * 0.2, w * 0.08), it.c[2]);
    p.Fill(Circle(w * 0.07, -h * 0.1, 2.5), Hex(0xFFD54A));
    p.Shape(Rect(-w * 0.16, -5, w * 0.32, 5), Hex(0xA9A4B5), kOutline);
}

void DrawTower(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    // Leaves the upper 22 percent for the roof and the mast.
    const double top = -h * 0.78;
    p.Shape(Rect(-w * 0.32, top, w * 0.64, -top - 1), it.c[0]);
    for (int i = 0; i < 3; ++i)
        p.Shape(RoundRect(-w * 0.08, top + h * 0.3 + i * h * 0.15, w * 0.16, h * 0.09, w * 0.08),
                Glass(it, Bit(it, 1)));
    // The roof's base lies 4 units below the top of the wall, so the joint is covered.
    p.Shape(Poly({{-w * 0.4, top + 4}, {0, -h + 16}, {w * 0.4, top + 4}}), it.c[1]);
    p.Line(0, -h + 16, 0, -h + 2, Hex(0x6B5A60), 2.5);
    if (Bit(it, 0)) p.Shape(Poly({{1, -h + 2}, {w * 0.2, -h + 7}, {1, -h + 12}}), it.c[2]);
    const double cy = top + h * 0.14, r = w * 0.2;
    p.Shape(Circle(0, cy, r), Hex(0xFFFDF5));
    // Twelve marks, one every 30 degrees, at 0.8 of the dial's radius.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        p.Fill(Circle(r * 0.8 * std::cos(a), cy + r * 0.8 * std::sin(a), 1.5), kInk);
    }
    // An angle in radians that differs with the variant: 0.4, 1.7, 3.0 and 4.3 for variants 0 to
    // 3. Changing the variant therefore changes only the time shown.
    const double hour = it.variant * 1.3 + 0.4;
    // In cairo angle 0 points right and y grows downwards, so taking off a quarter turn makes an
    // hour angle of 0 point up.
    p.Line(0, cy, r * 0.45 * std::cos(hour - M_PI / 2), cy + r * 0.45 * std::sin(hour - M_PI / 2), kInk, 2.5);
    p.Line(0, cy, r * 0.7 * std::cos(hour * 5), cy + r * 0.7 * std::sin(hour * 5), kInk, 2);
}

void DrawSkyscraper(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    // The mast needs headroom, so switching it on lowers the whole body by 22 units instead of
    // letting the mast pass the top of the box.
    const double top = -h + (Bit(it, 1) ? 26 : 4);
    if (Bit(it, 1)) {
        p.Line(0, top, 0, -h + 4, Hex(0x6B5A60), 3);
        p.Shape(Circle(0, -h + 5, 3.5), Hex(0xFF5C5C), kOutline);
    }
    // The cap's base reaches 2 units below the top of the wall, and the wall painted next covers
    // that strip.
    if (it.variant == 1)
        p.Shape(Poly({{-w * 0.35, top + 14}, {0, top}, {w * 0.35, top + 14}}), Darker(it.c[0], 0.15));
    p.Shape(Rect(-w * 0.44, top + 12, w * 0.88, -top - 13), it.c[0]);
    // Seeding from the item gives the same windows each time it is drawn. Without that, two
    // pictures of an unchanged building could differ.
    Rng rng(it.seed);
    // About one column per 26 units of width and never fewer than two, so w = 100 gives three.
    // They share 76 percent of the width.
    const int cols = std::max(2, static_cast<int>(w / 26));
    const double cw = w * 0.76 / cols;
    // Lit windows form one block so lighting them reads as one change.
    const int litRow = rng.Int(1, 3), litCol = rng.Int(0, std::max(0, cols - 2));
    // litRow and litCol are drawn even if the lit detail is off, so switching it leaves the later
    // random results where they were.
    int row = 0;
    for (double y = top + 26; y < -24; y += 28, ++row) {
        for (int c = 0; c < cols; ++c) {
            const bool block =
                Bit(it, 0) && row >= litRow && row < litRow + 3 && c >= litCol && c < litCol + 2;
            // The red channel of c[3] serves as a switch here, not as paint. When it is on, Chance
            // is asked for each window whether or not it lies in the lit block, so the block
            // doesn't disturb the pattern around it.
            const bool night = it.c[3].r > 0.5 && rng.Chance(0.4);
            const Color dark =
                it.night ? Mix(Hex(0x3B4677), it.c[0], 0.2) : Mix(Hex(0xBFE3F5), it.c[0], 0.25);
            const Color g = block || night ? Hex(0xFFE08A) : dark;
            p.Fill(Rect(-w * 0.38 + c * cw + 2, y, cw - 5, 16), g);
        }
    }
    // Painted after the windows, so it covers the ones that reach down into the doorway.
    p.Shape(Rect(-w * 0.14, -22, w * 0.28, 21), Darker(it.c[0], 0.35));
}

void DrawShop(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const double top = -h + h * 0.18;
    p.Shape(Rect(-w * 0.46, top, w * 0.92, -top - 1), it.c[0]);
    p.Shape(RoundRect(-w * 0.3, -h + 3, w * 0.6, h * 0.16, 6), Hex(0xFFFDF5));
    // The sign's symbol, at both ends of the board: cup, bread, flower or fish.
    const double sy = -h + 3 + h * 0.08;
    for (int side = -1; side <= 1; side += 2) {
        // Each symbol is drawn around the origin at 1.2 times its size. Without the save and
        // restore, the second one would inherit the move and scaling of the first.
        cairo_save(p.cr);
        cairo_translate(p.cr, side * w * 0.16, sy);
        cairo_scale(p.cr, 1.2, 1.2);
        switch (it.variant) {
            case 0:
                p.Shape(RoundRect(-9, -8, 18, 16, 4), it.c[2], kOutline);
                p.Stroke(Circle(11, 0, 5), OutlineOf(it.c[2]), 3);
                break;
            case 1:
                p.Shape(Ellipse(0, 0, 18, 9), Hex(0xE0A458), kOutline);
                break;
            case 2:
                p.Shape(Star(0, 0, 11, 6, 5), it.c[2], kOutline);
                break;
            default:
                p.Shape(Ellipse(-2, 0, 14, 8), it.c[2], kOutline);
                p.Shape(Poly({{10, 0}, {18, -7}, {18, 7}}), it.c[2], kOutline);
                break;
        }
        cairo_restore(p.cr);
    }
    const double ay = top + 8, ah = h * 0.14;
    // Kept as a path because it is used twice: once to paint the cloth and once to clip the
    // stripes to its slanted sides.
    Path awning = Poly({{-w * 0.5 + 2, ay + ah}, {-w * 0.42, ay}, {w * 0.42, ay}, {w * 0.5 - 2, ay + ah}});
    p.Shape(awning, Bit(it, 0) ? kWhite : it.c[1]);
    cairo_save(p.cr);
    // Clears whatever path is current, so that the clip consists of the awning alone.
    cairo_new_path(p.cr);
    awning(p.cr);
    cairo_clip(p.cr);
    // Stripes are w / 12 wide and repeat every w / 6. For w = 120 they are 10 wide and start at
    // -60 with detail 0 set, or at -50 without it, so the detail changes both their place and
    // their colours.
    for (int i = 0; i < 6; ++i)
        p.Fill(Rect(-w * 0.5 + i * w / 6 + (Bit(it, 0) ? 0 : w / 12), ay, w / 12, ah),
               Bit(it, 0) ? it.c[1] : Lighter(it.c[1], 0.4));
    cairo_restore(p.cr);
    for (int i = 0; i < 6; ++i)
        p.Shape(Circle(-w * 0.5 + 2 + (w - 4) * (i + 0.5) / 6, ay + ah, w / 24), it.c[1], kOutline);
    const double winY = ay + ah + 14;
    // Uses the same c[3] switch as the skyscraper windows, so lighting the shop needs no detail
    // bit.
    p.Shape(Rect(-w * 0.4, winY, w * 0.42, -winY - 14), Glass(it, it.c[3].r > 0.5));
    p.Shape(Rect(w * 0.1, winY, w * 0.28, -winY - 1), it.c[2]);
    p.Fill(Circle(w * 0.15, -h * 0.2, 2.5), Hex(0xFFD54A));
    if (Bit(it, 1)) {
        p.Shape(Poly({{-w * 0.48, -2}, {-w * 0.46, -26}, {-w * 0.3, -26}, {-w * 0.28, -2}}), Hex(0xC9744B));
        p.Shape(Circle(-w * 0.38, -38, 16), Hex(0x5DB85A));
    }
}

void DrawCar(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const double by = -h * 0.25;
    p.Shadow(0, -3, w * 0.5, 5);
    const Color body = it.c[0];
    // The cabin goes first and reaches below the body's upper edge, so the body painted later
    // closes the joint. Variants 0 and 2 share the same side windows.
    if (it.variant == 0) {
        p.Shape(Smooth({{-w * 0.3, -h * 0.5}, {-w * 0.15, -h + 4}, {w * 0.18, -h + 4}, {w * 0.34, -h * 0.5}}),
                body);
    } else if (it.variant == 1) {
        p.Shape(RoundRect(-w * 0.4, -h + 4, w * 0.62, h * 0.55, 10), body);
    } else {
        p.Shape(Poly({{-w * 0.28, -h * 0.52}, {-w * 0.18, -h + 4}, {w * 0.2, -h + 4}, {w * 0.36, -h * 0.52}}),
                body);
    }
    const Color glass = Glass(it, false);
    if (it.variant == 1) {
        p.Shape(RoundRect(-w * 0.34, -h + 12, w * 0.22, h * 0.24, 5), glass, kOutline);
        p.Shape(RoundRect(-w * 0.08, -h + 12, w * 0.24, h * 0.24, 5), glass, kOutline);
    } else {
        p.Shape(
            Poly({{-w * 0.2, -h * 0.55}, {-w * 0.12, -h + 12}, {-w * 0.01, -h + 12}, {-w * 0.01, -h * 0.55}}),
            glass, kOutline);
        p.Shape(
            Poly({{w * 0.03, -h * 0.55}, {w * 0.03, -h + 12}, {w * 0.15, -h + 12}, {w * 0.25, -h * 0.55}}),
            glass, kOutline);
    }
    p.Shape(RoundRect(-w * 0.5 + 2, -h * 0.58, w - 4, h * 0.4, 10), body);
    if (Bit(it, 0)) p.Fill(Rect(-w * 0.46, -h * 0.42, w * 0.92, h * 0.07), it.c[1]);
    if (Bit(it, 1)) p.Shape(RoundRect(-w * 0.2, -h - 1, w * 0.36, 7, 3), Hex(0x6B5A60));
    // The pale lamp on the right and the red one on the left make the car face right.
    p.Shape(Ellipse(w * 0.45, -h * 0.46, 6, 5), Hex(0xFFF1A0), kOutline);
    p.Shape(Rect(-w * 0.5 + 3, -h * 0.48, 6, 8), Hex(0xFF5C5C), kOutline);
    for (int s = -1; s <= 1; s += 2) {
        p.Shape(Circle(s * w * 0.28, by, h * 0.2), Hex(0x3A3550));
        p.Fill(Circle(s * w * 0.28, by, h * 0.09), Hex(0xD6D9E0));
    }
}

void DrawBus(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -3, w * 0.5, 5);
    p.Shape(RoundRect(-w * 0.5 + 2, -h + 3, w - 4, h * 0.78, 12), it.c[0]);
    const int n = 4;
    // The fourth window ends at 0.30 w, which leaves a gap before the door at 0.34 w.
    for (int i = 0; i < n; ++i)
        p.Shape(RoundRect(-w * 0.42 + i * w * 0.19, -h + 12, w * 0.15, h * 0.28, 4), Glass(it, false),
                kOutline);
    p.Shape(RoundRect(w * 0.34, -h + 12, w * 0.12, h * 0.5, 4), Glass(it, false), kOutline);
    if (Bit(it, 0)) p.Fill(Rect(-w * 0.47, -h * 0.5, w * 0.94, h * 0.08), it.c[1]);
    p.Shape(Ellipse(w * 0.47, -h * 0.32, 5, 5), Hex(0xFFF1A0), kOutline);
    for (int s = -1; s <= 1; s += 2) {
        p.Shape(Circle(s * w * 0.3, -h * 0.2, h * 0.17), Hex(0x3A3550));
        p.Fill(Circle(s * w * 0.3, -h * 0.2, h * 0.07), Hex(0xD6D9E0));
    }
}

void DrawTrafficLight(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shape(Rect(-3, -h * 0.6, 6, h * 0.6), Hex(0x6B6478));
    p.Shape(RoundRect(-w * 0.4, -h + 3, w * 0.8, h * 0.42, 6), Hex(0x3A3550));
    const Color on[3] = {Hex(0xFF5C5C), Hex(0xFFC83D), Hex(0x5DD37A)};
    for (int i = 0; i < 3; ++i) {
        // The variant is the index of the burning lamp. With the three registered variants,
        // exactly one is lit and the other two show a darkened form of their own colour.
        const bool lit = it.variant == i;
        p.Shape(Circle(0, -h + 14 + i * h * 0.13, w * 0.22), lit ? on[i] : Darker(on[i], 0.6), kOutline);
    }
}

void DrawHydrant(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.4, 4);
    // Cap, band and foot all take their colour from c[0], so one colour change alters the whole
    // hydrant together.
    p.Shape(RoundRect(-w * 0.3, -h * 0.75, w * 0.6, h * 0.75, 6), it.c[0]);
    p.Shape(Ellipse(0, -h * 0.78, w * 0.36, h * 0.14), it.c[0]);
    p.Shape(RoundRect(-w * 0.48, -h * 0.55, w * 0.96, h * 0.14, 4), Darker(it.c[0], 0.1));
    p.Shape(Rect(-w * 0.4, -h * 0.1, w * 0.8, h * 0.1), Darker(it.c[0], 0.2));
}

void DrawMailbox(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shape(Rect(-4, -h * 0.5, 8, h * 0.5), Hex(0x8C5A34));
    p.Shape(RoundRect(-w * 0.45, -h + 3, w * 0.9, h * 0.48, w * 0.2), it.c[0]);
    if (Bit(it, 0)) {
        p.Line(w * 0.3, -h * 0.6, w * 0.3, -h + 3, Hex(0x6B5A60), 2);
        p.Shape(Rect(w * 0.3, -h + 3, w * 0.2, h * 0.12), Hex(0xFF5C5C), kOutline);
    }
    p.Fill(Rect(-w * 0.3, -h * 0.8, w * 0.4, 4), Darker(it.c[0], 0.35));
}

void DrawBridge(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const int arches = 3;
    // One closed outline: along the top, down the right side, then back along the foot with the
    // arches cut out of it.
    Path deck = [w, h, arches](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -w / 2, -h);
        cairo_line_to(cr, w / 2, -h);
        cairo_line_to(cr, w / 2, 0);
        // Goes from right to left because the outline returns that way; the opposite order would
        // make it cross itself.
        for (int i = arches - 1; i >= 0; --i) {
            // An arch fills the middle 76 percent of its third. For w = 300 the centre one runs
            // from -38 to 38. The control points at 0.75 h lift the crown to about 0.56 h.
            const double x0 = -w / 2 + w * (i + 0.12) / arches, x1 = -w / 2 + w * (i + 0.88) / arches;
            cairo_line_to(cr, x1, 0);
            cairo_curve_to(cr, x1, -h * 0.75, x0, -h * 0.75, x0, 0);
        }
        cairo_line_to(cr, -w / 2, 0);
        cairo_close_path(cr);
    };
    p.Shape(deck, it.c[0], kShade | kOutline);
    // Ten posts have nine gaps between them, so dividing by 9 puts the first and last post 8 units
    // in from the ends.
    for (int i = 0; i < 10; ++i)
        p.Shape(Rect(-w / 2 + 8 + i * (w - 16) / 9 - 3, -h - 18, 6, 18), it.c[0], kOutline);
    p.Shape(Rect(-w / 2, -h - 20, w, 6), it.c[0], kOutline);
}

}  // namespace

// The details value is a mask of the bits a drawing function tests: 7 stands for bits 0 to 2 of
// the house front, 3 for bits 0 and 1 of the tower. A new Bit test or variant branch has to be
// entered here as well. Fields that are left out keep their defaults.
void RegisterBuildingKinds() {
    AddKind({.name = "housefront",
             .draw = DrawHouseFront,
             .details = 7,
             .variants = 3,
             .removable = false,
             .resize = false});
    AddKind({.name = "tower",
             .draw = DrawTower,
             .details = 3,
             .variants = 4,
             .removable = false,
             .resize = false});
    AddKind({.name = "skyscraper",
             .draw = DrawSkyscraper,
             .details = 3,
             .variants = 2,
             .removable = false,
             .resize = false});
    AddKind(
        {.name = "shop", .draw = DrawShop, .details = 3, .variants = 4, .removable = false, .resize = false});
    AddKind(
        {.name = "car", .draw = DrawCar, .details = 3, .variants = 3, .mirror = true, .group = "vehicle"});
    AddKind({.name = "bus", .draw = DrawBus, .details = 1, .mirror = true});
    // Its lamps, box and pole have fixed colours and the item's own are not read, which is why
    // recolouring is off.
    AddKind({.name = "trafficlight", .draw = DrawTrafficLight, .variants = 3, .recolor = false});
    AddKind({.name = "hydrant", .draw = DrawHydrant, .group = "street"});
    AddKind({.name = "mailbox", .draw = DrawMailbox, .details = 1, .mirror = true, .group = "street"});
    AddKind({.name = "bridge", .draw = DrawBridge, .recolor = false, .removable = false, .resize = false});
}

}  // namespace ts::stagegen
