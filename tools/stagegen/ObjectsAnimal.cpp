// Animals and their habitat props: pets and wild animals sitting, birds, water and sea creatures.
#include <cmath>

#include "Objects.h"

namespace ts::stagegen {

namespace {

// Picks the branches taken in SittingMammal, and with them what the detail bits mean. Bit 0 gives
// the cat stripes, the dog an eye patch, the fox and bear a scarf and the rabbit a carrot. Bit 1
// adds neckwear to all five. Bit 2 gives the cat sleepy eyes and the dog a tongue, and the other
// three ignore it. Variant 1 raises one dog ear or folds one rabbit ear. A new value needs its own
// choice in each of these chains.
enum class Ears { Cat, Dog, Fox, Bear, Rabbit };

// A sitting animal seen from the front, tail to one side (so a mirrored copy differs).
void SittingMammal(Painter& p, const Item& it, Ears ears) {
    // The origin is the middle of the item's base and y grows downward, so the figure occupies y
    // from -h up to 0. Later calls paint over earlier ones, so the order of the parts below
    // decides what hides what.
    const double w = it.w, h = it.h;
    const Color fur = it.c[0];
    const Color belly = Lighter(fur, 0.55);
    const Color dark = Darker(fur, 0.3);
    // The smaller of the two limits wins, so a narrow item gets a head that fits its width. With w
    // = 100 and h = 120 the limits are 30 and 28.8, so r is 28.8.
    const double r = std::min(w * 0.3, h * 0.24);
    // The last term reserves room for ears above the head. At w = 100, h = 120 the cat's head
    // centre is -120 + 28.8 + 14.4 = -76.8 and its ear tips reach about -117, just inside the top.
    // The rabbit's long ears need more, so its head sits lower, at -55.2.
    const double hy = -h + r + (ears == Ears::Rabbit ? h * 0.3 : h * 0.12);
    p.Shadow(0, -2, w * 0.42, 5);
    // Tail behind the body.
    if (ears == Ears::Rabbit) {
        p.Shape(Circle(w * 0.3, -h * 0.14, w * 0.1), kWhite);
    } else if (ears == Ears::Fox) {
        p.Shape(
            Smooth(
                {{w * 0.1, -h * 0.08}, {w * 0.5 - 3, -h * 0.2}, {w * 0.44, -h * 0.5}, {w * 0.25, -h * 0.25}}),
            fur);
        p.Shape(Ellipse(w * 0.44, -h * 0.45, w * 0.06, h * 0.06), kWhite, kOutline);
    } else if (ears != Ears::Bear) {
        // Reached by the cat and the dog; the bear matches no branch and gets no tail. The width
        // has a floor of 5, which takes over once w drops below 62.5, so small animals keep a
        // visible tail.
        p.Curve(w * 0.2, -h * 0.1, w * 0.55, -h * 0.15, w * 0.4, -h * 0.5, fur, std::max(5.0, w * 0.08));
    }
    // Body and belly.
    const double by = -h * 0.27, brx = w * 0.33, bry = std::min(h * 0.27, -hy - r * 0.5);
    // The centre is 0.27h above the ground and the half height is at most 0.27h, so the lower edge
    // cannot fall below y = 0.
    p.Shape(Ellipse(0, by, brx, bry), fur);
    p.Fill(Ellipse(0, by + bry * 0.15, brx * 0.55, bry * 0.7), belly);
    // First half of the cat's stripes. The forehead marks share this bit but have to wait until
    // the head has been painted, or the head would cover them.
    if (Bit(it, 0) && ears == Ears::Cat) {
        for (int i = -1; i <= 1; ++i)
            p.Line(i * brx * 0.55, by - bry * 0.6, i * brx * 0.7, by - bry * 0.1, dark, 3);
    }
    // Feet.
    p.Shape(Ellipse(-brx * 0.45, -5, brx * 0.3, 6), belly, kOutline);
    p.Shape(Ellipse(brx * 0.45, -5, brx * 0.3, 6), belly, kOutline);
    // Ears.
    if (ears == Ears::Cat || ears == Ears::Fox) {
        // Ear height above the point 0.6r over the head centre: a full r for the fox, 0.8r for the
        // cat. The inner ear scales with the same value, so both triangles change together.
        const double eh = ears == Ears::Fox ? r * 1.0 : r * 0.8;
        // s is the side, -1 for left and 1 for right. Multiplying x offsets by it mirrors one set
        // of points, so an edit here changes both ears.
        for (int s = -1; s <= 1; s += 2) {
            p.Shape(Poly({{s * r * 0.95, hy - r * 0.2},
                          {s * r * 0.75, hy - r * 0.6 - eh},
                          {s * r * 0.2, hy - r * 0.85}}),
                    fur);
            // The inner triangle is painted after the outer one and before the head, whose circle
            // then covers the bases of both.
            p.Fill(Poly({{s * r * 0.78, hy - r * 0.45},
                         {s * r * 0.72, hy - r * 0.45 - eh * 0.7},
                         {s * r * 0.4, hy - r * 0.8}}),
                   ears == Ears::Fox ? dark : Hex(0xFFB3C1));
        }
    } else if (ears == Ears::Bear) {
        for (int s = -1; s <= 1; s += 2) {
            p.Shape(Circle(s * r * 0.78, hy - r * 0.78, r * 0.35), fur);
            p.Fill(Circle(s * r * 0.78, hy - r * 0.78, r * 0.17), belly);
        }
    } else if (ears == Ears::Rabbit) {
        for (int s = -1; s <= 1; s += 2) {
            // Variant 1 folds the right ear alone, which makes the rabbit lopsided. The folded
            // ellipse can use plain r for its x offset because s is known to be 1 there.
            const bool folded = s == 1 && it.variant == 1;
            if (folded) {
                p.Shape(Ellipse(r * 0.85, hy - r * 0.9, r * 0.6, r * 0.22), fur);
            } else {
                p.Shape(Ellipse(s * r * 0.4, hy - r * 1.55, r * 0.26, r * 0.85), fur);
                p.Fill(Ellipse(s * r * 0.4, hy - r * 1.5, r * 0.12, r * 0.6), Hex(0xFFB3C1));
            }
        }
    }
    // Head.
    p.Shape(Circle(0, hy, r), fur);
    // Unlike the other ears, the dog's are painted after the head, because the hanging ones fall
    // across its sides and would otherwise be partly hidden.
    if (ears == Ears::Dog) {
        for (int s = -1; s <= 1; s += 2) {
            // Variant 1 raises the right ear while the left one still hangs. The raised ellipse
            // needs no s, since this is true just for s = 1.
            const bool up = s == 1 && it.variant == 1;
            if (up)
                p.Shape(Ellipse(r * 0.75, hy - r * 0.95, r * 0.25, r * 0.45), dark);
            else
                p.Shape(Smooth({{s * r * 0.6, hy - r * 0.8},
                                {s * r * 1.3, hy - r * 0.2},
                                {s * r * 1.05, hy + r * 0.5},
                                {s * r * 0.75, hy - r * 0.1}}),
                        dark);
        }
        // The patch surrounds the left eye's position, so it has to come before the eyes are
        // drawn.
        if (Bit(it, 0)) p.Fill(Ellipse(-r * 0.42, hy - r * 0.15, r * 0.32, r * 0.3), dark);
    }
    // The pale lower face is a four-point shape whose upper edge dips to the middle. It goes on
    // before the eyes, nose and mouth so that they stay on top.
    if (ears == Ears::Fox) {
        p.Fill(Poly({{-r * 0.85, hy + r * 0.05},
                     {0, hy + r * 0.9},
                     {r * 0.85, hy + r * 0.05},
                     {0, hy + r * 0.25}}),
               belly);
    }
    if (Bit(it, 0) && ears == Ears::Cat) {
        p.Line(0, hy - r * 0.95, 0, hy - r * 0.6, dark, 3);
        p.Line(-r * 0.3, hy - r * 0.92, -r * 0.25, hy - r * 0.62, dark, 2.5);
        p.Line(r * 0.3, hy - r * 0.92, r * 0.25, hy - r * 0.62, dark, 2.5);
    }
    // Bit 2 is tested together with the species because the dog uses the same bit for its tongue.
    const bool sleepy = Bit(it, 2) && ears == Ears::Cat;
    // Eyes scale with the head but never shrink below a radius of 3; the floor takes over when r
    // is under about 17.6. With r = 28.8 the radius is about 4.9.
    const double er = std::max(3.0, r * 0.17);
    p.Eye(-r * 0.38, hy - r * 0.05, er, sleepy);
    p.Eye(r * 0.38, hy - r * 0.05, er, sleepy);
    // Muzzle, nose and mouth.
    if (ears == Ears::Dog || ears == Ears::Bear)
        p.Shape(Ellipse(0, hy + r * 0.42, r * 0.42, r * 0.3), belly, kOutline);
    p.Shape(Ellipse(0, hy + r * 0.28, r * 0.13, r * 0.09),
            ears == Ears::Cat || ears == Ears::Rabbit ? Hex(0xFF8FA3) : kInk, kOutline);
    // Two short arcs, offset by the same amount to either side of the nose, form the mouth
    // together.
    p.Smile(-r * 0.12, hy + r * 0.45, r * 0.24, r * 0.12, kInk);
    p.Smile(r * 0.12, hy + r * 0.45, r * 0.24, r * 0.12, kInk);
    if (ears == Ears::Cat) {
        for (int s = -1; s <= 1; s += 2) {
            p.Stroke(
                [&](cairo_t* cr) {
                    cairo_move_to(cr, s * r * 0.35, hy + r * 0.35);
                    cairo_line_to(cr, s * r * 1.1, hy + r * 0.25);
                    // The second move starts a separate subpath, so both whiskers of one side go
                    // into a single stroke without a line joining them.
                    cairo_move_to(cr, s * r * 0.35, hy + r * 0.45);
                    cairo_line_to(cr, s * r * 1.05, hy + r * 0.55);
                },
                Darker(fur, 0.45), 1.5);
        }
    }
    // The tooth begins just under the mouth line and is drawn after it, so it overlaps the lip.
    if (ears == Ears::Rabbit) p.Shape(Rect(-r * 0.1, hy + r * 0.52, r * 0.2, r * 0.2), kWhite, kOutline);
    if (Bit(it, 2) && ears == Ears::Dog)
        p.Shape(RoundRect(-r * 0.15, hy + r * 0.5, r * 0.3, r * 0.4, r * 0.15), Hex(0xFF7A8A));
    p.Cheek(-r * 0.62, hy + r * 0.3, r * 0.14);
    p.Cheek(r * 0.62, hy + r * 0.3, r * 0.14);
    // Collar, scarf or bow.
    if (Bit(it, 1)) {
        // The neckwear line lies 0.05r above the bottom of the head circle, so the collar or bow
        // overlaps the chin and must follow the head.
        const double cy = hy + r * 0.95;
        if (ears == Ears::Bear) {
            // Both halves of the bow have their inner corner at (0, cy), and the knot painted last
            // covers that meeting point.
            p.Shape(Poly({{0, cy}, {-r * 0.55, cy - r * 0.3}, {-r * 0.55, cy + r * 0.3}}), it.c[1]);
            p.Shape(Poly({{0, cy}, {r * 0.55, cy - r * 0.3}, {r * 0.55, cy + r * 0.3}}), it.c[1]);
            p.Shape(Circle(0, cy, r * 0.14), it.c[1]);
        } else {
            p.Shape(RoundRect(-r * 0.7, cy - r * 0.1, r * 1.4, r * 0.22, r * 0.1), it.c[1]);
            p.Shape(Circle(0, cy + r * 0.22, r * 0.15), Hex(0xFFC83D));
        }
    }
    // This comes after the feet, belly and head, so the carrot appears in front of the body.
    if (Bit(it, 0) && ears == Ears::Rabbit) {
        // A carrot held in front.
        p.Shape(
            Poly({{brx * 0.3, by - bry * 0.2}, {brx * 0.65, by + bry * 0.5}, {brx * 0.05, by + bry * 0.05}}),
            Hex(0xFF8C3A));
        // The leaf has a fixed size of 6 by 9, while its position follows the body's proportions.
        p.Shape(Ellipse(brx * 0.2, by - bry * 0.3, 6, 9), Hex(0x5DB85A), kOutline);
    }
    // The scarf follows the collar block, so when bits 0 and 1 are both set it lies on top. A
    // fox's collar band is then mostly covered, but its round tag still shows below, reaching
    // 1.32r under the head centre against 1.15r for the scarf band.
    if (Bit(it, 0) && (ears == Ears::Fox || ears == Ears::Bear)) {
        p.Shape(RoundRect(-r * 0.75, hy + r * 0.85, r * 1.5, r * 0.3, r * 0.12), it.c[2]);
        p.Shape(RoundRect(r * 0.2, hy + r * 0.95, r * 0.3, r * 0.7, r * 0.1), it.c[2]);
    }
}

void DrawCat(Painter& p, const Item& it) {
    SittingMammal(p, it, Ears::Cat);
}
void DrawDog(Painter& p, const Item& it) {
    SittingMammal(p, it, Ears::Dog);
}
void DrawFox(Painter& p, const Item& it) {
    SittingMammal(p, it, Ears::Fox);
}
void DrawBear(Painter& p, const Item& it) {
    SittingMammal(p, it, Ears::Bear);
}
void DrawRabbit(Painter& p, const Item& it) {
    SittingMammal(p, it, Ears::Rabbit);
}

void DrawSongbird(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    // The body stays within 0.36h of a centre at -0.45h, so its top is no higher than -0.81h and
    // the crest has room above it.
    const double cy = -h * 0.45, r = std::min(w * 0.34, h * 0.36);
    p.Shadow(0, -2, w * 0.3, 4);
    p.Line(-r * 0.25, cy + r * 0.8, -r * 0.3, -3, Hex(0xE89A3C), 2.5);
    p.Line(r * 0.2, cy + r * 0.8, r * 0.25, -3, Hex(0xE89A3C), 2.5);
    // The tail tips stop 2 and 4 units inside the item's left edge, leaving a little space for an
    // outline. The inner corner lies within the body circle painted later, which hides the join.
    p.Shape(Poly({{-r * 0.6, cy}, {-w * 0.5 + 2, cy - r * 0.5}, {-w * 0.5 + 4, cy + r * 0.3}}),
            Darker(it.c[0], 0.15));
    // The crest's peak is tied to the item's top rather than to r, so it stretches in tall items.
    // Both base points are about 0.91r from the centre, inside the body circle that covers them.
    if (Bit(it, 0))
        p.Shape(Poly({{-r * 0.1, cy - r * 0.9}, {r * 0.05, -h + 2}, {r * 0.35, cy - r * 0.85}}), it.c[1]);
    p.Shape(Circle(0, cy, r), it.c[0]);
    p.Fill(Ellipse(r * 0.2, cy + r * 0.35, r * 0.55, r * 0.5), Lighter(it.c[0], 0.5));
    p.Shape(Ellipse(-r * 0.3, cy + r * 0.1, r * 0.5, r * 0.35), Darker(it.c[0], 0.1));
    // The beak is painted after the body, with its base at 0.85r and its tip 2 units inside the
    // right edge. Since r is at most 0.34w, the base stays left of the tip at any ordinary width.
    p.Shape(Poly({{r * 0.85, cy - r * 0.25}, {w * 0.5 - 2, cy - r * 0.05}, {r * 0.85, cy + r * 0.15}}),
            Hex(0xFFB02E));
    p.Eye(r * 0.42, cy - r * 0.3, std::max(2.5, r * 0.2), false, 0.2, 0);
}

void DrawChick(Painter& p, const Item& it) {
    // Taking the smaller side keeps the body round and inside the item whichever way it is
    // stretched.
    const double w = it.w, h = it.h, r = std::min(w, h) * 0.4;
    const double cy = -h * 0.45;
    p.Shadow(0, -2, w * 0.35, 4);
    p.Line(-r * 0.3, cy + r * 0.8, -r * 0.35, -3, Hex(0xE89A3C), 2.5);
    p.Line(r * 0.3, cy + r * 0.8, r * 0.35, -3, Hex(0xE89A3C), 2.5);
    p.Shape(Circle(0, cy, r), it.c[0]);
    p.Shape(Ellipse(-r * 0.75, cy + r * 0.15, r * 0.3, r * 0.2), Darker(it.c[0], 0.08));
    p.Shape(Poly({{-r * 0.2, cy}, {0, cy + r * 0.3}, {r * 0.2, cy}}), Hex(0xFF9F2E));
    p.Eye(-r * 0.35, cy - r * 0.3, std::max(2.5, r * 0.18), false);
    p.Eye(r * 0.35, cy - r * 0.3, std::max(2.5, r * 0.18), false);
    // The cap and the tuft are alternatives, so the chick has one or the other on its head. The
    // cap's zigzag alternates low points at 0.8r with peaks at 1.2r and 1.25r above the centre.
    if (Bit(it, 0)) {
        p.Shape(Poly({{-r * 0.75, cy - r * 0.55},
                      {-r * 0.5, cy - r * 1.2},
                      {-r * 0.2, cy - r * 0.8},
                      {0, cy - r * 1.25},
                      {r * 0.2, cy - r * 0.8},
                      {r * 0.5, cy - r * 1.2},
                      {r * 0.75, cy - r * 0.55}}),
                Hex(0xFFF8EC));
    } else {
        // The tuft is the highest point of the chick. When h is the smaller side, its tip is at
        // -0.45h - 1.3 * 0.4h = -0.97h; for h = 50 that is -48.5, just inside the top.
        p.Shape(Poly({{-r * 0.1, cy - r * 0.95}, {0, cy - r * 1.3}, {r * 0.15, cy - r * 0.95}}), it.c[0],
                kOutline);
    }
}

void DrawOwl(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const double rx = w * 0.42, ry = h * 0.42, cy = -h * 0.47;
    p.Shadow(0, -2, w * 0.35, 4);
    // Variant 0 has ear tufts that reach 2 units below the item's top, while the body ends at
    // -0.89h. They are painted first so the body covers their bases.
    if (it.variant == 0) {
        p.Shape(Poly({{-rx * 0.9, cy - ry * 0.6}, {-rx * 0.8, -h + 2}, {-rx * 0.3, cy - ry * 0.85}}),
                it.c[0]);
        p.Shape(Poly({{rx * 0.9, cy - ry * 0.6}, {rx * 0.8, -h + 2}, {rx * 0.3, cy - ry * 0.85}}), it.c[0]);
    }
    p.Shape(Ellipse(0, cy, rx, ry), it.c[0]);
    p.Fill(Ellipse(0, cy + ry * 0.35, rx * 0.6, ry * 0.55), Lighter(it.c[0], 0.5));
    // The i % 2 term drops the middle mark by 6, so the three feather marks do not sit in a
    // straight row.
    for (int i = 0; i < 3; ++i)
        p.Smile(-rx * 0.25 + i * rx * 0.25, cy + ry * 0.3 + (i % 2) * 6, rx * 0.18, 5, Darker(it.c[0], 0.2));
    p.Shape(Ellipse(-rx * 0.95, cy + ry * 0.15, rx * 0.22, ry * 0.5), Darker(it.c[0], 0.12));
    p.Shape(Ellipse(rx * 0.95, cy + ry * 0.15, rx * 0.22, ry * 0.5), Darker(it.c[0], 0.12));
    // The discs behind the eyes have radius 1.25 * 0.34rx = 0.425rx and centres at 0.4rx on either
    // side, so they just overlap at the midline. Enlarging er widens that overlap.
    const double er = rx * 0.34;
    p.Shape(Circle(-rx * 0.4, cy - ry * 0.35, er * 1.25), Lighter(it.c[1], 0.4), kOutline);
    p.Shape(Circle(rx * 0.4, cy - ry * 0.35, er * 1.25), Lighter(it.c[1], 0.4), kOutline);
    p.Eye(-rx * 0.4, cy - ry * 0.35, er, false, 0, 0.05);
    // Bit 0 reaches the right eye alone, in the argument SittingMammal uses for sleepy eyes; the
    // left eye gets a constant false. The result is a wink rather than two closed eyes.
    p.Eye(rx * 0.4, cy - ry * 0.35, er, Bit(it, 0), 0, 0.05);
    p.Shape(Poly({{-rx * 0.12, cy - ry * 0.15}, {0, cy + ry * 0.05}, {rx * 0.12, cy - ry * 0.15}}),
            Hex(0xFFB02E));
    p.Shape(Ellipse(-rx * 0.3, -4, rx * 0.18, 5), Hex(0xFFB02E), kOutline);
    p.Shape(Ellipse(rx * 0.3, -4, rx * 0.18, 5), Hex(0xFFB02E), kOutline);
}

void DrawDuck(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const bool swim = it.variant == 0;
    const double by = swim ? -h * 0.3 : -h * 0.38;
    if (!swim) {
        p.Shadow(0, -2, w * 0.35, 4);
        p.Line(-w * 0.05, by + h * 0.15, -w * 0.08, -4, Hex(0xFF9F2E), 3);
        p.Line(w * 0.1, by + h * 0.15, w * 0.12, -4, Hex(0xFF9F2E), 3);
    }
    p.Shape(Smooth({{-w * 0.48, by - h * 0.12},
                    {-w * 0.2, by - h * 0.15},
                    {w * 0.2, by - h * 0.12},
                    {w * 0.35, by + h * 0.05},
                    {0, by + h * 0.25},
                    {-w * 0.35, by + h * 0.15}}),
            it.c[0]);
    p.Shape(Ellipse(-w * 0.02, by + h * 0.0, w * 0.2, h * 0.1), Darker(it.c[0], 0.1));
    const double hx = w * 0.22, hy = -h + h * 0.24;
    // The neck runs from the head's centre down to the body's centre, so its length is by - hy.
    // For a swimming duck that is -0.3h + 0.76h = 0.46h. It goes over the body and under the head,
    // which hides its upper end.
    p.Shape(RoundRect(hx - w * 0.08, hy, w * 0.16, by - hy, w * 0.08), it.c[0], kOutline);
    p.Shape(Circle(hx, hy, h * 0.2), it.c[0]);
    p.Shape(Ellipse(hx + h * 0.22, hy + h * 0.04, h * 0.14, h * 0.06), Hex(0xFF9F2E));
    p.Eye(hx + h * 0.05, hy - h * 0.04, std::max(2.5, h * 0.06), false, 0.2, 0);
    if (Bit(it, 0)) {
        p.Shape(Poly({{hx - h * 0.05, hy - h * 0.18},
                      {hx - h * 0.25, hy - h * 0.3},
                      {hx - h * 0.25, hy - h * 0.06}}),
                it.c[1]);
        p.Shape(Poly({{hx - h * 0.05, hy - h * 0.18},
                      {hx + h * 0.15, hy - h * 0.3},
                      {hx + h * 0.15, hy - h * 0.06}}),
                it.c[1]);
    }
    // The water line is drawn last so that it crosses in front of the body.
    if (swim)
        p.Stroke(
            [&](cairo_t* cr) {
                cairo_move_to(cr, -w * 0.5 + 2, -4);
                cairo_curve_to(cr, -w * 0.2, -10, w * 0.1, 2, w * 0.4, -5);
            },
            WithAlpha(kWhite, 0.8), 3);
}

void DrawFish(Painter& p, const Item& it) {
    const double w = it.w, h = it.h, cy = -h / 2;
    // Variant 0 is short and tall, the other one long and slim. The fins, stripes, eye and mouth
    // take their heights from by, so they follow the chosen shape.
    const double bx = it.variant == 0 ? w * 0.3 : w * 0.36, by = it.variant == 0 ? h * 0.42 : h * 0.28;
    // The tail and the top fin go on before the body, whose ellipse then covers their inner ends.
    p.Shape(
        Poly({{-w * 0.2, cy}, {-w * 0.5 + 2, cy - h * 0.3}, {-w * 0.45, cy}, {-w * 0.5 + 2, cy + h * 0.3}}),
        it.c[1]);
    p.Shape(Poly({{-w * 0.05, cy - by * 0.7}, {w * 0.05, -h + 3}, {w * 0.15, cy - by * 0.8}}), it.c[1]);
    p.Shape(Ellipse(w * 0.08, cy, bx, by), it.c[0]);
    if (Bit(it, 0)) {
        // The stripes are plain rectangles as tall as the body, so they are clipped to its
        // ellipse. Cairo can narrow a clip but not widen it again, so the save and restore pair is
        // needed; without it the fin, eye and mouth drawn next would be clipped too.
        cairo_save(p.cr);
        // Clears any path left on the context, which would otherwise become part of the clip
        // region.
        cairo_new_path(p.cr);
        Ellipse(w * 0.08, cy, bx, by)(p.cr);
        cairo_clip(p.cr);
        p.Fill(Rect(-w * 0.05, cy - by, w * 0.08, by * 2), it.c[2]);
        p.Fill(Rect(w * 0.12, cy - by, w * 0.06, by * 2), it.c[2]);
        cairo_restore(p.cr);
    }
    p.Shape(Ellipse(w * 0.02, cy + by * 0.25, w * 0.1, h * 0.08), it.c[1], kOutline);
    p.Eye(w * 0.25, cy - by * 0.2, std::max(3.0, h * 0.11), false, 0.2, 0);
    p.Smile(w * 0.34, cy + by * 0.3, w * 0.07, 3, kInk);
}

void DrawTurtle(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color skin = it.c[3];
    p.Shadow(0, -2, w * 0.45, 5);
    // Legs, head and tail are painted before the shell so that it overlaps their inner ends.
    p.Shape(Ellipse(-w * 0.25, -h * 0.12, w * 0.08, h * 0.14), skin);
    p.Shape(Ellipse(w * 0.2, -h * 0.12, w * 0.08, h * 0.14), skin);
    p.Shape(Ellipse(w * 0.38, -h * 0.4, w * 0.12, h * 0.16), skin);
    p.Eye(w * 0.41, -h * 0.45, std::max(2.5, h * 0.06), false, 0.2, 0);
    p.Shape(Poly({{-w * 0.38, -h * 0.25}, {-w * 0.5 + 2, -h * 0.18}, {-w * 0.38, -h * 0.14}}), skin);
    Path shell = [w, h](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -w * 0.42, -h * 0.2);
        // A cubic curve does not reach its control points. Halfway along, its height is 0.25 *
        // -0.2h + 0.75 * -1.1h = -0.875h, so the shell stays inside the item although both
        // controls lie above it.
        cairo_curve_to(cr, -w * 0.4, -h * 1.1, w * 0.3, -h * 1.1, w * 0.3, -h * 0.2);
        cairo_close_path(cr);
    };
    p.Shape(shell, it.c[0]);
    if (Bit(it, 0)) {
        // The middle star is raised by a further 0.15h, from -0.45h to -0.6h, so that the row
        // follows the dome.
        for (int i = -1; i <= 1; ++i)
            p.Shape(Star(-w * 0.06 + i * w * 0.2, -h * 0.45 - (i == 0 ? h * 0.15 : 0), w * 0.08, w * 0.06, 6),
                    it.c[1], kOutline);
    }
    // The rim hides the shell's flat lower edge at -0.2h. It covers -0.24h to -0.17h and sticks
    // out 0.02w beyond the shell at both ends.
    p.Shape(Rect(-w * 0.44, -h * 0.24, w * 0.76, h * 0.07), Darker(it.c[0], 0.15), kOutline);
}

void DrawFrog(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color c = it.c[0];
    p.Shadow(0, -2, w * 0.45, 5);
    p.Shape(Ellipse(-w * 0.32, -h * 0.1, w * 0.18, h * 0.1), c);
    p.Shape(Ellipse(w * 0.32, -h * 0.1, w * 0.18, h * 0.1), c);
    p.Shape(Ellipse(0, -h * 0.38, w * 0.42, h * 0.33), c);
    p.Fill(Ellipse(0, -h * 0.3, w * 0.25, h * 0.2), Lighter(c, 0.5));
    const double ey = -h * 0.72;
    // The eye bumps overlap the body and are painted after it, so they stand out in front; the
    // eyes then share their centres.
    p.Shape(Circle(-w * 0.22, ey, w * 0.16), c);
    p.Shape(Circle(w * 0.22, ey, w * 0.16), c);
    p.Eye(-w * 0.22, ey, w * 0.1, false, 0, 0.1);
    p.Eye(w * 0.22, ey, w * 0.1, false, 0, 0.1);
    p.Smile(0, -h * 0.5, w * 0.4, h * 0.1, Darker(c, 0.6));
    p.Cheek(-w * 0.28, -h * 0.47, w * 0.06);
    p.Cheek(w * 0.28, -h * 0.47, w * 0.06);
    // The crown rests on the eye bumps: its lower corners at (0.14w, -0.84h) and the mirrored
    // point lie within them as long as h is below about 1.15w. A much taller frog would show a gap
    // there.
    if (Bit(it, 0)) {
        p.Shape(Poly({{-w * 0.14, -h * 0.84},
                      {-w * 0.16, -h + 2},
                      {-w * 0.06, -h * 0.92},
                      {0, -h + 2},
                      {w * 0.06, -h * 0.92},
                      {w * 0.16, -h + 2},
                      {w * 0.14, -h * 0.84}}),
                Hex(0xFFC83D));
    }
    if (Bit(it, 1)) {
        p.Fill(Circle(-w * 0.25, -h * 0.4, w * 0.05), Darker(c, 0.25));
        p.Fill(Circle(w * 0.28, -h * 0.35, w * 0.06), Darker(c, 0.25));
        p.Fill(Circle(w * 0.15, -h * 0.2, w * 0.04), Darker(c, 0.25));
    }
}

void DrawBee(Painter& p, const Item& it) {
    const double w = it.w, h = it.h, cy = -h * 0.42;
    p.ShapeLine(Ellipse(-w * 0.1, -h * 0.75, w * 0.18, h * 0.22), Hex(0xFFFFFF, 0.8), Hex(0x9FB8D0),
                kOutline);
    p.ShapeLine(Ellipse(w * 0.12, -h * 0.72, w * 0.16, h * 0.2), Hex(0xFFFFFF, 0.8), Hex(0x9FB8D0), kOutline);
    // The path is kept in a variable because it is used twice, to paint the body and to clip the
    // stripes. Both must be the same ellipse for the stripes to end at the body's edge.
    Path body = Ellipse(0, cy, w * 0.38, h * 0.3);
    p.Shape(body, it.c[0]);
    cairo_save(p.cr);
    cairo_new_path(p.cr);
    body(p.cr);
    cairo_clip(p.cr);
    // Stripes start at -0.2w and are 0.17w apart, so the third one covers 0.14w to 0.21w, just
    // short of the eye's centre at 0.24w.
    const int stripes = it.variant == 0 ? 2 : 3;
    for (int i = 0; i < stripes; ++i)
        p.Fill(Rect(-w * 0.2 + i * w * 0.17, cy - h * 0.3, w * 0.07, h * 0.6), kInk);
    cairo_restore(p.cr);
    // The sting has to follow the restore. Its tip lies outside the body ellipse, so the stripe
    // clip would cut it off.
    p.Shape(Poly({{-w * 0.36, cy - 3}, {-w * 0.5 + 1, cy}, {-w * 0.36, cy + 3}}), kInk, kFlat);
    p.Eye(w * 0.24, cy - h * 0.06, std::max(2.5, h * 0.08), false, 0.2, 0);
}

void DrawSnail(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.45, 4);
    p.Shape(Smooth({{-w * 0.48, -3},
                    {w * 0.2, -3},
                    {w * 0.4, -h * 0.35},
                    {w * 0.3, -h * 0.5},
                    {w * 0.15, -h * 0.2},
                    {-w * 0.3, -h * 0.15}}),
            it.c[1]);
    p.Line(w * 0.3, -h * 0.45, w * 0.26, -h * 0.8, it.c[1], 2.5);
    p.Line(w * 0.38, -h * 0.42, w * 0.44, -h * 0.75, it.c[1], 2.5);
    p.Shape(Circle(w * 0.26, -h * 0.82, 3.5), kInk, kFlat);
    p.Shape(Circle(w * 0.44, -h * 0.77, 3.5), kInk, kFlat);
    const double cx = -w * 0.08, cy = -h * 0.45, r = std::min(w * 0.3, h * 0.42);
    p.Shape(Circle(cx, cy, r), it.c[0]);
    cairo_new_path(p.cr);
    // Traces one and a half turns in steps of 0.2 radians, 48 points in all, as a single open
    // line.
    for (double t = 0; t < 3 * M_PI; t += 0.2) {
        // The radius shrinks evenly from 0.8r. Dividing by 3.4 pi while t stops at 3 pi keeps it
        // positive: near the end it is about 0.09r, so the spiral finishes just short of the
        // centre. A divisor below 3 pi would turn it negative and the line would swing outward
        // again.
        const double rr = r * 0.8 * (1 - t / (3.4 * M_PI));
        const double x = cx + rr * std::cos(t), y = cy + rr * std::sin(t);
        if (t == 0)
            cairo_move_to(p.cr, x, y);
        else
            cairo_line_to(p.cr, x, y);
    }
    // Bit 0 changes two things together, doubling the line width and switching to a palette colour
    // instead of a darker shell tone.
    cairo_set_line_width(p.cr, Bit(it, 0) ? 6 : 3);
    SetColor(p.cr, Bit(it, 0) ? it.c[2] : Darker(it.c[0], 0.3));
    cairo_stroke(p.cr);
}

