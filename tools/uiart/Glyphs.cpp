/*
 * Draws vector icons with cairo. DrawGlyph maps the caller's centre and size onto a 100-unit box
 * around the origin, bundles the context and inks into a G, and lets a switch pick the drawing
 * code for the picture. Parts are painted back to front, so the order of calls inside a glyph
 * decides what covers what, and y points down as in cairo. A thread-local flag, raised and put
 * back by GlyphsLeftOut, makes DrawGlyph return before it touches the context.
 */
#include "Glyphs.h"

#include <cmath>

namespace ts::uiart {

namespace {

// Glyph context: the design box is 100 units; `dw` is the outline width in design units.
struct G {
    cairo_t* cr;
    // Held by reference, so a G must not outlive the GlyphInk it was built from; DrawGlyph keeps
    // it on the stack for a single call.
    const GlyphInk& ink;
    // DrawGlyph sets this to ink.width / scale: width 5 at size 50 (scale 0.5) gives 10 units,
    // which scale back to 5 pixels. OutlinedStroke takes this value, while ShapeLine is handed
    // ink.width undivided, so the two must not be swapped.
    double dw;

    // Flags in extra are added to the caller's fx; ring shapes pass kEvenOdd here so that their
    // inner contour becomes a hole.
    void Body(const Path& p, unsigned extra = 0) const {
        ShapeLine(cr, p, ink.fill, ink.line, ink.fx | extra, ink.width);
    }
    // Drops the shade bit whatever the caller asked for: kAll (7) becomes 6, highlight and
    // outline.
    void Accent(const Path& p, unsigned extra = 0) const {
        ShapeLine(cr, p, ink.accent, ink.line, (ink.fx & ~kShade) | extra, ink.width);
    }
    void Mark(const Path& p) const { Fill(cr, p, ink.line); }
    // Inside G this member hides the free Stroke. Here width is in design units and the line gets
    // an outline; code outside G that calls Stroke(g.cr, ...) gets the plain one.
    void Stroke(const std::vector<Pt>& pts, double width) const {
        OutlinedStroke(cr, pts, ink.fill, ink.line, width, dw);
    }
};

// Returns steps + 1 points with both ends included, so callers can use front() or append to the
// tail. Angles are radians and grow clockwise on screen because y points down: from pi to 2 pi the
// arc passes over the top. steps must be at least 1, since it is a divisor.
std::vector<Pt> Arc(double cx, double cy, double r, double a0, double a1, int steps = 24) {
    std::vector<Pt> pts;
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + (a1 - a0) * i / steps;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// Several strokes sharing one outline: every outline first, then every fill.
void StrokeGroup(const G& g, const std::vector<std::vector<Pt>>& lines, double width) {
    // Drawing each stroke complete with its outline would leave the later outline cutting across
    // the earlier fill where they cross, as in the middle of Cross. The first pass therefore lays
    // down the widened shapes in the line colour, and the second covers the insides with no
    // outline.
    for (const auto& l : lines) OutlinedStroke(g.cr, l, g.ink.line, g.ink.line, width, g.dw);
    for (const auto& l : lines) OutlinedStroke(g.cr, l, g.ink.fill, g.ink.fill, width, 0);
}

void Home(const G& g) {
    // Chimney, walls and roof go into one Union so that a single outline runs round the house,
    // with no lines where the parts overlap.
    g.Body(Union({RoundRect(20, -40, 14, 26, 3), RoundRect(-34, -10, 68, 52, 9), [](cairo_t* cr) {
                      cairo_new_sub_path(cr);
                      cairo_move_to(cr, -46, -2);
                      cairo_line_to(cr, -4, -42);
                      cairo_curve_to(cr, -2, -44, 2, -44, 4, -42);
                      cairo_line_to(cr, 46, -2);
                      cairo_curve_to(cr, 48, 2, 44, 6, 40, 4);
                      cairo_line_to(cr, -40, 4);
                      cairo_curve_to(cr, -44, 6, -48, 2, -46, -2);
                      cairo_close_path(cr);
                  }}));
    g.Accent(RoundRect(-10, 12, 20, 30, 7));
}

// With grid false the page stays blank, but the band and the two binding rings are still drawn.
void Calendar(const G& g, bool grid = true) {
    const Path body = RoundRect(-42, -34, 84, 78, 14);
    g.Body(body);
    cairo_save(g.cr);
    // Cairo clips to the whole current path, so leftovers are cleared before the body is added.
    // The clip keeps the square-cornered band inside the rounded page, and the restore below lifts
    // it again.
    cairo_new_path(g.cr);
    body(g.cr);
    cairo_clip(g.cr);
    Fill(g.cr, Rect(-42, -34, 84, 22), g.ink.accent);
    cairo_restore(g.cr);
    // The band has just been painted up to the page edge, so the edge is stroked once more on top.
    // The stroke is centred on the edge, which puts 0.8 dw of it inside the page.
    Stroke(g.cr, body, g.ink.line, g.dw * 1.6);
    // The x - 1 makes the rings symmetric: they span -23 to -15 and 15 to 23.
    for (int x : {-22, 16}) g.Body(RoundRect(x - 1, -46, 8, 22, 4));
    if (!grid) return;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Columns start at -28, -7 and 14, so the last one ends at 28 and the grid is centred
            // across the page.
            Fill(g.cr, RoundRect(-28 + c * 21, -2 + r * 20, 14, 12, 3), WithAlpha(g.ink.line, 0.55));
        }
    }
}

void Trophy(const G& g) {
    // The small ellipses are holes in the large ones under the even-odd rule. The handles come
    // first because the cup, painted next, has to cover their inner sides.
    const Path handles = Union({Ellipse(-31, -20, 16, 15), Ellipse(-31, -20, 8, 7), Ellipse(31, -20, 16, 15),
                                Ellipse(31, -20, 8, 7)});
    g.Body(handles, kEvenOdd);
    g.Body(Union(
        {RoundRect(-26, 32, 52, 14, 6), RoundRect(-18, 22, 36, 14, 5), Rect(-7, 4, 14, 22), [](cairo_t* cr) {
             cairo_new_sub_path(cr);
             cairo_move_to(cr, -30, -42);
             cairo_line_to(cr, 30, -42);
             cairo_curve_to(cr, 31, -6, 16, 10, 0, 10);
             cairo_curve_to(cr, -16, 10, -31, -6, -30, -42);
             cairo_close_path(cr);
         }}));
    g.Accent(Star(0, -18, 13, 6, 5, 0, 1.5));
}

// Builds the rim as 32 points, four to a tooth: root, tip, tip, root, at radii 34, 47, 47, 34. The
// half pitch s is 22.5 degrees; pulling the roots in by 0.08 rad leaves a flat valley of 0.16 rad
// between neighbouring teeth.
void Gear(const G& g) {
    std::vector<Pt> pts;
    const int teeth = 8;
    for (int k = 0; k < teeth; ++k) {
        const double a = k * 2 * M_PI / teeth;
        const double s = M_PI / teeth;
        for (auto [r, da] :
             {std::pair{34.0, -s + 0.08}, {47.0, -s * 0.45}, {47.0, s * 0.45}, {34.0, s - 0.08}}) {
            pts.push_back({r * std::cos(a + da), r * std::sin(a + da)});
        }
    }
    // The points are captured by value, so the path carries its own copy. They must be in order
    // round the contour, because the lines simply join each point to the next.
    const Path teethPath = [pts](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_close_path(cr);
    };
    // Even-odd turns the circle of radius 14 into the axle hole.
    g.Body(Union({teethPath, Circle(0, 0, 14)}), kEvenOdd);
}

void Back(const G& g) {
    const std::vector<Pt> head{{-44, 0}, {-4, -38}, {-4, -16}, {40, -16}, {40, 16}, {-4, 16}, {-4, 38}};
    g.Body([head](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, head[0].x, head[0].y);
        for (size_t i = 1; i < head.size(); ++i) cairo_line_to(cr, head[i].x, head[i].y);
        cairo_close_path(cr);
    });
}

