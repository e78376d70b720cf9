/*
 * Draws small cartoon pictures, plain card shapes and stroked digits with cairo, each from
 * coordinates in a fixed box that is scaled to the requested size. DrawTileObject looks a name up
 * in the TileObjects table, sets the scale, stores the context and outline width in two
 * thread-local variables and calls the painter, which takes no arguments and reads them, mostly
 * through the helpers S, F and L. Painters work back to front, so the order of calls inside one
 * decides what covers what. DrawDeckShape and StrokeDigit get their context as an argument and
 * leave the thread-local pair alone.
 */
#include "Objects.h"

#include <cmath>
#include <cstdio>

#include "Glyphs.h"
#include "Widgets.h"

namespace ts::uiart {

namespace {

// Outline width in device pixels, not box units, so a picture keeps the same line weight at any
// size. Being per thread, it lets several threads draw different pictures at once.
thread_local double tLine = 4.5;
// Null until DrawTileObject sets it, so the painters below must be reached through that function.
thread_local cairo_t* tCr = nullptr;

// Eyes, mouths and noses share this colour; change it here and the faces stay consistent.
const Color kFace = Hex(0x3B2F45);  // eyes and mouths: deep plum, never black

void S(const Path& p, const Color& c, unsigned fx = kAll) {
    Shape(tCr, p, c, fx, tLine);
}
void F(const Path& p, const Color& c) {
    Fill(tCr, p, c);
}
// OutlinedStroke takes its widths in user units, so the pixel width is converted back through the
// current scale first: at scale 2, a line of 4.5 becomes 2.25 units. w itself is in box units and
// grows with the picture. The fabs keeps the width positive if the x axis is mirrored.
void L(const std::vector<Pt>& pts, const Color& c, double w) {
    double lw = tLine, dummy = 0;
    cairo_device_to_user_distance(tCr, &lw, &dummy);
    OutlinedStroke(tCr, pts, c, OutlineOf(c), w, std::fabs(lw));
}
// Samples a cubic Bezier at 21 points, both ends included, because the stroke helpers take point
// lists. At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8, so the curve goes three quarters
// of the way towards its control points. Without an outline the same colour is passed twice with a
// rim of 0, which suits thin face lines.
void Curve(Pt a, Pt c1, Pt c2, Pt b, const Color& col, double w, bool outline = true) {
    std::vector<Pt> pts;
    for (int i = 0; i <= 20; ++i) {
        const double t = i / 20.0, u = 1 - t;
        pts.push_back({u * u * u * a.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * b.x,
                       u * u * u * a.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * b.y});
    }
    if (outline) {
        L(pts, col, w);
    } else {
        OutlinedStroke(tCr, pts, col, col, w, 0);
    }
}
// The glint is offset to the upper left by fractions of r, so it scales with the eye: for r = 5 it
// sits at (-1.6, -2) from the centre with radius 1.8. It is not mirrored for the right eye, so
// both eyes appear lit from one side.
void Eye(double x, double y, double r) {
    F(Ellipse(x, y, r, r * 1.15), kFace);
    F(Circle(x - r * 0.32, y - r * 0.4, r * 0.36), pal::kWhite);
}
// Translucent, so it tints whatever is already there and has to be drawn after the face.
void Cheek(double x, double y, double r) {
    F(Ellipse(x, y, r, r * 0.62), WithAlpha(Hex(0xFF6F91), 0.45));
}
// y grows downwards, so control points below y make the mouth turn up at its ends. The lowest
// point lies 0.3375 * w under y, about 3.4 units for w = 10.
void Smile(double x, double y, double w) {
    Curve({x - w / 2, y}, {x - w / 4, y + w * 0.45}, {x + w / 4, y + w * 0.45}, {x + w / 2, y}, kFace, 4.5,
          false);
}
// Built with its base at the origin and its tip at (len, 0), then placed, so x and y give the
// point where the leaf is attached and angle turns it about that point. wid is the reach of the
// control points; the blade itself extends 0.75 * wid to each side. The lambda copies len and wid
// because the path is run after this function has returned.
Path Leaf(double x, double y, double len, double wid, double angle) {
    return Placed(
        [len, wid](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, len * 0.3, -wid, len * 0.75, -wid, len, 0);
            cairo_curve_to(cr, len * 0.75, wid, len * 0.3, wid, 0, 0);
            cairo_close_path(cr);
        },
        x, y, angle);
}

// ---- fruit -----------------------------------------------------------------------------------

void Apple() {
    // Stem and leaf come first so that the body covers their lower ends.
    L({{2, -26}, {6, -42}}, Hex(0x8A5A3C), 6);
    S(Leaf(6, -34, 26, 9, -0.5), pal::kLeaf);
    // The outline is symmetric about x = 0. The top point at y = -26 lies below its neighbours at
    // -34, which makes the dimple, and the 38 between two 42s does the same at the bottom.
    S(Smooth({{0, -26},
              {18, -34},
              {38, -22},
              {42, 4},
              {30, 34},
              {12, 42},
              {0, 38},
              {-12, 42},
              {-30, 34},
              {-42, 4},
              {-38, -22},
              {-18, -34}}),
      Hex(0xF2554A));
    F(Ellipse(-22, -12, 6, 10), WithAlpha(pal::kWhite, 0.7));
}

void Banana() {
    S(
        [](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -40, -28);
            cairo_curve_to(cr, -44, 14, -6, 40, 40, 22);
            cairo_curve_to(cr, 44, 20, 44, 14, 38, 12);
            cairo_curve_to(cr, 4, 20, -22, 2, -28, -30);
            cairo_close_path(cr);
        },
        Hex(0xFFD94A));
    F(Circle(-35, -30, 5), Hex(0x7A5230));
    F(Circle(41, 17, 3.5), Hex(0x7A5230));
    // A translucent darker line that follows the inner curve of the skin and suggests its ridge.
    Curve({-30, -14}, {-26, 8}, {-4, 22}, {22, 22}, WithAlpha(Hex(0xE0A62A), 0.8), 3, false);
}