void DrawElephant(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color c = it.c[0];
    p.Shadow(0, -2, w * 0.45, 6);
    const double by = -h * 0.5;
    // The legs start at the body's centre line, where the body ellipse painted next hides their
    // tops, and stop 2 units above the ground. Legs 0 and 2 are darker, so they read as the far
    // pair.
    for (int i = 0; i < 4; ++i) {
        const double lx = -w * 0.32 + i * w * 0.17;
        p.Shape(RoundRect(lx - w * 0.06, by, w * 0.12, -by - 2, w * 0.04), i % 2 ? c : Darker(c, 0.1));
    }
    p.Curve(-w * 0.38, by - h * 0.05, -w * 0.5, by, -w * 0.47, by + h * 0.15, c, 3);
    p.Shape(Ellipse(-w * 0.06, by, w * 0.34, h * 0.26), c);
    const double hx = w * 0.25, hy = -h * 0.7;
    // Trunk: hangs down or lifts in a curl.
    if (it.variant == 0)
        p.Curve(hx + w * 0.12, hy + h * 0.05, w * 0.5, hy + h * 0.25, w * 0.4, -h * 0.2, c, w * 0.08);
    else
        p.Curve(hx + w * 0.12, hy + h * 0.05, w * 0.5, hy + h * 0.05, w * 0.44, -h + 4, c, w * 0.08);
    // The head follows the trunk so that it covers the trunk's root; the ear, eye and tusk then go
    // on top of the head.
    p.Shape(Circle(hx, hy, h * 0.22), c);
    p.Shape(Ellipse(hx - w * 0.1, hy + h * 0.02, w * 0.12, h * 0.2), Darker(c, 0.08));
    p.Fill(Ellipse(hx - w * 0.1, hy + h * 0.02, w * 0.06, h * 0.12), Hex(0xF6B8C0));
    p.Eye(hx + w * 0.06, hy - h * 0.05, std::max(3.0, h * 0.05), false, 0.2, 0);
    if (Bit(it, 0))
        p.Shape(Poly({{hx + w * 0.1, hy + h * 0.14},
                      {hx + w * 0.22, hy + h * 0.2},
                      {hx + w * 0.08, hy + h * 0.2}}),
                kWhite);
    p.Cheek(hx + w * 0.08, hy + h * 0.08, h * 0.04);
}