void Pause(const G& g) {
    g.Body(Union({RoundRect(-30, -36, 22, 72, 9), RoundRect(8, -36, 22, 72, 9)}));
}

void Play(const G& g) {
    const std::vector<Pt> tri{{-24, -38}, {40, 0}, {-24, 38}};
    g.Body([tri](cairo_t* cr) {
        cairo_new_sub_path(cr);
        // Rounds each corner v by leaving the side from p and joining the side to q 9 units away
        // from v, with both curve controls on v. At (-24, -38) the cuts fall at (-24, -29) and
        // about (-16.3, -33.4). The radius must stay below half the shortest side, about 37, or
        // neighbouring cuts would pass each other.
        const double r = 9;
        for (size_t i = 0; i < 3; ++i) {
            const Pt& p = tri[(i + 2) % 3];
            const Pt& v = tri[i];
            const Pt& q = tri[(i + 1) % 3];
            const double lp = std::hypot(p.x - v.x, p.y - v.y), lq = std::hypot(q.x - v.x, q.y - v.y);
            const Pt a{v.x + (p.x - v.x) * r / lp, v.y + (p.y - v.y) * r / lp};
            const Pt b{v.x + (q.x - v.x) * r / lq, v.y + (q.y - v.y) * r / lq};
            if (i == 0) {
                cairo_move_to(cr, a.x, a.y);
            } else {
                cairo_line_to(cr, a.x, a.y);
            }
            cairo_curve_to(cr, v.x, v.y, v.x, v.y, b.x, b.y);
        }
        cairo_close_path(cr);
    });
}