void Cherries() {
    // Both stems end at (8, -38), where the leaf is attached, and start inside the circles drawn
    // later, which hide their lower ends.
    Curve({-16, 18}, {-14, -8}, {-2, -30}, {8, -38}, Hex(0x5E9E3A), 5);
    Curve({20, 20}, {18, -4}, {12, -26}, {8, -38}, Hex(0x5E9E3A), 5);
    S(Leaf(8, -38, 28, 10, -0.2), pal::kLeaf);
    S(Circle(-18, 24, 18), Hex(0xE8344E));
    S(Circle(20, 26, 18), Hex(0xE8344E));
    F(Ellipse(-24, 18, 4, 6), WithAlpha(pal::kWhite, 0.75));
    F(Ellipse(14, 20, 4, 6), WithAlpha(pal::kWhite, 0.75));
}

void Strawberry() {
    S(Smooth({{0, 44},
              {-22, 28},
              {-38, 2},
              {-36, -18},
              {-20, -28},
              {0, -26},
              {20, -28},
              {36, -18},
              {38, 2},
              {22, 28}}),
      Hex(0xF0424E));
    // Only the first entry names std::pair. It fixes the element type as a pair of doubles, and
    // the bare braces after it, integers included, convert to that type, so the first entry has to
    // stay in doubles.
    for (auto [x, y] : {std::pair{-18.0, -8.0},
                        {0.0, -12.0},
                        {18.0, -8.0},
                        {-24.0, 8.0},
                        {-8, 6},
                        {8, 6},
                        {24, 8},
                        {-14, 22},
                        {2, 22},
                        {16, 22},
                        {-2, 34}}) {
        F(Ellipse(x, y, 2.2, 3.4), Hex(0xFFE38A));
    }
    // Drawn after the seeds and the body so that the leafy crown lies over the top edge of the
    // fruit.
    S(Star(0, -28, 22, 9, 5, M_PI, 2), Hex(0x5DB548));
    L({{0, -34}, {3, -44}}, Hex(0x5DB548), 5);
}

void Pear() {
    L({{2, -32}, {6, -44}}, Hex(0x8A5A3C), 5);
    S(Leaf(6, -40, 22, 8, -0.35), pal::kLeaf);
    S(Smooth({{0, -34},
              {12, -28},
              {16, -10},
              {32, 10},
              {34, 30},
              {18, 42},
              {0, 44},
              {-18, 42},
              {-34, 30},
              {-32, 10},
              {-16, -10},
              {-12, -28}}),
      Hex(0xB8D94B));
    F(Ellipse(-18, 14, 5, 9), WithAlpha(pal::kWhite, 0.6));
}

void Watermelon() {
    // A slice with the flat cut on top: rind, a pale band, then the flesh with its seeds.
    auto slice = [](double r) {
        // A half disc: with y pointing down, the arc from 0 to pi runs through the bottom, and
        // closing the path draws the straight cut at y = -14. r is captured by copy since the path
        // outlives the call.
        return Path([r](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, -14, r, 0, M_PI);
            cairo_close_path(cr);
        });
    };
    // The three half discs share one centre and shrink by 6 units each, leaving 6-unit bands of
    // rind and pale green. Only the outermost asks for an outline.
    S(slice(47), Hex(0x4FAE4A), kOutline | kShade);
    F(slice(41), Hex(0xE8F5C8));
    S(slice(35), Hex(0xFF5A6E), kHighlight | kShade);
    for (auto [x, y] : {std::pair{-18.0, -4.0}, {0.0, 4.0}, {18.0, -4.0}, {-9, 12}, {9, 12}}) {
        // The tilt grows with the distance from the middle, so the seeds fan out: x = -18 gives
        // -0.36 radians and x = 18 gives 0.36.
        F(Placed(Ellipse(0, 0, 2.6, 4.4), x, y, x * 0.02), Hex(0x4A2A2E));
    }
}

void Orange() {
    S(Circle(0, 4, 40), Hex(0xFFA234));
    for (auto [x, y] : {std::pair{-14.0, 12.0}, {10.0, 22.0}, {20.0, -2.0}, {-4, 28}, {-22, 26}}) {
        F(Circle(x, y, 1.8), WithAlpha(Hex(0xD9761A), 0.8));
    }
    S(Leaf(2, -34, 26, 9, -0.4), pal::kLeaf);
    // Sits over the base of the leaf at (2, -34) and hides the join.
    F(Circle(0, -34, 4), Hex(0x7A5230));
    F(Ellipse(-20, -10, 6, 9), WithAlpha(pal::kWhite, 0.6));
}

void Grapes() {
    L({{0, -30}, {4, -44}}, Hex(0x7A5230), 5);
    S(Leaf(2, -38, 26, 10, -0.25), pal::kLeaf);
    const Color g = Hex(0x9B6AD6);
    // The list order is the stacking order, as each grape has its own outline and covers part of
    // the ones before it. The grape at (0, 20), for example, lies partly under the two at (-12,
    // 22) and (12, 22).
    for (auto [x, y] : {std::pair{-24.0, -20.0},
                        {0.0, -22.0},
                        {24.0, -20.0},
                        {-12.0, 0.0},
                        {12.0, 0.0},
                        {-24.0, 2.0},
                        {24.0, 2.0},
                        {0.0, 20.0},
                        {-12, 22},
                        {12, 22},
                        {0, 38}}) {
        S(Circle(x, y, 12.5), g);
    }
}