void DrawGiraffe(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color c = it.c[0];
    p.Shadow(0, -2, w * 0.42, 6);
    const double by = -h * 0.42;
    for (int i = 0; i < 4; ++i) {
        const double lx = -w * 0.3 + i * w * 0.17;
        p.Shape(RoundRect(lx - w * 0.04, by, w * 0.08, -by - 2, w * 0.03), i % 2 ? c : Darker(c, 0.08));
    }
    // The neck is painted before the body, which covers its lower end. Its upper end is covered
    // later by the head ellipse.
    p.Shape(Poly({{w * 0.05, by - h * 0.05}, {w * 0.2, -h * 0.85}, {w * 0.32, -h * 0.82}, {w * 0.3, by}}), c);
    p.Shape(Ellipse(-w * 0.03, by, w * 0.36, h * 0.12), c);
    p.Curve(-w * 0.37, by - h * 0.02, -w * 0.46, by + h * 0.05, -w * 0.44, by + h * 0.15, c, 2.5);
    // Seeding from the item ties the spot pattern to that item instead of to the order in which
    // items are drawn.
    Rng rng(it.seed);
    const Color spot = it.c[1];
    // The random heights are used in this branch alone: five draws, one for each body spot. The
    // neck spots climb in fixed steps from -0.5h to -0.74h.
    if (!Bit(it, 0)) {
        for (int i = 0; i < 5; ++i)
            p.Fill(Circle(-w * 0.25 + i * w * 0.11, by + rng.Uniform(-0.06, 0.04) * h, w * 0.045), spot);
        for (int i = 0; i < 4; ++i)
            p.Fill(Circle(w * (0.2 + i * 0.02), -h * (0.5 + i * 0.08), w * 0.03), spot);
    } else {
        // These bars need no clip. The worst corner, at the far left, is 0.25w and 0.08h from the
        // body's centre, which gives 0.48 + 0.44 = 0.92 in the ellipse equation, still under 1.
        // Wider spacing or taller bars could stick out.
        for (int i = 0; i < 4; ++i)
            p.Fill(Rect(-w * 0.28 + i * w * 0.13, by - h * 0.08, w * 0.06, h * 0.16), spot);
    }
    const double hx = w * 0.3, hy = -h * 0.88;
    p.Line(hx - w * 0.04, hy - h * 0.05, hx - w * 0.05, -h + 4, c, 2.5);
    p.Line(hx + w * 0.03, hy - h * 0.05, hx + w * 0.04, -h + 4, c, 2.5);
    p.Shape(Ellipse(hx + w * 0.05, hy, w * 0.14, h * 0.055), c);
    p.Eye(hx + w * 0.05, hy - h * 0.015, std::max(2.5, h * 0.022), false, 0.2, 0);
}