void Close(const G& g) {
    // One bar turned 45 degrees each way; the Union stops one bar's outline from crossing the
    // other.
    g.Body(Union({Placed(RoundRect(-44, -12, 88, 24, 12), 0, 0, M_PI / 4),
                  Placed(RoundRect(-44, -12, 88, 24, 12), 0, 0, -M_PI / 4)}));
}

void Bulb(const G& g) {
    // Angles are in degrees and negative means upward here. They lie in mirrored pairs about -90,
    // with the space straight above the bulb left free.
    for (double a : {-150.0, -115.0, -65.0, -30.0}) {
        const double r = a * M_PI / 180;
        g.Stroke({{std::cos(r) * 40, -12 + std::sin(r) * 40}, {std::cos(r) * 49, -12 + std::sin(r) * 49}}, 6);
    }
    g.Body(Union({Circle(0, -12, 29), Poly({{-15, 8}, {15, 8}, {12, 26}, {-12, 26}})}));
    const GlyphInk metal{Mix(g.ink.fill, g.ink.line, 0.35), g.ink.line, g.ink.accent, g.ink.width, g.ink.fx};
    // The two screw rings overlap by one unit (24 to 34 and 33 to 43), so they merge under one
    // outline. kOutline alone leaves highlight and shade off such thin parts.
    ShapeLine(g.cr, Union({RoundRect(-15, 24, 30, 10, 4), RoundRect(-12, 33, 24, 10, 5)}), metal.fill,
              g.ink.line, kOutline, g.ink.width);
    Fill(g.cr, Ellipse(-10, -22, 6, 9), WithAlpha(pal::kWhite, 0.85));
}

// A positive sign draws a plus in the lens, a negative one a minus, and 0 leaves it empty.
void Magnifier(const G& g, int sign) {
    const double cx = -7, cy = -7;
    // The handle starts about 36.8 units from the lens centre, just beyond the ring's radius of
    // 36. It is drawn first so that the ring covers its rounded end.
    OutlinedStroke(g.cr, {{cx + 26, cy + 26}, {42, 42}}, g.ink.fill, g.ink.line, 17, g.dw);
    // The glass has radius 26 against a hole of 25, so the ring painted next overlaps its rim and
    // no gap shows between them.
    Fill(g.cr, Circle(cx, cy, 26), WithAlpha(g.ink.accent, 0.45));
    g.Body(Union({Circle(cx, cy, 36), Circle(cx, cy, 25)}), kEvenOdd);
    if (sign != 0) {
        std::vector<std::vector<Pt>> lines{{{cx - 13, cy}, {cx + 13, cy}}};
        if (sign > 0) lines.push_back({{cx, cy - 13}, {cx, cy + 13}});
        for (const auto& l : lines) OutlinedStroke(g.cr, l, g.ink.line, g.ink.line, 9, 0);
    }
}