// ---- animals ---------------------------------------------------------------------------------

void Cat() {
    const Color fur = Hex(0xF7A24B);
    // Ears and head are passed as one path, so the outline and the shading are applied to the
    // whole silhouette and not to each part. The other animals with ears or bumps in a Union
    // follow the same pattern.
    S(Union({Poly({{-40, -8}, {-34, -44}, {-8, -28}}), Poly({{40, -8}, {34, -44}, {8, -28}}),
             Ellipse(0, 6, 42, 36)}),
      fur);
    F(Poly({{-32, -18}, {-30, -36}, {-16, -26}}), Hex(0xFFC9B8));
    F(Poly({{32, -18}, {30, -36}, {16, -26}}), Hex(0xFFC9B8));
    F(Ellipse(0, 18, 18, 12), Hex(0xFFE8D2));
    Eye(-15, 0, 5.5);
    Eye(15, 0, 5.5);
    F(Poly({{-5, 10}, {5, 10}, {0, 16}}), Hex(0xF47C8C));
    Curve({0, 16}, {-2, 22}, {-8, 24}, {-11, 20}, kFace, 3, false);
    Curve({0, 16}, {2, 22}, {8, 24}, {11, 20}, kFace, 3, false);
    // s mirrors the whiskers: the upper one rises from y = 14 to 11 and the lower one falls from
    // 20 to 23 on either side.
    for (int s : {-1, 1}) {
        L({{s * 24.0, 14}, {s * 41.0, 11}}, Hex(0xFFF3E0), 2.4);
        L({{s * 24.0, 20}, {s * 41.0, 23}}, Hex(0xFFF3E0), 2.4);
    }
    for (double x : {-8.0, 0.0, 8.0}) F(Ellipse(x, -26, 2.4, 6), Hex(0xD97F2A));
}

void Dog() {
    const Color fur = Hex(0xE0B07A);
    const Color ear = Hex(0x9A6440);
    // The ears go first so that the head overlaps their inner edges; their opposite angles make
    // them mirror images.
    S(Placed(Ellipse(0, 0, 13, 26), -31, 2, 0.3), ear);
    S(Placed(Ellipse(0, 0, 13, 26), 31, 2, -0.3), ear);
    S(Ellipse(0, 2, 34, 38), fur);
    // The patch has to come before the eye at (13, -6), which lies partly on it.
    F(Ellipse(14, -14, 11, 12), Hex(0xC48D5A));
    S(Ellipse(0, 20, 20, 15), Hex(0xFFF0DC), kOutline | kHighlight);
    Eye(-13, -6, 5);
    Eye(13, -6, 5);
    S(Ellipse(0, 12, 8, 6), kFace, kOutline | kHighlight);
    Curve({-8, 26}, {-4, 30}, {4, 30}, {8, 26}, kFace, 3, false);
    // Drawn after the mouth line, whose lowest point is y = 29, so the tongue from 26 to 36 covers
    // its middle.
    S(Ellipse(0, 31, 6, 5), Hex(0xFF8FA3), kOutline);
}

void Fish() {
    const Color body = Hex(0x4DB2F0);
    S(Union({Smooth({{-34, 0}, {-8, -26}, {22, -22}, {38, 0}, {22, 22}, {-8, 26}}),
             Poly({{-30, 0}, {-48, -20}, {-44, 0}, {-48, 20}})}),
      body);
    // Its base points lie on the upper edge of the body, so the fin is painted over that edge as a
    // separate, darker piece.
    S(Poly({{-2, -22}, {12, -36}, {16, -20}}), Hex(0x2F8FD0), kOutline);
    F(Placed(Ellipse(0, 0, 4, 16), -4, 0, 0), WithAlpha(pal::kWhite, 0.45));
    F(Placed(Ellipse(0, 0, 4, 13), 8, 0, 0), WithAlpha(pal::kWhite, 0.45));
    F(Circle(24, -6, 7), pal::kWhite);
    // One unit right of the white's centre, so the fish looks the way it swims, with the tail on
    // the left.
    Eye(25, -6, 4);
    Smile(30, 8, 8);
}

void Chick() {
    const Color y = Hex(0xFFD640);
    S(Union({Circle(0, 8, 36), Ellipse(2, -34, 5, 8)}), y);
    S(Placed(Ellipse(0, 0, 10, 16), -34, 12, 0.6), Hex(0xF6BE28), kOutline);
    S(Placed(Ellipse(0, 0, 10, 16), 34, 12, -0.6), Hex(0xF6BE28), kOutline);
    Eye(-12, -2, 5);
    Eye(12, -2, 5);
    S(Poly({{-8, 8}, {8, 8}, {0, 18}}), Hex(0xFF8A3D), kOutline);
    Cheek(-20, 10, 6);
    Cheek(20, 10, 6);
    // The feet start at y = 44, the lowest point of the body circle, and end at 48, inside the box
    // edge at 50.
    L({{-10, 44}, {-10, 48}}, Hex(0xFF8A3D), 4);
    L({{10, 44}, {10, 48}}, Hex(0xFF8A3D), 4);
}