void DrawCrab(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color c = it.c[0];
    p.Shadow(0, -2, w * 0.4, 4);
    // Legs, arms and claws are built for both sides with s as the mirror sign. Their inner ends
    // lie within the body ellipse, which is painted after the loop to hide them.
    for (int s = -1; s <= 1; s += 2) {
        for (int i = 0; i < 3; ++i)
            p.Line(s * w * 0.2, -h * 0.3, s * w * (0.38 + i * 0.03), -4 - i * 3, c, 2.5);
        // Variant 0 lifts the claws to -0.78h, the other holds them at -0.5h. The arm ends at a
        // height derived from cy, so it stays attached either way.
        const double cy = it.variant == 0 ? -h * 0.78 : -h * 0.5;
        p.Line(s * w * 0.25, -h * 0.4, s * w * 0.36, cy + h * 0.1, c, 3);
        // The third point is pulled inward between the two outer tips, which makes the notch of an
        // open pincer.
        p.Shape(Poly({{s * w * 0.3, cy + h * 0.08},
                      {s * w * 0.5, cy - h * 0.12},
                      {s * w * 0.42, cy + h * 0.02},
                      {s * w * 0.48, cy + h * 0.12}}),
                c);
    }
    p.Shape(Ellipse(0, -h * 0.35, w * 0.3, h * 0.22), c);
    p.Line(-w * 0.08, -h * 0.5, -w * 0.1, -h * 0.7, c, 2);
    p.Line(w * 0.08, -h * 0.5, w * 0.1, -h * 0.7, c, 2);
    p.Eye(-w * 0.1, -h * 0.72, std::max(3.0, h * 0.08), false);
    p.Eye(w * 0.1, -h * 0.72, std::max(3.0, h * 0.08), false);
    p.Smile(0, -h * 0.3, w * 0.14, 4, kInk);
    if (Bit(it, 0)) {
        p.Fill(Circle(-w * 0.15, -h * 0.38, 3.5), Lighter(c, 0.5));
        p.Fill(Circle(w * 0.17, -h * 0.4, 3.5), Lighter(c, 0.5));
    }
}

