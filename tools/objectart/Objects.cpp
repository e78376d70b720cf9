/*
 * Holds one painting function for each object type and a table that finds it by name. DrawingFor
 * returns the function, and the caller runs it on a context whose units are the pixels of the
 * picture. The functions paint from back to front, so the order of calls decides what hides what:
 * joints, stem ends and the roots of limbs are tucked under a part drawn later. Apart from the
 * constant palette they share no state. Objects that stand on the ground begin with a contact
 * shadow; the balloon and the fish have none.
 */
#include "Objects.h"

#include <cmath>

#include "Draw.h"

namespace objectart {
namespace {

// Colours of the game's warm palette.
const Color kInk = Hex(0x2E2A3B);
const Color kWhite = Hex(0xFFFFFF);
const Color kCoral = Hex(0xFF7A59);
const Color kTeal = Hex(0x2BB3A3);
const Color kSun = Hex(0xFFC83D);
const Color kRed = Hex(0xE8574E);
const Color kLeaf = Hex(0x7CCB4E);
const Color kBrown = Hex(0x9A6A45);
const Color kSky = Hex(0x55A8F0);
const Color kPink = Hex(0xFF8FB5);
const Color kViolet = Hex(0x8D7BE0);
const Color kCream = Hex(0xFFF6E5);
const Color kOrange = Hex(0xFF9B3D);
const Color kGrey = Hex(0x5B5866);

// (cx, cy) is the middle of the line between the mouth's corners and w is half its width. With w =
// 12 the mouth is 24 wide and dips 6.6 below cy.
void Smile(cairo_t* cr, double cx, double cy, double w) {
    Stroke(cr,
           {{cx - w, cy},
            {cx - w * 0.5, cy + w * 0.45},
            {cx, cy + w * 0.55},
            {cx + w * 0.5, cy + w * 0.45},
            {cx + w, cy}},
           kInk, 5);
}

void Apple(cairo_t* cr) {
    ContactShadow(cr, 128, 226, 70, 12);
    // Stem and leaf come before the body, which covers the stem's lower end.
    Line(cr, {{128, 78}, {122, 40}}, kBrown, 9);
    Shape(cr, Ellipse(156, 44, 26, 12, -0.5), kLeaf);
    // The points mirror about x = 128 (204 and 52 are both 76 away), so they have to be moved in
    // pairs to keep the apple even.
    Shape(cr,
          Smooth({{128, 76},
                  {166, 58},
                  {204, 86},
                  {208, 142},
                  {184, 200},
                  {150, 222},
                  {128, 212},
                  {106, 222},
                  {72, 200},
                  {48, 142},
                  {52, 86},
                  {90, 58}}),
          kRed);
    Fill(cr, Ellipse(88, 104, 12, 20, 0.5), Hex(0xFFD2C8));
}

void Balloon(cairo_t* cr) {
    // The string starts at y = 180, behind the knot, and the knot's tip at 172 lies behind the
    // body, which reaches down to 178. Drawn in another order, the joints would show.
    Line(cr, {{128, 180}, {118, 200}, {138, 220}, {124, 246}}, kCream, 3, 2.5);
    Shape(cr, Poly({{120, 186}, {136, 186}, {128, 172}}), kPink);
    Shape(cr,
          Smooth({{128, 22}, {182, 44}, {198, 100}, {176, 154}, {128, 178}, {80, 154}, {58, 100}, {74, 44}}),
          kPink);
    Fill(cr, Ellipse(96, 70, 11, 24, 0.4), Hex(0xFFE3EC));
}

void Cup(cairo_t* cr) {
    ContactShadow(cr, 120, 222, 84, 12);
    // Handle: a thick ring on the right, drawn under the body.
    Line(cr, {{176, 110}, {206, 112}, {218, 140}, {206, 168}, {176, 172}}, kTeal, 18);
    // The body's right edge is at 188 and the handle ends at 176, so both ends of the ring
    // disappear behind it.
    Shape(cr, RoundRect(52, 84, 136, 134, 30), kTeal);
    Shape(cr, Ellipse(120, 92, 66, 16), Hex(0x8B5A3C), 3);
    Fill(cr, Ellipse(104, 90, 22, 5), Hex(0xB07A55));
    // Heart on the side and a curl of steam.
    Fill(cr, Circle(112, 146, 11), kWhite);
    // The heart is two circles and a triangle in one opaque colour. The circles overlap between x
    // = 119 and 123, and without outlines no seam shows.
    Fill(cr, Circle(130, 146, 11), kWhite);
    Fill(cr, Poly({{102, 151}, {140, 151}, {121, 176}}), kWhite);
    Stroke(cr, {{108, 66}, {100, 50}, {112, 36}, {104, 20}}, Hex(0xC9C5CF), 6);
    Stroke(cr, {{136, 66}, {128, 50}, {140, 36}, {132, 20}}, Hex(0xC9C5CF), 6);
}

void Flower(cairo_t* cr) {
    ContactShadow(cr, 128, 238, 54, 9);
    // The stem begins at y = 128, well inside the flower head, whose petals cover it to about y =
    // 157.
    Line(cr, {{128, 128}, {124, 180}, {128, 236}}, Hex(0x5BA83E), 10);
    Shape(cr, Ellipse(96, 192, 28, 12, -0.5), kLeaf);
    Shape(cr, Ellipse(160, 204, 28, 12, 0.5), kLeaf);
    std::vector<Path> petals;
    for (int i = 0; i < 6; ++i) {
        // Petals sit 60 degrees apart, 44 from the middle. Neighbouring centres are then also 44
        // apart, less than two radii (64), so the ring has no gaps.
        const double a = i * M_PI / 3;
        petals.push_back(Circle(128 + std::cos(a) * 44, 96 + std::sin(a) * 44, 32));
    }
    // One Shape for the union gives a single outline round all petals; separate calls would draw
    // lines across the overlaps.
    Shape(cr, Union(petals), kCoral);
    // The petals stop at least 12 short of the centre, and this disc of radius 28 hides the hole.
    Shape(cr, Circle(128, 96, 28), kSun);
    Eye(cr, 118, 92, 5);
    Eye(cr, 138, 92, 5);
    Smile(cr, 128, 102, 9);
}

void Fish(cairo_t* cr) {
    // Tail and back fin reach into the body's oval and go first, so the body hides where they
    // join.
    Shape(cr, Poly({{176, 128}, {236, 82}, {226, 128}, {236, 174}}), kOrange);
    Shape(cr, Poly({{110, 80}, {150, 56}, {160, 92}}), kOrange);
    Shape(cr, Ellipse(116, 130, 84, 58), kOrange);
    // Stripes and fin.
    Fill(cr, Ellipse(128, 130, 8, 50), kCream);
    // No clip is needed, since the stripes are shorter than the body where they stand: at x = 160
    // the body is about 49 high each way and the stripe 40.
    Fill(cr, Ellipse(160, 130, 6, 40), kCream);
    Shape(cr, Ellipse(116, 152, 20, 10, 0.6), Hex(0xFFB574), 2.5);
    Eye(cr, 70, 118, 10);
    Stroke(cr, {{44, 148}, {54, 154}, {64, 150}}, kInk, 4);
    Shape(cr, Circle(34, 64, 10), Hex(0xDDF1FF), 2.5);
    Shape(cr, Circle(52, 34, 6), Hex(0xDDF1FF), 2.5);
}

void StarObject(cairo_t* cr) {
    ContactShadow(cr, 128, 236, 70, 10);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The top tip is at y = 132 - 112 = 20 and the two lowest tips are near y = 223, just above
    // the shadow.
    Shape(cr, Star(128, 132, 112, 52, 5, 0), kSun, 4.5);
    cairo_restore(cr);
    Eye(cr, 110, 128, 9);
    Eye(cr, 146, 128, 9);
    Fill(cr, Ellipse(94, 150, 10, 6), Hex(0xFF9E86));
    Fill(cr, Ellipse(162, 150, 10, 6), Hex(0xFF9E86));
    Smile(cr, 128, 148, 12);
}

void Umbrella(cairo_t* cr) {
    ContactShadow(cr, 128, 240, 56, 8);
    Line(cr, {{128, 60}, {128, 206}, {130, 222}, {144, 230}, {158, 222}, {160, 210}}, kBrown, 9);
    // Canopy: a dome with a scalloped rim, and coloured panels.
    auto canopy = [](cairo_t* c) {
        cairo_new_sub_path(c);
        // The dome runs from (24, 128) over the top to (232, 128).
        cairo_arc(c, 128, 128, 104, M_PI, 2 * M_PI);
        // Four half circles of width 52 lead back from right to left and together span the dome's
        // 208. The negative direction bends them upwards, so they cut into the canopy; i has to
        // count down to continue from the dome's right end.
        for (int i = 3; i >= 0; --i) cairo_arc_negative(c, 50 + i * 52, 128, 26, 0, M_PI);
        cairo_close_path(c);
    };
    Shape(cr, canopy, kTeal);
    cairo_save(cr);
    cairo_new_path(cr);
    canopy(cr);
    // The panels are cut larger than the canopy and rely on this clip to follow the dome and the
    // scallops. They also paint over the canopy's own crescents, while its outline lies outside
    // the clip and survives.
    cairo_clip(cr);
    // The panels take the canopy's light and shade bands from a lighter and a darker coral.
    const Color panel = Hex(0xFF8A6B);
    Fill(cr, Poly({{128, 20}, {92, 160}, {164, 160}}), panel);
    Fill(cr, Poly({{128, 20}, {0, 60}, {0, 160}, {24, 160}}), HighlightOf(panel));
    Fill(cr, Poly({{128, 20}, {256, 60}, {256, 160}, {232, 160}}), ShadeOf(panel));
    // The clip has to end here, or the knob's upper part would be cut off.
    cairo_restore(cr);
    Shape(cr, Circle(128, 24, 7), kSun, 2.5);
}

void Clock(cairo_t* cr) {
    ContactShadow(cr, 128, 236, 80, 11);
    // Legs and bells start behind the face, which is drawn after them.
    Line(cr, {{84, 196}, {66, 226}}, kGrey, 10);
    Line(cr, {{172, 196}, {190, 226}}, kGrey, 10);
    Shape(cr, Ellipse(70, 56, 34, 26, -0.7), kSun);
    Shape(cr, Ellipse(186, 56, 34, 26, 0.7), kSun);
    Shape(cr, Circle(128, 134, 92), kCoral);
    // The smaller dial leaves a rim 22 wide of the coral circle.
    Shape(cr, Circle(128, 134, 70), kCream, 3);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // Every third mark is longer and thicker: it runs from 52 to 62 from the centre, the
        // others from 58 to 62. Mark 0 points right, at three o'clock.
        const double r0 = i % 3 == 0 ? 52 : 58;
        Stroke(cr,
               {{128 + std::cos(a) * r0, 134 + std::sin(a) * r0},
                {128 + std::cos(a) * 62, 134 + std::sin(a) * 62}},
               kInk, i % 3 == 0 ? 5 : 3);
    }
    Stroke(cr, {{128, 134}, {128, 92}}, kInk, 7);
    // The short hand points about 28 degrees below the horizontal and the long one straight up,
    // which reads as four o'clock. The hub painted next covers their joint.
    Stroke(cr, {{128, 134}, {158, 150}}, kInk, 7);
    Fill(cr, Circle(128, 134, 7), kRed);
}

void Car(cairo_t* cr) {
    ContactShadow(cr, 128, 214, 112, 12);
    // The cabin's base at y = 112 lies behind the body, whose top is at 104. The windows follow
    // after both so that neither covers them.
    Shape(cr, Smooth({{70, 112}, {96, 66}, {164, 64}, {196, 112}}), kSky);
    Shape(cr, RoundRect(18, 104, 220, 76, 32), kSky);
    Fill(cr, RoundRect(92, 78, 32, 30, 8), Hex(0xDDF1FF));
    Fill(cr, RoundRect(132, 78, 40, 30, 8), Hex(0xDDF1FF));
    Fill(cr, RoundRect(18, 138, 220, 12, 6), kCream);
    Shape(cr, Ellipse(228, 124, 8, 10), kSun, 2.5);
    for (double x : {70.0, 186.0}) {
        // The wheels come after the body and reach y = 212, 32 below its lower edge, close to the
        // middle of the shadow.
        Shape(cr, Circle(x, 184, 28), kGrey);
        Shape(cr, Circle(x, 184, 12), Hex(0xC9C5CF), 2.5);
    }
}

void House(cairo_t* cr) {
    ContactShadow(cr, 128, 232, 108, 12);
    // The chimney's lower end at y = 94 is below the roof's slope, so the roof drawn later cuts it
    // at an angle.
    Shape(cr, RoundRect(164, 34, 28, 60, 4), kBrown);
    Shape(cr, RoundRect(44, 112, 168, 118, 6), kCream);
    // The roof overlaps the top 10 units of the walls and sticks out 24 beyond them on each side.
    Shape(cr, Poly({{128, 26}, {236, 122}, {20, 122}}), kRed);
    Shape(cr, RoundRect(106, 158, 44, 72, 20), kBrown, 3);
    Fill(cr, Circle(140, 196, 4), kSun);
    for (double x : {60.0, 168.0}) {
        Shape(cr, RoundRect(x, 146, 30, 32, 4), kSky, 3);
        Stroke(cr, {{x + 15, 147}, {x + 15, 177}}, kWhite, 3);
    }
    Shape(cr, Circle(128, 86, 14), kSun, 3);
}

void Tree(cairo_t* cr) {
    ContactShadow(cr, 128, 236, 70, 11);
    Shape(cr, Poly({{112, 236}, {116, 150}, {140, 150}, {146, 236}}), kBrown);
    // The four circles are one path and share one outline. The lowest reaches y = 186 and hides
    // the top of the trunk at 150.
    Shape(cr, Union({Circle(128, 78, 56), Circle(80, 120, 46), Circle(176, 120, 46), Circle(128, 136, 50)}),
          Hex(0x5BA83E));
    for (Pt p : {Pt{96, 96}, Pt{160, 84}, Pt{132, 140}, Pt{186, 134}})
        Shape(cr, Circle(p.x, p.y, 10), kRed, 2.5);
}

void Cat(cairo_t* cr) {
    ContactShadow(cr, 128, 236, 84, 11);
    // The tail goes before the body, and the ears before the head, so that their roots are
    // overlapped.
    Line(cr, {{184, 214}, {220, 196}, {226, 156}, {210, 130}}, kOrange, 18);
    Shape(cr, Ellipse(128, 188, 62, 50), kOrange);
    Shape(cr, Poly({{70, 96}, {76, 24}, {124, 60}}), kOrange);
    Shape(cr, Poly({{186, 96}, {180, 24}, {132, 60}}), kOrange);
    Shape(cr, Circle(128, 104, 62), kOrange);
    Fill(cr, Poly({{84, 62}, {86, 40}, {104, 54}}), kPink);
    Fill(cr, Poly({{172, 62}, {170, 40}, {152, 54}}), kPink);
    Fill(cr, Ellipse(128, 132, 34, 22), kCream);
    Eye(cr, 104, 104, 10);
    Eye(cr, 152, 104, 10);
    Fill(cr, Poly({{120, 120}, {136, 120}, {128, 130}}), kPink);
    Stroke(cr, {{128, 130}, {120, 140}}, kInk, 3);
    Stroke(cr, {{128, 130}, {136, 140}}, kInk, 3);
    for (int side : {-1, 1}) {
        // side mirrors the whiskers about x = 128: the upper pair runs from 88 to 48 and from 168
        // to 208.
        Stroke(cr, {{128 + side * 40.0, 128}, {128 + side * 80.0, 120}}, kInk, 2.5);
        Stroke(cr, {{128 + side * 40.0, 136}, {128 + side * 80.0, 140}}, kInk, 2.5);
    }
    Shape(cr, Ellipse(104, 228, 20, 10), kOrange, 3);
    Shape(cr, Ellipse(152, 228, 20, 10), kOrange, 3);
    // The collar lies over the chin, whose lowest point is y = 166, so it has to come after the
    // head; the bell hangs over the collar's lower edge.
    Fill(cr, RoundRect(92, 154, 72, 12, 6), kViolet);
    Shape(cr, Circle(128, 170, 8), kSun, 2.5);
}

struct Entry {
    // A view is enough because the names in the table are string literals, which live as long as
    // the program.
    std::string_view type;
    Drawing draw;
};

// A new object needs its function above this table and an entry here whose name equals the
// catalogue's type exactly.
constexpr Entry kDrawings[] = {
    {"apple", Apple}, {"balloon", Balloon}, {"cup", Cup},           {"flower", Flower},
    {"fish", Fish},   {"star", StarObject}, {"umbrella", Umbrella}, {"clock", Clock},
    {"car", Car},     {"house", House},     {"tree", Tree},         {"cat", Cat},
};

}  // namespace

// Compares names exactly, including case, and returns null for an unknown one; the caller has to
// test for that before calling the result.
Drawing DrawingFor(std::string_view type) {
    for (const Entry& e : kDrawings) {
        if (e.type == type) return e.draw;
    }
    return nullptr;
}

}  // namespace objectart