void Rabbit() {
    const Color fur = Hex(0xF6F1F8);
    const Color line = Hex(0x9C8BA8);
    for (int s : {-1, 1}) {
        // S takes no line colour, so the pale fur uses ShapeLine with an explicit one and
        // otherwise the same effects and width. The ears are drawn before the head, which hides
        // their roots.
        ShapeLine(tCr, Placed(Ellipse(0, 0, 10, 26), s * 15.0, -24, s * 0.18), fur, line, kAll, tLine);
        // Same centre and angle as the outer ear with smaller radii, which keeps the pink inside
        // it.
        F(Placed(Ellipse(0, 0, 5, 18), s * 15.0, -24, s * 0.18), Hex(0xFFB6C9));
    }
    ShapeLine(tCr, Ellipse(0, 16, 34, 28), fur, line, kAll, tLine);
    Eye(-12, 10, 4.6);
    Eye(12, 10, 4.6);
    F(Ellipse(0, 20, 5, 3.6), Hex(0xF47C8C));
    Curve({0, 23}, {-2, 28}, {-6, 29}, {-8, 27}, kFace, 2.6, false);
    Curve({0, 23}, {2, 28}, {6, 29}, {8, 27}, kFace, 2.6, false);
    Cheek(-20, 22, 6);
    Cheek(20, 22, 6);
}

void Frog() {
    const Color g = Hex(0x6BC24A);
    S(Union({Ellipse(0, 12, 42, 30), Circle(-22, -16, 15), Circle(22, -16, 15)}), g);
    F(Circle(-22, -16, 9), pal::kWhite);
    F(Circle(22, -16, 9), pal::kWhite);
    // Both pupils are shifted by (1, 1) from the centres of the whites at (-22, -16) and (22,
    // -16). The shift is deliberately equal, not mirrored, so the frog looks in one direction.
    Eye(-21, -15, 4.5);
    Eye(23, -15, 4.5);
    Curve({-24, 14}, {-10, 30}, {10, 30}, {24, 14}, kFace, 4, false);
    Cheek(-30, 18, 6);
    Cheek(30, 18, 6);
    F(Circle(-5, 4, 1.8), kFace);
    F(Circle(5, 4, 1.8), kFace);
}

void Pig() {
    const Color p = Hex(0xFFA9C2);
    S(Union({Poly({{-38, -14}, {-34, -42}, {-12, -30}}), Poly({{38, -14}, {34, -42}, {12, -30}}),
             Ellipse(0, 4, 42, 36)}),
      p);
    S(Ellipse(0, 14, 16, 12), Hex(0xFF8FB0), kOutline | kHighlight);
    F(Ellipse(-5, 14, 3, 4.5), Hex(0xC8537A));
    F(Ellipse(5, 14, 3, 4.5), Hex(0xC8537A));
    Eye(-16, -6, 5);
    Eye(16, -6, 5);
    Cheek(-28, 14, 6);
    Cheek(28, 14, 6);
}

void Bear() {
    const Color fur = Hex(0xB57C4F);
    S(Union({Circle(-28, -26, 13), Circle(28, -26, 13), Ellipse(0, 4, 40, 36)}), fur);
    F(Circle(-28, -26, 6), Hex(0xE3B58A));
    F(Circle(28, -26, 6), Hex(0xE3B58A));
    S(Ellipse(0, 16, 18, 14), Hex(0xF1D2AE), kOutline | kHighlight);
    // The nose has a highlight but no outline, as its fill is already the dark face colour.
    S(Ellipse(0, 10, 7, 5), kFace, kHighlight);
    Curve({-6, 20}, {-2, 24}, {2, 24}, {6, 20}, kFace, 3, false);
    Eye(-15, -6, 5);
    Eye(15, -6, 5);
}

void Owl() {
    const Color body = Hex(0x8E6AC8);
    S(Union({Poly({{-34, -20}, {-30, -44}, {-14, -30}}), Poly({{34, -20}, {30, -44}, {14, -30}}),
             Ellipse(0, 6, 38, 40)}),
      body);
    F(Ellipse(0, 22, 22, 20), Hex(0xD9C8F2));
    for (auto [x, y] : {std::pair{-8.0, 16.0}, {8.0, 16.0}, {0.0, 26.0}}) {
        // Each feather is a shallow cup 10 units wide that sags 3 units, three quarters of its
        // control offset of 4.
        Curve({x - 5, y}, {x - 2, y + 4}, {x + 2, y + 4}, {x + 5, y}, Hex(0xA98BD8), 2.6, false);
    }
    for (int s : {-1, 1}) {
        // With centres at 15 and radius 13, the whites leave a gap of 4 units between them.
        S(Circle(s * 15.0, -8, 13), pal::kWhite, kOutline);
        Eye(s * 15.0, -8, 6.5);
    }
    S(Poly({{-6, 2}, {6, 2}, {0, 12}}), Hex(0xFFB23D), kOutline);
    L({{-10, 46}, {-10, 48}}, Hex(0xFFB23D), 5);
    L({{10, 46}, {10, 48}}, Hex(0xFFB23D), 5);
}

// ---- things ----------------------------------------------------------------------------------

void StarObj() {
    S(Star(0, 4, 46, 21, 5, 0, 5), Hex(0xFFC83D));
    Eye(-10, 2, 3.6);
    Eye(10, 2, 3.6);
    Smile(0, 11, 10);
}

void HeartObj() {
    S(Heart(0, 6, 86), Hex(0xFF5C8A));
    F(Ellipse(-20, -14, 7, 10), WithAlpha(pal::kWhite, 0.65));
}