void DrawStarfish(Painter& p, const Item& it) {
    const double w = it.w, h = it.h, r = std::min(w, h) / 2 - 3;
    // The radius leaves a margin of 3 on the shorter side. Variant 1 passes pi / 5, or 36 degrees,
    // half the 72 degrees between neighbouring points, so the arms turn to where the gaps were.
    p.Shape(Star(0, -h / 2, r, r * 0.5, 5, it.variant == 1 ? M_PI / 5 : 0), it.c[0]);
    p.Eye(-r * 0.18, -h / 2 - r * 0.05, std::max(2.5, r * 0.1), false);
    p.Eye(r * 0.18, -h / 2 - r * 0.05, std::max(2.5, r * 0.1), false);
    if (Bit(it, 0)) {
        for (int i = 0; i < 5; ++i) {
            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
            p.Fill(Circle(r * 0.6 * std::cos(a), -h / 2 + r * 0.6 * std::sin(a), 2.8),
                   Lighter(it.c[0], 0.55));
        }
    }
}

void DrawShell(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shape(Poly({{-w * 0.12, -3}, {w * 0.12, -3}, {w * 0.08, -h * 0.15}, {-w * 0.08, -h * 0.15}}), it.c[0]);
    Path fan = [w, h](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, -h * 0.12);
        // The controls at 0.7w and 0.3w pull this half out to about 0.39w at its widest, so the
        // fan stays inside the half width of 0.5w. The next curve mirrors it back down to the
        // hinge, and the two must be changed together.
        cairo_curve_to(cr, -w * 0.7, -h * 0.4, -w * 0.3, -h * 1.05, 0, -h + 3);
        cairo_curve_to(cr, w * 0.3, -h * 1.05, w * 0.7, -h * 0.4, 0, -h * 0.12);
        cairo_close_path(cr);
    };
    p.Shape(fan, it.c[0]);
    for (int i = -2; i <= 2; ++i)
        p.Stroke(
            [&](cairo_t* cr) {
                cairo_move_to(cr, 0, -h * 0.14);
                cairo_line_to(cr, i * w * 0.14, -h * 0.85);
            },
            Darker(it.c[0], 0.25), 2);
}