void Share(const G& g) {
    // The connecting lines go first; the discs then cover their ends and the bend at the left.
    StrokeGroup(g, {{{24, -26}, {-24, 0}, {24, 26}}}, 8);
    for (auto [x, y] : {std::pair{26.0, -28.0}, {-26.0, 0.0}, {26.0, 28.0}}) g.Body(Circle(x, y, 14));
}

void Mail(const G& g) {
    const Path body = RoundRect(-44, -30, 88, 62, 11);
    g.Body(body);
    cairo_save(g.cr);
    cairo_new_path(g.cr);
    body(g.cr);
    cairo_clip(g.cr);
    OutlinedStroke(g.cr, {{-44, 32}, {-8, 4}}, WithAlpha(g.ink.line, 0.35), g.ink.line, 0.1, 0);
    OutlinedStroke(g.cr, {{44, 32}, {8, 4}}, WithAlpha(g.ink.line, 0.35), g.ink.line, 0.1, 0);
    cairo_restore(g.cr);
    // The fold is drawn after the clip is lifted and stays inside the envelope by its own
    // coordinates. The heart then seals its lowest point at (0, 6).
    OutlinedStroke(g.cr, {{-36, -22}, {0, 6}, {36, -22}}, g.ink.line, g.ink.line, g.dw * 1.5, 0);
    g.Accent(Heart(0, -2, 16));
}

void Gamepad(const G& g) {
    g.Body(Union({RoundRect(-46, -26, 92, 46, 23), Ellipse(-30, 12, 16, 20), Ellipse(30, 12, 16, 20)}));
    // Both bars of the pad are in the line colour with no outline, so they can cross without the
    // two passes of StrokeGroup.
    for (const auto& l : std::vector<std::vector<Pt>>{{{-36, -4}, {-16, -4}}, {{-26, -14}, {-26, 6}}}) {
        OutlinedStroke(g.cr, l, g.ink.line, g.ink.line, 8, 0);
    }
    // Small parts take 0.6 of the outline width, so that the line does not swallow a button of
    // radius 7.
    ShapeLine(g.cr, Circle(20, -10, 7), g.ink.accent, g.ink.line, kOutline, g.ink.width * 0.6);
    ShapeLine(g.cr, Circle(33, 2, 7), Mix(g.ink.accent, pal::kSun, 0.7), g.ink.line, kOutline,
              g.ink.width * 0.6);
}

// The two flags are separate, but waves and the cross occupy the same space right of the cone, so
// callers set one of them at a time.
void Speaker(const G& g, bool waves, bool off) {
    g.Body(Union({RoundRect(-44, -15, 22, 30, 5), [](cairo_t* cr) {
                      cairo_new_sub_path(cr);
                      cairo_move_to(cr, -28, -15);
                      cairo_line_to(cr, -4, -36);
                      cairo_curve_to(cr, 0, -39, 4, -37, 4, -32);
                      cairo_line_to(cr, 4, 32);
                      cairo_curve_to(cr, 4, 37, 0, 39, -4, 36);
                      cairo_line_to(cr, -28, 15);
                      cairo_close_path(cr);
                  }}));
    if (waves) {
        // Both arcs share the centre (6, 0) and open about 46 to 49 degrees either side of the
        // positive x axis, which points them away from the cone.
        StrokeGroup(g, {Arc(6, 0, 18, -0.8, 0.8, 12), Arc(6, 0, 34, -0.85, 0.85, 16)}, 8);
    }
    if (off) {
        StrokeGroup(g, {{{20, -14}, {44, 14}}, {{44, -14}, {20, 14}}}, 9);
    }
}

void Note(const G& g) {
    // Each stem ends at the height of its head's centre, 26 on the left and 16 on the right, so
    // the joint lies inside the ellipse. Moving a head means moving its stem and the beam too.
    g.Body(Union({Placed(Ellipse(0, 0, 15, 11), -22, 26, -0.35), Placed(Ellipse(0, 0, 15, 11), 24, 16, -0.35),
                  Rect(-10, -28, 8, 54), Rect(32, -38, 8, 54),
                  Poly({{-10, -28}, {40, -42}, {40, -26}, {-10, -12}})}));
}