void House() {
    S(RoundRect(-32, -6, 64, 48, 5), Hex(0xFFF0D6));
    // After the wall and before the roof, so the slope of the roof overlaps the foot of the
    // chimney.
    S(Rect(18, -40, 12, 24), Hex(0xB5675A), kOutline);
    S(Poly({{-44, -2}, {0, -40}, {44, -2}}), Hex(0xE8574E));
    S(RoundRect(-10, 14, 20, 28, 4), Hex(0x4FA3D8), kOutline | kHighlight);
    F(Circle(6, 28, 2.2), Hex(0xFFD640));
    S(RoundRect(-28, 4, 14, 14, 3), Hex(0xBDE6FF), kOutline);
    S(RoundRect(14, 4, 14, 14, 3), Hex(0xBDE6FF), kOutline);
}

void Car() {
    const Color body = Hex(0x2BB3A3);
    S(Union({RoundRect(-44, -2, 88, 28, 12), RoundRect(-26, -24, 50, 30, 12)}), body);
    F(RoundRect(-20, -18, 19, 16, 5), Hex(0xD8F3FF));
    F(RoundRect(3, -18, 16, 16, 5), Hex(0xD8F3FF));
    F(RoundRect(36, 4, 8, 6, 3), Hex(0xFFE07A));
    // The wheel centres lie on the bottom edge of the body at y = 26, so half of each wheel shows
    // below the car. They come last to cover that edge.
    for (double x : {-24.0, 24.0}) {
        S(Circle(x, 26, 11), Hex(0x4A4458));
        F(Circle(x, 26, 4.5), Hex(0xD9D4E2));
    }
}

void Umbrella() {
    // The shaft starts at y = -6, above the canopy's lower edge in the middle, so the canopy drawn
    // later hides its top.
    L({{0, -6}, {0, 30}}, Hex(0x8A5A3C), 5);
    Curve({0, 30}, {0, 42}, {-14, 42}, {-14, 32}, Hex(0x8A5A3C), 5);
    const Path canopy = [](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -46, -2);
        cairo_curve_to(cr, -44, -40, 44, -40, 46, -2);
        // Four scallops lead back from right to left, each 23 units wide. Their ends lie at y = -2
        // and their middles rise 4.5 units to -6.5.
        cairo_curve_to(cr, 38, -8, 30, -8, 23, -2);
        cairo_curve_to(cr, 16, -8, 7, -8, 0, -2);
        cairo_curve_to(cr, -7, -8, -16, -8, -23, -2);
        cairo_curve_to(cr, -30, -8, -38, -8, -46, -2);
        cairo_close_path(cr);
    };
    S(canopy, Hex(0xFF7A59));
    // The stripe is a plain trapezoid that extends past the canopy, and the clip trims it to the
    // curved shape. A clip can only shrink, so save and restore bracket it. The current path is
    // not part of the saved state, hence the explicit new path before the canopy is traced.
    cairo_save(tCr);
    cairo_new_path(tCr);
    canopy(tCr);
    cairo_clip(tCr);
    F(Poly({{-10, -40}, {10, -40}, {16, 0}, {-16, 0}}), Hex(0xFFD24A));
    cairo_restore(tCr);
    // The knob spans y = -37 to -31 while the canopy peaks at -30.5, so it has to follow the
    // restore or the clip would remove it.
    F(Circle(0, -34, 3), Hex(0x8A5A3C));
}

void Balloon() {
    Curve({0, 26}, {-10, 34}, {10, 40}, {-2, 48}, Hex(0x9C97AA), 2.5, false);
    // The tip of the knot at y = 22 disappears under the balloon, which reaches down to 26.
    S(Poly({{-6, 30}, {6, 30}, {0, 22}}), Hex(0x3E8EE0), kOutline);
    S(Smooth({{0, -44}, {26, -36}, {34, -10}, {22, 14}, {0, 26}, {-22, 14}, {-34, -10}, {-26, -36}}),
      Hex(0x4C9BEA));
    F(Ellipse(-14, -22, 6, 11), WithAlpha(pal::kWhite, 0.7));
}

void Rocket() {
    // Fins and flame are laid down first, and the hull then covers their inner ends.
    S(Union(
          {Poly({{-14, 14}, {-32, 36}, {-30, 14}, {-16, 0}}), Poly({{14, 14}, {32, 36}, {30, 14}, {16, 0}})}),
      Hex(0xFF6B5A));
    S(Smooth({{0, 14}, {10, 28}, {0, 46}, {-10, 28}}), Hex(0xFFC83D), kOutline);
    S(Smooth({{0, -46}, {14, -30}, {18, 0}, {14, 24}, {-14, 24}, {-18, 0}, {-14, -30}}), Hex(0xF4F1FA));
    cairo_save(tCr);
    cairo_new_path(tCr);
    // Repeats the hull's points so that the red nose, a simple rectangle down to y = -26, is cut
    // to the hull's shape. Both lists have to change together.
    Smooth({{0, -46}, {14, -30}, {18, 0}, {14, 24}, {-14, 24}, {-18, 0}, {-14, -30}})(tCr);
    cairo_clip(tCr);
    F(Rect(-30, -60, 60, 34), Hex(0xFF6B5A));
    cairo_restore(tCr);
    S(Circle(0, -4, 8), Hex(0x6FC8F5), kOutline | kHighlight);
}