void DrawSeaweed(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const int strands = it.variant == 0 ? 3 : 2;
    for (int i = 0; i < strands; ++i) {
        // Spreads the strands evenly from -0.3w to 0.3w: three land at -0.3w, 0 and 0.3w, two at
        // the ends. The max keeps the divisor at 1 or more should strands ever be 1.
        const double x = -w * 0.3 + i * w * 0.6 / std::max(1, strands - 1);
        const double sw = w * 0.14;
        std::vector<Pt> pts;
        // Seven points climb one edge of the strand. Adding i to the sine's phase makes
        // neighbouring strands sway differently, and the top point is lowered by 4 to stay under
        // the item's top.
        for (int k = 0; k <= 6; ++k)
            pts.push_back({x + std::sin(k * 1.2 + i) * sw, -h * k / 6.0 + (k == 6 ? 4 : 0)});
        // The outline starts as a copy of the rising edge and then returns down the other side,
        // which closes it into a ribbon. pts stays unchanged so the way back can read from it.
        std::vector<Pt> outline = pts;
        // The width falls from sw at the base to sw / 7 at the tip; with w = 70 that is 9.8 down
        // to 1.4. k must stay signed, because an unsigned counter would never fail k >= 0.
        for (int k = 6; k >= 0; --k)
            outline.push_back(
                {pts[static_cast<size_t>(k)].x + sw * (1 - k / 7.0), pts[static_cast<size_t>(k)].y});
        p.Shape(Poly(outline), i % 2 ? Darker(it.c[0], 0.1) : it.c[0], kOutline | kShade);
    }
}

