/*
 * Paints the shared interface pieces as layers of cairo paths, typically a shadow first, then the
 * outlined shape, then the shine, so later calls cover earlier ones. The look builders turn a
 * colour into a ButtonLook, which CandyButton and RoundButton paint above a lip whose depth
 * follows the button's size. ButtonFace holds the same layout CandyButton draws with, so a label
 * centred by it stays on the face.
 */
#include "Widgets.h"

#include <algorithm>
#include <cmath>

namespace ts::uiart {

namespace {

constexpr double kMargin = 8;

// Seven percent of the height, held between 6 and 14 and rounded to a whole number: 60 gives 6,
// 120 gives 8, and 200 or more gives 14.
double LipDepth(double h) {
    return std::round(std::clamp(h * 0.07, 6.0, 14.0));
}

}  // namespace

// The braces fill ButtonLook in field order, so the outline colour comes before the lip colour.
ButtonLook CandyLook(const Color& face) {
    return ButtonLook{face, OutlineOf(face), Darker(face, 0.22), 5, 0.34};
}

// The given colour tints just the outline and the lip, while the face stays paper. A gloss of 0
// makes the button painters skip their shine step.
ButtonLook OutlinedLook(const Color& line) {
    return ButtonLook{pal::kPaper, Darker(line, 0.08), Mix(line, pal::kWhite, 0.45), 6, 0.0};
}

ButtonLook DisabledLook() {
    return ButtonLook{pal::kGrey, Darker(pal::kGrey, 0.3), Darker(pal::kGrey, 0.16), 5, 0.18};
}

// The height gives up both margins, the lip and 4 more units, so lip and shadow have room below.
// For 400 x 120 the lip is 8 and the face is 384 x 92 at (8, 8); it ends at 100 and the lip at
// 108.
Box ButtonFace(double w, double h) {
    const double d = LipDepth(h);
    return Box{kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin - d - 4};
}

void CandyButton(cairo_t* cr, double w, double h, const ButtonLook& look) {
    const Box f = ButtonFace(w, h);
    const double d = LipDepth(h);
    // The corner radius follows the face height until the cap of 56, reached at a face height of
    // about 133.
    const double r = std::min(f.h * 0.42, 56.0);
    const Path face = RoundRect(f.x, f.y, f.w, f.h, r);
    const Path lip = RoundRect(f.x, f.y + d, f.w, f.h, r);
    SoftShadow(cr, lip, 0, 4, 10, WithAlpha(pal::kInk, 0.22));
    // Face and lip are outlined as one silhouette. The face is then painted on top with line width
    // 0, so no outline cuts between the two.
    ShapeLine(cr, Union({face, lip}), look.lip, look.line, kOutline, look.lineWidth);
    ShapeLine(cr, face, look.face, look.line, kHighlight, 0);
    if (look.gloss > 0) {
        Gloss(cr, face, f.x + r * 0.45, f.y + f.h * 0.09, f.w - r * 0.9, f.h * 0.36, look.gloss);
        Fill(cr, Placed(Ellipse(0, 0, r * 0.2, r * 0.075), f.x + r * 0.55, f.y + f.h * 0.36, -1.05),
             WithAlpha(pal::kWhite, 0.75));
    }
    // A thin inner line where the face meets the lip gives the press depth.
    cairo_save(cr);
    cairo_new_path(cr);
    face(cr);
    cairo_clip(cr);
    // Clipped to the face, this box shows just its bottom edge: the sides lie 2 outside and the
    // top 6 above, while the bottom sits 2 above the face's own. The save and restore around it
    // drop the clip again.
    Stroke(cr, RoundRect(f.x - 2, f.y - 6, f.w + 4, f.h + 4, r), WithAlpha(Darker(look.face, 0.1), 0.5), 4);
    cairo_restore(cr);
}

Disc RoundButton(cairo_t* cr, double size, const ButtonLook& look) {
    const double d = LipDepth(size);
    const double m = 7;
    // Both margins, the lip and 3 spare units come off the size before halving. Size 100 has a lip
    // of 7, so the radius is 38, the centre height 45, and the lip ends at 90.
    const double r = (size - 2 * m - d - 3) / 2;
    const double cx = size / 2, cy = m + r;
    const Path face = Circle(cx, cy, r);
    const Path lip = Circle(cx, cy + d, r);
    SoftShadow(cr, lip, 0, 3, 8, WithAlpha(pal::kInk, 0.22));
    ShapeLine(cr, Union({face, lip}), look.lip, look.line, kOutline, look.lineWidth);
    ShapeLine(cr, face, look.face, look.line, kHighlight, 0);
    if (look.gloss > 0) {
        Gloss(cr, face, cx - r * 0.62, cy - r * 0.86, r * 1.24, r * 0.7, look.gloss);
    }
    return Disc{cx, cy, r};
}

// The shadow factor scales the wide, soft shadow but not the tight one beneath the card: 0.5 gives
// the wide one an offset of 5 and a blur value of 9. Zero or less draws neither, and a line width
// of zero selects the flat style.
void Card(cairo_t* cr, const Box& f, double radius, const Color& fill, const Color& line, double lineWidth,
          double shadow) {
    const Path face = RoundRect(f.x, f.y, f.w, f.h, radius);
    if (shadow > 0) {
        SoftShadow(cr, face, 0, 10 * shadow, 18 * shadow, WithAlpha(pal::kInk, 0.2));
        SoftShadow(cr, face, 0, 3, 5, WithAlpha(pal::kInk, 0.12));
    }
    ShapeLine(cr, face, fill, line, lineWidth > 0 ? kOutline : kFlat, lineWidth);
}

void Banner(cairo_t* cr, double w, double h, const Color& color) {
    // Tails behind, the band in front; the band arcs up slightly like a real ribbon.
    const double m = 8;
    const double tail = h * 0.52;
    const double bandH = h * 0.62;
    const double top = m + (h - 2 * m - bandH) * 0.3;
    const Color back = Darker(color, 0.18);
    const Color fold = Darker(color, 0.42);
    // Side -1 is the left tail and 1 the right; subtracting side times a length moves inwards from
    // either edge. The third point makes the notch. At height 100 a tail is 52 long, so its notch
    // cuts in about 20 and it ends about 49 from the edge, exactly where the band starts.
    for (int side : {-1, 1}) {
        const double x0 = side < 0 ? m : w - m;
        const double xi = x0 - side * tail * 0.95;  // the tail ends under the band end
        const double ty = top + bandH * 0.32;
        const Path t = Poly({{xi, ty},
                             {x0, ty},
                             {x0 - side * tail * 0.38, ty + bandH * 0.5},
                             {x0, ty + bandH},
                             {xi, ty + bandH}});
        SoftShadow(cr, t, 0, 5, 8, WithAlpha(pal::kInk, 0.18));
        ShapeLine(cr, t, back, OutlineOf(color), kOutline | kShade, 5);
        const double fx = side < 0 ? m + tail * 0.95 : w - m - tail * 0.95;
        // The dark triangle joins the band's lower corner to the tail's lower edge, reaching
        // outwards. It starts 2 above the band's corner so that the band, drawn later, overlaps
        // it.
        ShapeLine(cr, Poly({{fx, top + bandH - 2}, {fx, ty + bandH}, {fx + side * tail * 0.34, ty + bandH}}),
                  fold, OutlineOf(color), kOutline, 4);
    }
    const double bx0 = m + tail * 0.95, bx1 = w - m - tail * 0.95;
    // Capturing by value keeps the path usable for the shadow, shape and gloss calls alike. Both
    // long edges rise 12 at mid-width, since a cubic curve covers three quarters of the 16 between
    // its ends and its control points.
    const Path band = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, bx0, top + 10);
        cairo_curve_to(c, bx0 + (bx1 - bx0) * 0.3, top - 6, bx0 + (bx1 - bx0) * 0.7, top - 6, bx1, top + 10);
        cairo_line_to(c, bx1, top + bandH);
        cairo_curve_to(c, bx0 + (bx1 - bx0) * 0.7, top + bandH - 16, bx0 + (bx1 - bx0) * 0.3,
                       top + bandH - 16, bx0, top + bandH);
        cairo_close_path(c);
    };
    SoftShadow(cr, band, 0, 6, 10, WithAlpha(pal::kInk, 0.2));
    ShapeLine(cr, band, color, OutlineOf(color), kAll, 5);
    Gloss(cr, band, bx0 + 20, top + 6, bx1 - bx0 - 40, bandH * 0.3, 0.28);
    // Stitching along both edges.
    cairo_save(cr);
    const double dash[] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    const Color stitch = WithAlpha(pal::kWhite, 0.55);
    for (double off : {9.0, bandH - 9.0}) {
        const double bow = off < bandH / 2 ? -16 : -16;
        cairo_new_path(cr);
        cairo_move_to(cr, bx0 + 8, top + off + (off < bandH / 2 ? 6 : 0));
        cairo_curve_to(cr, bx0 + (bx1 - bx0) * 0.3, top + off + bow * 0.5, bx0 + (bx1 - bx0) * 0.7,
                       top + off + bow * 0.5, bx1 - 8, top + off + (off < bandH / 2 ? 6 : 0));
        cairo_set_line_width(cr, 3);
        SetColor(cr, stitch);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The outline and accent derive from the face colour, so a glyph matches whatever it sits on.
GlyphInk OnFace(const Color& face, double width) {
    GlyphInk ink;
    ink.fill = pal::kWhite;
    ink.line = OutlineOf(face);
    ink.accent = Mix(face, pal::kWhite, 0.35);
    ink.width = width;
    ink.fx = kOutline | kShade;
    return ink;
}

// Line widths grow with the radius but have floors that keep small badges readable: radius 20 gets
// an outline of 3 instead of 2.4 and glyph lines of 2.5 instead of 1.8.
void Badge(cairo_t* cr, double cx, double cy, double r, const Color& face, Glyph g, double glyphScale) {
    SoftShadow(cr, Circle(cx, cy + 2, r), 0, 2, 5, WithAlpha(pal::kInk, 0.25));
    ShapeLine(cr, Circle(cx, cy, r), face, OutlineOf(face), kAll, std::max(3.0, r * 0.12));
    Gloss(cr, Circle(cx, cy, r), cx - r * 0.6, cy - r * 0.85, r * 1.2, r * 0.65, 0.3);
    GlyphInk ink = OnFace(face, std::max(2.5, r * 0.09));
    DrawGlyph(cr, g, cx, cy, r * glyphScale, ink);
}

// Each side uses one point near the centre for both curve controls, which pulls it inwards into a
// thin star. With radius 20 a side passes 4.3 from the centre on each axis, where a straight side
// would pass 10.
void Sparkle(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    Fill(
        cr,
        [=](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, cx, cy - r);
            cairo_curve_to(k, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
            cairo_curve_to(k, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
            cairo_curve_to(k, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
            cairo_curve_to(k, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
            cairo_close_path(k);
        },
        c);
}

}  // namespace ts::uiart