void Vibrate(const G& g) {
    StrokeGroup(g,
                {{{-30, -22}, {-40, -11}, {-30, 0}, {-40, 11}, {-30, 22}},
                 {{30, -22}, {40, -11}, {30, 0}, {40, 11}, {30, 22}}},
                6);
    g.Body(RoundRect(-19, -38, 38, 76, 10));
    Fill(g.cr, RoundRect(-12, -29, 24, 48, 4), WithAlpha(g.ink.accent, 0.5));
    Fill(g.cr, Circle(0, 28, 3.5), g.ink.line);
}

// Crosses out whatever is already there, so it must be called after the glyph it strikes through.
void Slash(const G& g) {
    OutlinedStroke(g.cr, {{-40, -40}, {40, 40}}, g.ink.accent, g.ink.line, 10, g.dw);
}

void Question(const G& g) {
    // The hook sweeps from 189 degrees over the top to 405, and the two added points lead it down
    // to the stem at x = 2. The dot below shares that x.
    StrokeGroup(g, {[] {
                    auto a = Arc(0, -16, 20, M_PI * 1.05, M_PI * 2.25, 18);
                    a.push_back({2, 8});
                    a.push_back({2, 12});
                    return a;
                }()},
                15);
    g.Body(Circle(2, 34, 8.5));
}

void Clock(const G& g) {
    g.Body(Circle(0, 0, 44));
    for (int k = 0; k < 12; ++k) {
        const double a = k * M_PI / 6;
        // Quarter-hour marks run from 30 to 37 and are 5 wide; the others start at 34 and are 3
        // wide.
        const double r0 = k % 3 == 0 ? 30 : 34;
        OutlinedStroke(g.cr, {{r0 * std::cos(a), r0 * std::sin(a)}, {37 * std::cos(a), 37 * std::sin(a)}},
                       WithAlpha(g.ink.line, 0.7), g.ink.line, k % 3 == 0 ? 5 : 3, 0);
    }
    OutlinedStroke(g.cr, {{0, 0}, {0, -25}}, g.ink.line, g.ink.line, 7, 0);
    OutlinedStroke(g.cr, {{0, 0}, {17, 9}}, g.ink.accent, g.ink.line, 7, 0);
    // Drawn last to cover the point where both hands start.
    Fill(g.cr, Circle(0, 0, 6), g.ink.line);
}

void Puzzle(const G& g) {
    // Each knob's centre lies 6 units outside the body's edge with radius 13, so it reaches 7
    // units in and joins the body firmly.
    g.Body(Union({RoundRect(-36, -28, 64, 66, 9), Circle(-4, -34, 13), Circle(34, 5, 13)}));
}

void Lock(const G& g) {
    // The half circle runs from (-22, -12) over the top to (22, -12), and the inserted points
    // extend it into straight legs down to y = 4. The body starts at y = -6 and is painted
    // afterwards, which hides the leg ends.
    auto shackle = Arc(0, -12, 22, M_PI, 2 * M_PI, 20);
    shackle.insert(shackle.begin(), Pt{-22, 4});
    shackle.push_back({22, 4});
    OutlinedStroke(g.cr, shackle, Mix(g.ink.fill, g.ink.line, 0.25), g.ink.line, 12, g.dw);
    g.Body(RoundRect(-34, -6, 68, 52, 12));
    Fill(g.cr, Union({Circle(0, 13, 8), RoundRect(-4, 14, 8, 18, 3)}), g.ink.line);
}

void Camera(const G& g) {
    g.Body(Union({RoundRect(-46, -26, 62, 52, 12), [](cairo_t* cr) {
                      cairo_new_sub_path(cr);
                      cairo_move_to(cr, 14, -8);
                      cairo_line_to(cr, 40, -24);
                      cairo_curve_to(cr, 44, -26, 47, -24, 47, -20);
                      cairo_line_to(cr, 47, 20);
                      cairo_curve_to(cr, 47, 24, 44, 26, 40, 24);
                      cairo_line_to(cr, 14, 8);
                      cairo_close_path(cr);
                  }}));
    ShapeLine(g.cr, Circle(-30, -12, 6), g.ink.accent, g.ink.line, kOutline, g.ink.width * 0.6);
}