void Flower() {
    L({{0, 10}, {0, 46}}, Hex(0x5DB548), 6);
    S(Leaf(0, 34, 22, 8, -0.6), pal::kLeaf);
    // An angle of pi + 0.6 mirrors the -0.6 of the first leaf, so one points up to the right and
    // the other up to the left.
    S(Leaf(0, 30, 22, 8, M_PI + 0.6), pal::kLeaf);
    std::vector<Path> petals;
    // Six petals at 60 degree steps, 20 units from the centre at (0, -8). Neighbours are therefore
    // also 20 apart and, with radius 14, overlap, so the union has no gaps between petals. Their
    // inner edges lie 6 units from the centre, under the 12-unit disc drawn next.
    for (int k = 0; k < 6; ++k) {
        const double a = k * M_PI / 3;
        petals.push_back(Circle(std::cos(a) * 20, -8 + std::sin(a) * 20, 14));
    }
    S(Union(petals), Hex(0xFF8FB5));
    S(Circle(0, -8, 12), Hex(0xFFC83D));
    Eye(-4, -10, 2.2);
    Eye(4, -10, 2.2);
}

void Sun() {
    for (int k = 0; k < 10; ++k) {
        const double a = k * M_PI / 5;
        // One upright ray is turned about the origin in steps of 36 degrees. Its base is 32 units
        // out, just beyond the 30-unit disc.
        S(Placed(Poly({{-7, -32}, {7, -32}, {0, -46}}), 0, 0, a), Hex(0xFFB72E), kOutline);
    }
    S(Circle(0, 0, 30), Hex(0xFFD640));
    Eye(-10, -4, 3.8);
    Eye(10, -4, 3.8);
    Smile(0, 6, 14);
    Cheek(-18, 8, 5);
    Cheek(18, 8, 5);
}

void Moon() {
    // A disc with a second disc cut out of it; the cut edge gets its outline back afterwards.
    const Color c = Hex(0xFFE27A);
    const Path bite = Circle(18, -12, 31);
    // Twice the line width, since half of the stroke along the bite is erased again below.
    double lw = tLine * 2, dummy = 0;
    cairo_device_to_user_distance(tCr, &lw, &dummy);
    // The group gives the moon its own layer. Clearing the bite then removes only the moon's
    // pixels and leaves the background intact.
    cairo_push_group(tCr);
    S(Circle(-4, 4, 40), c);
    cairo_save(tCr);
    cairo_new_path(tCr);
    // Widens the clip by one line width, so the new edge may reach across the disc's own outline
    // but not beyond it.
    Circle(-4, 4, 40 + std::fabs(lw) / 2)(tCr);
    cairo_clip(tCr);
    Stroke(tCr, bite, OutlineOf(c), std::fabs(lw));
    cairo_restore(tCr);
    // Has to follow the stroke: it erases the bite with the inner half of the line and leaves the
    // outer half as the crescent's edge. With a line of 4.5 units, 9 are stroked and 4.5 remain.
    // CLEAR ignores the source colour, so the white passed to Fill has no effect.
    cairo_set_operator(tCr, CAIRO_OPERATOR_CLEAR);
    Fill(tCr, bite, pal::kWhite);
    cairo_set_operator(tCr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(tCr);
    cairo_paint(tCr);
    // The face is drawn after the group has been painted and stays left of the bite, which begins
    // at x = -13.
    Curve({-30, -2}, {-27, 2}, {-22, 2}, {-19, -2}, kFace, 3, false);
    Smile(-22, 14, 10);
    Cheek(-32, 12, 4.5);
    Sparkle(tCr, 32, 30, 9, Hex(0xFFC83D));
}

void Cupcake() {
    S(Poly({{-30, 6}, {30, 6}, {22, 44}, {-22, 44}}), Hex(0x3FBFB0));
    // The pleats narrow with the case: the one at x = 16 runs from 13 to 19 at the top and from 10
    // to 14 at the bottom.
    for (double x : {-16.0, 0.0, 16.0})
        F(Poly({{x - 3, 10}, {x + 3, 10}, {x * 0.75 + 2, 40}, {x * 0.75 - 2, 40}}),
          WithAlpha(pal::kWhite, 0.35));
    S(Smooth({{-36, 8}, {-30, -10}, {-14, -18}, {0, -30}, {14, -18}, {30, -10}, {36, 8}}), Hex(0xFFA6C4));
    S(Circle(2, -32, 8), Hex(0xE8344E));
    for (auto [x, y, c] : {std::tuple{-16.0, -4.0, 0xFFD640u},
                           {10.0, -10.0, 0x55A8F0u},
                           {20, 0, 0x7CCB4Eu},
                           {-4, -14, 0xFFFFFFu}}) {
        // The sprinkle is centred on the origin, so it turns about its own middle. Deriving the
        // tilt from x varies the angles, from -0.8 to 1.0 radians.
        F(Placed(RoundRect(-4, -1.5, 8, 3, 1.5), x, y, x * 0.05), Hex(c));
    }
}

void IceCream() {
    S(Poly({{-20, 4}, {20, 4}, {0, 48}}), Hex(0xF2B766));
    Stroke(tCr, Poly({{-10, 14}, {6, 30}}), WithAlpha(Hex(0xC98738), 0.8), 2.5);
    Stroke(tCr, Poly({{10, 14}, {-4, 34}}), WithAlpha(Hex(0xC98738), 0.8), 2.5);
    // The scoops go down after the cone and from the top one to the lower pair, which overlaps the
    // bottom of the pink one.
    S(Circle(0, -28, 18), Hex(0xFF9FC0));
    S(Union({Circle(-12, -6, 16), Circle(12, -6, 16)}), Hex(0xFFF0D0));
    S(Circle(4, -46, 6), Hex(0xE8344E));
}

void Mushroom() {
    S(Smooth({{-14, 4}, {14, 4}, {16, 30}, {10, 42}, {-10, 42}, {-16, 30}}), Hex(0xFFF0DC));
    // The cap's lower edge bulges down to y = 12.5 and covers the top of the stem, which starts
    // near 4.
    S(
        [](cairo_t* cr) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -44, 8);
            cairo_curve_to(cr, -44, -40, 44, -40, 44, 8);
            cairo_curve_to(cr, 20, 14, -20, 14, -44, 8);
            cairo_close_path(cr);
        },
        Hex(0xF0504A));
    F(Circle(-20, -10, 7), pal::kWhite);
    F(Circle(8, -22, 8), pal::kWhite);
    F(Circle(26, -4, 5), pal::kWhite);
    Eye(-6, 22, 3.4);
    Eye(6, 22, 3.4);
}