void DrawCoral(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color c = it.c[0];
    // Branch thickness, with a floor of 6 that applies when w is below about 67.
    const double t = std::max(6.0, w * 0.09);
    p.Line(0, -3, 0, -h * 0.55, c, t);
    // Every branch starts on the trunk or at the end of an earlier branch, so moving one of these
    // points means moving its partner in the neighbouring call.
    p.Line(0, -h * 0.3, -w * 0.3, -h * 0.6, c, t);
    p.Line(-w * 0.3, -h * 0.6, -w * 0.32, -h + t, c, t);
    p.Line(0, -h * 0.4, w * 0.3, -h * 0.7, c, t);
    if (it.variant == 1) p.Line(w * 0.3, -h * 0.7, w * 0.4, -h * 0.9, c, t);
    p.Line(0, -h * 0.55, w * 0.05, -h * 0.85, c, t);
    p.Shape(Ellipse(0, -3, w * 0.25, 5), Darker(c, 0.2), kOutline);
}

void DrawLilypad(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const double rx = w / 2 - 2, ry = h * 0.35;
    Path pad = [rx, ry](cairo_t* cr) {
        cairo_new_sub_path(cr);
        // The save and restore limit the scaling to building the path. Cairo keeps the points
        // already added across the restore, while a later outline gets its normal width instead of
        // one stretched by rx and ry.
        cairo_save(cr);
        cairo_translate(cr, 0, -ry - 2);
        cairo_scale(cr, rx, ry);
        // On the scaled unit circle the arc leaves out 0.35 radians on both sides of straight up,
        // a gap of about 40 degrees. The line to the centre then turns that gap into the pad's
        // notch.
        cairo_arc(cr, 0, 0, 1, -M_PI / 2 + 0.35, -M_PI / 2 + 2 * M_PI - 0.35);
        cairo_line_to(cr, 0, 0);
        cairo_restore(cr);
        cairo_close_path(cr);
    };
    p.Shape(pad, it.c[0], kOutline | kShade);
    if (Bit(it, 0)) {
        for (int i = 0; i < 5; ++i) {
            // Petals fan out around straight up in steps of 0.5 radians, about 29 degrees, with i
            // = 2 pointing upward. Their size and spread are fixed, so the flower does not grow
            // with the pad.
            const double a = -M_PI / 2 + (i - 2) * 0.5;
            p.Shape(Ellipse(std::cos(a) * 8, -ry - 8 + std::sin(a) * 8 - 4, 6, 9), Hex(0xF48FB1), kOutline);
        }
        p.Shape(Circle(0, -ry - 10, 4), Hex(0xFFD54A), kOutline);
    }
}

void DrawBarn(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    const Color trim = Hex(0xFFF8EE);
    p.Shadow(0, -2, w * 0.5, 7);
    p.Shape(Poly({{-w * 0.45, 0},
                  {-w * 0.45, -h * 0.55},
                  {-w * 0.3, -h * 0.85},
                  {0, -h + 3},
                  {w * 0.3, -h * 0.85},
                  {w * 0.45, -h * 0.55},
                  {w * 0.45, 0}}),
            it.c[0]);
    // The roof is one closed band: the first five points follow its outer edge from left to right
    // and the last five return along the inner edge. Reordering them would make the outline cross
    // itself.
    p.Shape(Poly({{-w * 0.5 + 2, -h * 0.52},
                  {-w * 0.32, -h * 0.87},
                  {0, -h + 1},
                  {w * 0.32, -h * 0.87},
                  {w * 0.5 - 2, -h * 0.52},
                  {w * 0.44, -h * 0.5},
                  {w * 0.29, -h * 0.8},
                  {0, -h * 0.92},
                  {-w * 0.29, -h * 0.8},
                  {-w * 0.44, -h * 0.5}}),
            Hex(0x6B5A60));
    p.Shape(Rect(-w * 0.2, -h * 0.45, w * 0.4, h * 0.45 - 2), trim);
    // The door is inset by 0.03w at the sides and 0.03h at the top, which leaves the pale
    // rectangle beneath visible as a frame. Both end 2 units above the ground.
    p.Shape(Rect(-w * 0.17, -h * 0.42, w * 0.34, h * 0.42 - 2), it.c[0], kOutline);
    p.Line(-w * 0.17, -h * 0.42, w * 0.17, -2, trim, 4);
    p.Line(w * 0.17, -h * 0.42, -w * 0.17, -2, trim, 4);
    p.Shape(Rect(-w * 0.08, -h * 0.72, w * 0.16, h * 0.14), Bit(it, 0) ? Hex(0xFFE08A) : Hex(0x6B5A60));
}