void Coin(const G& g) {
    g.Body(Circle(0, 0, 44));
    // The width of 4 is in design units, so this inner ring gets thinner as the icon shrinks,
    // unlike the outer outline.
    Stroke(g.cr, Circle(0, 0, 32), WithAlpha(g.ink.line, 0.45), 4);
    g.Accent(Star(0, 1, 20, 9, 5, 0, 2));
}

void Crown(const G& g) {
    const std::vector<Pt> pts{{-44, 30}, {-46, -22}, {-22, 2}, {0, -34}, {22, 2}, {46, -22}, {44, 30}};
    g.Body([pts](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_close_path(cr);
    });
    Fill(g.cr, Rect(-44, 16, 88, 6), WithAlpha(g.ink.line, 0.25));
    // Each bead sits 2 units above one of the crown's three tips, so a change to pts needs the
    // same change here.
    for (auto [x, y] : {std::pair{-46.0, -24.0}, {0.0, -36.0}, {46.0, -24.0}}) g.Accent(Circle(x, y, 7));
    g.Accent(Circle(0, 4, 7));
}

void Eye(const G& g) {
    // Two mirrored curves meet at the corners. With control points at 36 the lids reach only three
    // quarters of that, 27, which still leaves room for the iris of radius 20.
    g.Body([](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -46, 0);
        cairo_curve_to(cr, -24, -36, 24, -36, 46, 0);
        cairo_curve_to(cr, 24, 36, -24, 36, -46, 0);
        cairo_close_path(cr);
    });
    ShapeLine(g.cr, Circle(0, 0, 20), g.ink.accent, g.ink.line, kOutline | kShade, g.ink.width * 0.7);
    Fill(g.cr, Circle(0, 0, 9), g.ink.line);
    Fill(g.cr, Circle(-7, -7, 5), pal::kWhite);
}

void Flame(const G& g) {
    g.Body(Smooth(
        {{0, -46}, {18, -18}, {34, 6}, {28, 32}, {0, 44}, {-28, 32}, {-34, 6}, {-22, -10}, {-10, -22}}));
    g.Accent(Smooth({{2, -8}, {14, 10}, {14, 28}, {0, 36}, {-14, 28}, {-14, 12}}));
}

void Gem(const G& g) {
    const std::vector<Pt> pts{{-28, -32}, {28, -32}, {46, -10}, {0, 42}, {-46, -10}};
    g.Body([pts](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_close_path(cr);
    });
    const Color facet = WithAlpha(g.ink.line, 0.45);
    for (const auto& l : std::vector<std::vector<Pt>>{
             {{-46, -10}, {46, -10}}, {{-14, -32}, {-20, -10}, {0, 42}}, {{14, -32}, {20, -10}, {0, 42}}}) {
        OutlinedStroke(g.cr, l, facet, facet, 3, 0);
    }
}

void Target(const G& g) {
    // These are full discs, not rings, so they must be painted from largest to smallest; each
    // leaves only a band of the one beneath.
    g.Body(Circle(0, 0, 44));
    ShapeLine(g.cr, Circle(0, 0, 30), g.ink.accent, g.ink.line, kOutline, g.ink.width * 0.6);
    ShapeLine(g.cr, Circle(0, 0, 17), g.ink.fill, g.ink.line, kOutline, g.ink.width * 0.6);
    ShapeLine(g.cr, Circle(0, 0, 7), g.ink.accent, g.ink.line, kOutline, g.ink.width * 0.6);
}

void Dice(const G& g) {
    g.Body(RoundRect(-40, -40, 80, 80, 18));
    for (auto [x, y] : {std::pair{-20.0, -20.0}, {20.0, -20.0}, {0.0, 0.0}, {-20.0, 20.0}, {20.0, 20.0}}) {
        Fill(g.cr, Circle(x, y, 7.5), g.ink.line);
    }
}