void Cactus() {
    S(RoundRect(-26, 30, 52, 16, 5), Hex(0xE8845A));
    // Trunk, arms and elbows form one path. The trunk ends at y = 34, so it overlaps the pot's
    // rim, which starts at 30.
    S(Union({RoundRect(-12, -40, 24, 74, 12), RoundRect(-34, -14, 14, 30, 7), RoundRect(-34, 6, 30, 12, 6),
             RoundRect(20, -26, 14, 30, 7), RoundRect(4, -6, 30, 12, 6)}),
      Hex(0x62BB5A));
    Eye(-5, -12, 3);
    Eye(5, -12, 3);
    Smile(0, -4, 8);
    S(Circle(0, -42, 6), Hex(0xFF8FB5), kOutline);
}

void Clock() {
    GlyphInk ink;
    ink.fill = Hex(0xFFF6E5);
    ink.line = Hex(0x7B5A9C);
    ink.accent = Hex(0xFF7A59);
    double lw = tLine, d = 0;
    cairo_user_to_device_distance(tCr, &lw, &d);
    ink.width = tLine;
    S(Union({Circle(-30, -32, 12), Circle(30, -32, 12)}), Hex(0x8D7BE0));
    S(Circle(0, 4, 42), Hex(0x8D7BE0));
    // The dial reuses the shared glyph in its own colours, at size 74 so that a purple border of
    // the 84-unit case stays visible.
    DrawGlyph(tCr, Glyph::Clock, 0, 4, 74, ink);
}

}  // namespace

// Built on first use; the language makes that initialisation safe when several threads arrive
// together. Names are lookup keys and need not match the painter, as with "alarm" and Clock. If a
// name appeared twice, the first entry would be drawn.
const std::vector<TileObject>& TileObjects() {
    static const std::vector<TileObject> kObjects{
        {"apple", "a red apple with a leaf", Apple},
        {"banana", "a yellow banana", Banana},
        {"cherries", "a pair of red cherries", Cherries},
        {"strawberry", "a strawberry with seeds", Strawberry},
        {"pear", "a green pear", Pear},
        {"watermelon", "a watermelon slice", Watermelon},
        {"orange", "an orange with a leaf", Orange},
        {"grapes", "a bunch of purple grapes", Grapes},
        {"cat", "an orange cat face", Cat},
        {"dog", "a dog face with floppy ears", Dog},
        {"fish", "a blue fish", Fish},
        {"chick", "a yellow chick", Chick},
        {"rabbit", "a white rabbit face", Rabbit},
        {"frog", "a green frog face", Frog},
        {"pig", "a pink pig face", Pig},
        {"bear", "a brown bear face", Bear},
        {"owl", "a purple owl", Owl},
        {"star", "a smiling yellow star", StarObj},
        {"heart", "a pink heart", HeartObj},
        {"house", "a little house", House},
        {"car", "a teal car", Car},
        {"umbrella", "a coral umbrella", Umbrella},
        {"balloon", "a blue balloon", Balloon},
        {"rocket", "a rocket", Rocket},
        {"flower", "a pink flower", Flower},
        {"sun", "a smiling sun", Sun},
        {"moon", "a sleepy crescent moon", Moon},
        {"cupcake", "a cupcake with a cherry", Cupcake},
        {"icecream", "an ice-cream cone", IceCream},
        {"mushroom", "a red mushroom", Mushroom},
        {"cactus", "a smiling cactus", Cactus},
        {"alarm", "a purple alarm clock", Clock},
    };
    return kObjects;
}

// The painters' box is 100 units wide, so size 200 gives a scale of 2, while line is passed on
// unscaled. The previous context and width are put back afterwards, so a painter could itself draw
// another object. An unknown name prints a message and leaves the canvas unchanged.
void DrawTileObject(cairo_t* cr, const std::string& name, double cx, double cy, double size, double line) {
    for (const TileObject& o : TileObjects()) {
        if (name != o.name) continue;
        Local local(cr, cx, cy, size / 100.0);
        cairo_t* saved = tCr;
        const double savedLine = tLine;
        tCr = cr;
        tLine = line;
        o.draw();
        tCr = saved;
        tLine = savedLine;
        return;
    }
    std::fprintf(stderr, "ts_uiart_tool: no tile object named '%s'\n", name.c_str());
}

// ---- logic deck ------------------------------------------------------------------------------

const std::vector<std::string>& DeckShapes() {
    static const std::vector<std::string> kShapes{"star", "heart", "circle", "leaf", "drop"};
    return kShapes;
}