void DrawHaystack(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.5, 5);
    p.Shape(
        Smooth({{-w * 0.48, -2}, {-w * 0.35, -h * 0.7}, {0, -h + 3}, {w * 0.35, -h * 0.7}, {w * 0.48, -2}}),
        it.c[0]);
    // The i % 3 term cycles the heights through 0.3h, 0.38h and 0.46h, so the straw marks look
    // scattered without any random numbers.
    for (int i = 0; i < 5; ++i)
        p.Smile(-w * 0.25 + i * w * 0.12, -h * (0.3 + 0.08 * (i % 3)), w * 0.1, 4, Darker(it.c[0], 0.25));
    if (Bit(it, 0)) p.Line(-w * 0.1, -h * 0.9, w * 0.25, -h * 1.05, Hex(0x8C8C9E), 3);
}

void DrawLog(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.5, 5);
    p.Shape(RoundRect(-w * 0.45, -h * 0.8, w * 0.85, h * 0.78, h * 0.3), it.c[0]);
    // The cut face is centred on the log's right end, -0.45w + 0.85w = 0.4w, and on its middle
    // height, -0.8h + 0.39h = -0.41h. If the log's rectangle changes, these have to follow.
    p.Shape(Ellipse(w * 0.4, -h * 0.41, h * 0.2, h * 0.38), Lighter(it.c[0], 0.35));
    p.Stroke(Ellipse(w * 0.4, -h * 0.41, h * 0.1, h * 0.2), Darker(it.c[0], 0.2), 2);
    if (Bit(it, 0)) {
        p.Shape(Ellipse(-w * 0.15, -h * 0.85, w * 0.1, h * 0.12), Hex(0xE8503A));
        p.Shape(Rect(-w * 0.17, -h * 0.82, w * 0.04, h * 0.06), Hex(0xFFF1DC), kOutline);
        p.Fill(Circle(-w * 0.18, -h * 0.9, 2.5), kWhite);
    }
}

void DrawAcacia(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    p.Shadow(0, -2, w * 0.3, 5);
    p.Shape(Poly({{-w * 0.05, 0},
                  {-w * 0.02, -h * 0.5},
                  {-w * 0.2, -h * 0.72},
                  {-w * 0.15, -h * 0.74},
                  {0, -h * 0.6},
                  {w * 0.15, -h * 0.76},
                  {w * 0.2, -h * 0.73},
                  {w * 0.03, -h * 0.5},
                  {w * 0.06, 0}}),
            it.c[1]);
    // The crown goes on after the trunk, and the tips of both branches lie inside its lower
    // ellipses, so no bare ends show.
    p.Shape(Union({Ellipse(-w * 0.22, -h * 0.8, w * 0.28, h * 0.1),
                   Ellipse(w * 0.2, -h * 0.82, w * 0.3, h * 0.11), Ellipse(0, -h * 0.88, w * 0.3, h * 0.1)}),
            it.c[0]);
}

void DrawBubbles(Painter& p, const Item& it) {
    const double w = it.w, h = it.h;
    Rng rng(it.seed);
    for (int i = 0; i < 4; ++i) {
        // The radius is drawn before the x position for each bubble. Swapping or adding draws
        // would change the picture a given seed produces.
        const double r = rng.Uniform(0.1, 0.2) * w;
        // Heights are fixed steps of 0.22h from 0.15h to 0.81h, so the bubbles form a rising
        // column and just their size and sideways position vary.
        const double x = rng.Uniform(-0.3, 0.3) * w, y = -h * (0.15 + i * 0.22);
        p.ShapeLine(Circle(x, y, r), Hex(0xFFFFFF, 0.3), Hex(0xEAF6FF), kOutline);
        p.Fill(Circle(x - r * 0.35, y - r * 0.35, r * 0.25), WithAlpha(kWhite, 0.8));
    }
}

}  // namespace

// Where an entry sets details, the value is the mask of the bits its draw function tests: 7 for
// bits 0 to 2, 3 for bits 0 and 1, 1 for bit 0. A draw function that starts testing another bit
// needs its mask widened here. Designated initializers must follow the order in which the struct
// declares its fields, and fields left out keep their defaults.
void RegisterAnimalKinds() {
    AddKind({.name = "cat", .draw = DrawCat, .details = 7, .mirror = true, .group = "pet"});
    AddKind({.name = "dog", .draw = DrawDog, .details = 7, .variants = 2, .mirror = true, .group = "pet"});
    AddKind({.name = "fox", .draw = DrawFox, .details = 3, .mirror = true, .group = "pet"});
    // Bits 0 and 1 are the scarf and the bow; the bear has no use for bit 2, so the mask stops at
    // 3.
    AddKind({.name = "bear", .draw = DrawBear, .details = 3, .group = "pet"});
    AddKind(
        {.name = "rabbit", .draw = DrawRabbit, .details = 3, .variants = 2, .mirror = true, .group = "pet"});
    AddKind({.name = "songbird", .draw = DrawSongbird, .details = 1, .mirror = true, .group = "bird"});
    AddKind({.name = "chick", .draw = DrawChick, .details = 1, .group = "bird"});
    AddKind({.name = "owl", .draw = DrawOwl, .details = 1, .variants = 2, .group = "bird"});
    AddKind({.name = "duck", .draw = DrawDuck, .details = 1, .mirror = true});
    AddKind({.name = "fish", .draw = DrawFish, .details = 1, .variants = 2, .mirror = true, .group = "fish"});
    AddKind({.name = "turtle", .draw = DrawTurtle, .details = 1, .mirror = true});
    AddKind({.name = "frog", .draw = DrawFrog, .details = 3});
    // Sets no details because DrawBee tests no bits; its two looks come from the variant, which
    // changes the number of stripes.
    AddKind({.name = "bee", .draw = DrawBee, .variants = 2, .mirror = true, .recolor = false});
    AddKind({.name = "snail", .draw = DrawSnail, .details = 1, .mirror = true});
    AddKind({.name = "elephant", .draw = DrawElephant, .details = 1, .variants = 2, .mirror = true});
    AddKind({.name = "giraffe", .draw = DrawGiraffe, .details = 1, .mirror = true, .resize = false});
    AddKind({.name = "crab", .draw = DrawCrab, .details = 1, .variants = 2});
    AddKind({.name = "starfish", .draw = DrawStarfish, .details = 1, .variants = 2, .group = "seafloor"});
    AddKind({.name = "shell", .draw = DrawShell, .group = "seafloor"});
    AddKind({.name = "seaweed", .draw = DrawSeaweed, .variants = 2});
    AddKind({.name = "coral", .draw = DrawCoral, .variants = 2});
    AddKind({.name = "lilypad", .draw = DrawLilypad, .details = 1, .recolor = false});
    AddKind({.name = "barn", .draw = DrawBarn, .details = 1, .removable = false, .resize = false});
    AddKind({.name = "haystack", .draw = DrawHaystack, .details = 1, .recolor = false});
    AddKind({.name = "log", .draw = DrawLog, .details = 1});
    AddKind({.name = "acacia", .draw = DrawAcacia, .recolor = false});
    // DrawBubbles takes none of its colours from the item, so a changed palette would make no
    // visible difference.
    AddKind({.name = "bubbles", .draw = DrawBubbles, .recolor = false});
}

}  // namespace ts::stagegen