void Cards(const G& g) {
    ShapeLine(g.cr, Placed(RoundRect(-24, -34, 48, 68, 9), -12, 0, -0.28), g.ink.accent, g.ink.line,
              g.ink.fx & ~kShade, g.ink.width);
    g.Body(Placed(RoundRect(-24, -34, 48, 68, 9), 14, 2, 0.18));
    {
        // Repeats the offset (14, 2) and the turn of 0.18 given to the front card, so the heart
        // sits square on it. Change both together.
        Local l(g.cr, 14, 2, 1, 0.18);
        g.Accent(Heart(0, 2, 26));
    }
}

// dir is 1 for right and -1 for left; it mirrors x, taking the tip from (16, 0) to (-16, 0).
void Chevron(const G& g, int dir) {
    OutlinedStroke(g.cr, {{dir * -12.0, -32}, {dir * 16.0, 0}, {dir * -12.0, 32}}, g.ink.fill, g.ink.line, 20,
                   g.dw);
}

void Frames(const G& g) {
    ShapeLine(g.cr, Placed(RoundRect(-30, -26, 60, 52, 8), -12, -8, -0.22), g.ink.accent, g.ink.line,
              g.ink.fx & ~kShade, g.ink.width);
    // Stays in force to the end of the function, so the front frame, its hills and its sun all
    // tilt together. It needs a name: a temporary would restore the context at once.
    Local l(g.cr, 12, 8, 1, 0.12);
    g.Body(RoundRect(-32, -27, 64, 54, 8));
    Fill(g.cr, Poly({{-24, 18}, {-6, -6}, {6, 8}, {14, 0}, {24, 18}}), WithAlpha(g.ink.line, 0.5));
    Fill(g.cr, Circle(14, -12, 6), WithAlpha(g.ink.accent, 0.9));
}

void Bolt(const G& g) {
    const std::vector<Pt> pts{{8, -46}, {-30, 6}, {-4, 6}, {-12, 46}, {30, -8}, {4, -8}};
    g.Body([pts](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_close_path(cr);
    });
}

void MedalGlyph(const G& g) {
    // The ribbons come first, and their lower ends at y = -10 and -6 disappear under the disc.
    g.Accent(Union({Poly({{-22, -46}, {-4, -46}, {10, -10}, {-6, -6}}),
                    Poly({{22, -46}, {4, -46}, {-10, -10}, {6, -6}})}));
    g.Body(Circle(0, 14, 30));
    g.Accent(Star(0, 15, 16, 7, 5, 0, 2));
}

void GridGlyph(const G& g) {
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            if (r == 1 && c == 1) {
                g.Accent(RoundRect(4, 4, 38, 38, 10));
            } else {
                // The step of 46 is a 38-unit cell plus a gap of 8, giving cells from -42 to -4
                // and from 4 to 42. The accent cell's fixed (4, 4) is the same formula at r = c =
                // 1.
                g.Body(RoundRect(-42 + c * 46, -42 + r * 46, 38, 38, 10));
            }
        }
    }
}

void Refresh(const G& g) {
    // Covers 306 degrees and leaves a 54-degree gap centred on the top. The arrowhead goes on the
    // first point, about (13.6, -26.7), so changing the start angle moves it but does not turn it.
    auto arc = Arc(0, 0, 30, -M_PI * 0.35, M_PI * 1.35, 28);
    OutlinedStroke(g.cr, arc, g.ink.fill, g.ink.line, 13, g.dw);
    const Pt e = arc.front();
    g.Body(Poly({{e.x - 16, e.y - 12}, {e.x + 20, e.y - 14}, {e.x + 4, e.y + 18}}));
}

}  // namespace

namespace {
// One flag for each thread, so leaving glyphs out here does not affect pictures drawn on other
// threads at the same time.
thread_local bool glyphsLeftOut = false;
}  // namespace

GlyphsLeftOut::GlyphsLeftOut() : before_(glyphsLeftOut) {
    glyphsLeftOut = true;
}
GlyphsLeftOut::~GlyphsLeftOut() {
    // Puts back the earlier value rather than false, so when guards are nested the end of the
    // inner one leaves the outer in force. Guards must therefore end in reverse order, on the
    // thread that made them.
    glyphsLeftOut = before_;
}