// Works in the same 100-unit box as the tile objects. Any name other than the four tested here
// gets the drop, without a message.
void DrawDeckShape(cairo_t* cr, const std::string& shape, double cx, double cy, double size,
                   const Color& fill, const Color& line, double width) {
    Local local(cr, cx, cy, size / 100.0);
    Path p;
    if (shape == "star") {
        p = Star(0, 4, 48, 22, 5, 0, 5);
    } else if (shape == "heart") {
        p = Heart(0, 6, 76);
    } else if (shape == "circle") {
        p = Circle(0, 0, 42);
    } else if (shape == "leaf") {
        // The leaf starts at (-40, 36) and runs 108 units up to the right at 45 degrees, so its
        // tip is near (36, -40). The vein drawn below lies on the same diagonal, and changes to
        // one must be matched in the other.
        p = Leaf(-40, 36, 108, 34, -M_PI / 4);
    } else {
        p = [](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, 0, -48);
            cairo_curve_to(c, 14, -26, 36, -6, 36, 14);
            cairo_curve_to(c, 36, 34, 20, 46, 0, 46);
            cairo_curve_to(c, -20, 46, -36, 34, -36, 14);
            cairo_curve_to(c, -36, -6, -14, -26, 0, -48);
            cairo_close_path(c);
        };
    }
    ShapeLine(cr, p, fill, line, kAll, width);
    if (shape == "leaf") {
        // width is in device pixels, so the vein's 70 percent share is converted to box units
        // before stroking.
        double lw = width * 0.7, d = 0;
        cairo_device_to_user_distance(cr, &lw, &d);
        OutlinedStroke(cr, {{-30, 26}, {26, -30}}, line, line, std::fabs(lw), 0);
    }
    if (shape == "circle") Fill(cr, Ellipse(-16, -16, 8, 12), WithAlpha(pal::kWhite, 0.9));
}

// ---- digits ----------------------------------------------------------------------------------

double DigitWidth(double h) {
    // Slightly more than the 60-unit box of StrokeDigit: a height of 100 gives 62, which leaves a
    // little space between digits set side by side.
    return h * 0.62;
}

void StrokeDigit(cairo_t* cr, int digit, double x, double y, double h, const Color& fill, const Color& line,
                 double width, double outline) {
    // Strokes in a 60 x 100 box.
    auto arc = [](double cx, double cy, double rx, double ry, double a0, double a1) {
        // Returns 19 points from a0 to a1 inclusive. Angle 0 is to the right and, as y points
        // down, growing angles run clockwise on screen, so 1.5 * pi is the top. Ends beyond 2 * pi
        // let an arc pass through angle 0 without a break.
        std::vector<Pt> p;
        for (int i = 0; i <= 18; ++i) {
            const double a = a0 + (a1 - a0) * i / 18;
            p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
        return p;
    };
    std::vector<std::vector<Pt>> strokes;
    switch (digit) {
        case 0:
            strokes.push_back(arc(30, 50, 24, 42, 0, 2 * M_PI));
            break;
        case 1:
            strokes.push_back({{16, 22}, {34, 8}, {34, 92}});
            break;
        case 2: {
            auto a = arc(30, 32, 22, 24, M_PI * 1.1, M_PI * 2.15);
            a.push_back({8, 92});
            a.push_back({54, 92});
            strokes.push_back(a);
            break;
        }
        case 3: {
            auto a = arc(29, 29, 21, 21, M_PI * 1.1, M_PI * 2.5);
            // The upper bowl ends at its bottom, (29, 50), and the lower one begins at its top,
            // (29, 48), so joining the lists makes one continuous stroke with a small notch.
            auto b = arc(29, 70, 23, 22, M_PI * 1.5, M_PI * 2.9);
            a.insert(a.end(), b.begin(), b.end());
            strokes.push_back(a);
            break;
        }
        case 4:
            // One stroke without lifting: up the stem, down the diagonal to the left, then across
            // the bar.
            strokes.push_back({{40, 92}, {40, 8}, {6, 66}, {56, 66}});
            break;
        case 5: {
            std::vector<Pt> a{{52, 8}, {14, 8}, {10, 46}};
            auto b = arc(30, 64, 24, 28, M_PI * 1.3, M_PI * 2.8);
            a.insert(a.end(), b.begin(), b.end());
            strokes.push_back(a);
            break;
        }
        case 6: {
            std::vector<Pt> a{{46, 10}, {24, 30}};
            // Starts at 1.2 * pi and makes a full turn, which closes the bowl where the upper
            // stroke meets it.
            auto b = arc(30, 66, 24, 26, M_PI * 1.2, M_PI * 3.2);
            a.insert(a.end(), b.begin(), b.end());
            strokes.push_back(a);
            break;
        }
        case 7:
            strokes.push_back({{6, 8}, {54, 8}, {22, 92}});
            break;
        case 8:
            strokes.push_back(arc(30, 28, 19, 20, 0, 2 * M_PI));
            strokes.push_back(arc(30, 70, 24, 22, 0, 2 * M_PI));
            break;
        // Draws the 9, and also any value outside 0 to 9.
        default: {
            auto a = arc(30, 34, 24, 26, 0, 2 * M_PI);
            a.push_back({54, 34});
            a.push_back({36, 92});
            strokes.push_back(a);
            break;
        }
    }
    Local local(cr, x, y, h / 100.0);
    // Widths arrive in the caller's units and have to survive the scaling by h / 100: for h = 50,
    // s is 2, so a width of 6 becomes 12 box units and ends up as 6 again. h must not be zero.
    const double s = 100.0 / h;
    // All outlines are drawn before any fill. The loops of the 8 touch at (30, 48), and in a
    // single pass the second loop's outline would cut across the first loop's fill.
    for (const auto& st : strokes) OutlinedStroke(cr, st, line, line, width * s, outline * s);
    for (const auto& st : strokes) OutlinedStroke(cr, st, fill, fill, width * s, 0);
}

}  // namespace ts::uiart