// size must be above zero: it sets the scale, which the outline width is divided by, and cairo
// rejects a zero scale. Size 50 gives a scale of 0.5, so the design box covers 50 pixels.
void DrawGlyph(cairo_t* cr, Glyph glyph, double cx, double cy, double size, const GlyphInk& ink) {
    if (glyphsLeftOut) return;
    const double s = size / 100.0;
    Local local(cr, cx, cy, s);
    const G g{cr, ink, ink.width / s};
    // There is no default, so a value without a case draws nothing, and compilers can warn when a
    // new Glyph is not handled here.
    switch (glyph) {
        case Glyph::Home:
            Home(g);
            break;
        case Glyph::Calendar:
            Calendar(g);
            break;
        case Glyph::CalendarPage:
            Calendar(g, false);
            break;
        case Glyph::Trophy:
            Trophy(g);
            break;
        case Glyph::Gear:
            Gear(g);
            break;
        case Glyph::Back:
            Back(g);
            break;
        case Glyph::Pause:
            Pause(g);
            break;
        case Glyph::Play:
            Play(g);
            break;
        case Glyph::Close:
            Close(g);
            break;
        case Glyph::Bulb:
            Bulb(g);
            break;
        case Glyph::ZoomIn:
            Magnifier(g, 1);
            break;
        case Glyph::ZoomOut:
            Magnifier(g, -1);
            break;
        case Glyph::Magnifier:
            Magnifier(g, 0);
            break;
        case Glyph::Share:
            Share(g);
            break;
        case Glyph::Mail:
            Mail(g);
            break;
        case Glyph::Gamepad:
            Gamepad(g);
            break;
        case Glyph::Speaker:
            Speaker(g, true, false);
            break;
        case Glyph::SpeakerOff:
            Speaker(g, false, true);
            break;
        case Glyph::Note:
            Note(g);
            break;
        case Glyph::NoteOff:
            Note(g);
            Slash(g);
            break;
        case Glyph::Vibrate:
            Vibrate(g);
            break;
        case Glyph::VibrateOff:
            Vibrate(g);
            Slash(g);
            break;
        case Glyph::Star:
            g.Body(Star(0, 3, 49, 22, 5, 0, 5));
            break;
        case Glyph::Heart:
            g.Body(Heart(0, 5, 82));
            break;
        case Glyph::Tick:
            g.Stroke({{-34, 2}, {-10, 26}, {36, -26}}, 18);
            break;
        case Glyph::Cross:
            StrokeGroup(g, {{{-28, -28}, {28, 28}}, {{28, -28}, {-28, 28}}}, 18);
            break;
        case Glyph::Question:
            Question(g);
            break;
        case Glyph::Clock:
            Clock(g);
            break;
        case Glyph::Puzzle:
            Puzzle(g);
            break;
        case Glyph::Lock:
            Lock(g);
            break;
        case Glyph::Camera:
            Camera(g);
            break;
        case Glyph::Coin:
            Coin(g);
            break;
        case Glyph::Crown:
            Crown(g);
            break;
        case Glyph::Eye:
            Eye(g);
            break;
        case Glyph::Flame:
            Flame(g);
            break;
        case Glyph::Gem:
            Gem(g);
            break;
        case Glyph::Target:
            Target(g);
            break;
        case Glyph::Dice:
            Dice(g);
            break;
        case Glyph::Cards:
            Cards(g);
            break;
        case Glyph::ChevronLeft:
            Chevron(g, -1);
            break;
        case Glyph::ChevronRight:
            Chevron(g, 1);
            break;
        case Glyph::Frames:
            Frames(g);
            break;
        case Glyph::Bolt:
            Bolt(g);
            break;
        case Glyph::Medal:
            MedalGlyph(g);
            break;
        case Glyph::Grid:
            GridGlyph(g);
            break;
        case Glyph::Refresh:
            Refresh(g);
            break;
    }
}

}  // namespace ts::uiart
