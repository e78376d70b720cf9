// The pictures of ui.ab: backgrounds, bars, buttons, icons, windows, calendar, trophies, ribbons.
#include <cmath>

#include "Art.h"
#include "Objects.h"

namespace ts::uiart {

namespace {

// Draws the interface pictures as vector shapes with cairo and registers them: AddUiArt walks
// through the picture list and passes AddArt a name, a pixel size, a purpose text and a callback
// that paints the picture. The callbacks lead to the drawing functions above it, which work in the
// picture's own pixel coordinates with y growing downwards, so their fixed numbers must agree with
// the registered size. Each function paints from back to front, so the order of its calls is the
// layer order. The functions share no state beyond the cairo context, its current path and its
// clip. Backgrounds use the full page size declared here.
constexpr int kW = 1080, kH = 1920;
const Color kTan = Hex(0xEED8BE);      // warm rim of cards on cream
const Color kTanDeep = Hex(0xD9B894);  // their outline

// ---- backgrounds -------------------------------------------------------------------------------

void Bokeh(cairo_t* cr, uint64_t seed, int n, const std::vector<Color>& colors, double alpha, double rmin,
           double rmax) {
    // Seeding a local generator ties the layout to the seed and to the order of the draws below:
    // x, y, radius, colour, opacity. Adding, removing or reordering a draw changes every circle
    // that follows it.
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        // Centres may fall up to 60 units outside the page, so some circles are cut by the edges
        // and the pattern doesn't thin out towards them.
        const double x = rng.Range(-60, kW + 60), y = rng.Range(-60, kH + 60);
        const double r = rng.Range(rmin, rmax);
        // The drawn number is used directly as an index, so the colour list must not be empty. A
        // list of one colour, as the calendar passes, simply gives that colour each time.
        const Color c = colors[static_cast<size_t>(rng.Int(static_cast<int>(colors.size())))];
        // Each circle gets 60 to 100 % of the requested opacity: with alpha 0.1 that is 0.06 to
        // 0.1, which gives the field some depth.
        Fill(cr, Circle(x, y, r), WithAlpha(c, alpha * rng.Range(0.6, 1.0)));
    }
}

// n is a target, not an exact count. Integer division gives n / 9 full rows: 108 makes 12 rows of
// cells 120 x 160, while 100 would make 11 rows and 99 shapes. With n below 9 there are no rows
// and nothing is drawn.
void Confetti(cairo_t* cr, uint64_t seed, int n, double alpha, double size) {
    const std::vector<Color> colors{pal::kCoral, pal::kTeal, pal::kSun, pal::kViolet, pal::kSky, pal::kPink};
    Rng rng(seed);
    // A jittered grid keeps the shapes evenly spread without clumps.
    const int cols = 9;
    const int rows = n / cols;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            // The shift is at most 0.35 of a cell from its middle, so a centre stays within 0.15
            // to 0.85 of its own cell. Side neighbours are therefore at least 0.3 of a cell apart,
            // 36 units for the 120-unit columns.
            const double x = (i + 0.5 + rng.Range(-0.35, 0.35)) * kW / cols;
            const double y = (j + 0.5 + rng.Range(-0.35, 0.35)) * kH / rows;
            // The 6 is the length of the colour list above, so a colour added to or taken from
            // that list needs this number changed with it.
            const Color c = WithAlpha(colors[static_cast<size_t>(rng.Int(6))], alpha);
            // The angle is drawn before the shape is chosen, even though the circle ignores it.
            // Every shape thus uses up the same number of random draws.
            const double a = rng.Range(0, M_PI);
            const double s = size * rng.Range(0.7, 1.2);
            // Five outcomes are drawn; 0 to 3 have their own case and the fifth, the squiggle,
            // falls to the default.
            switch (rng.Int(5)) {
                case 0:
                    Fill(cr, Circle(x, y, s * 0.45), c);
                    break;
                case 1:
                    // The shape is built around the origin first, and Placed then turns it by a
                    // and moves it to (x, y). Building it at (x, y) directly would make the turn
                    // swing it away from its cell.
                    Fill(cr, Placed(Star(0, 0, s * 0.6, s * 0.28, 5, 0, 2), x, y, a), c);
                    break;
                case 2:
                    Fill(cr, Placed(RoundRect(-s * 0.6, -s * 0.18, s * 1.2, s * 0.36, s * 0.18), x, y, a), c);
                    break;
                case 3:
                    Fill(cr,
                         Placed(Poly({{0, -s * 0.55}, {s * 0.5, s * 0.35}, {-s * 0.5, s * 0.35}}), x, y, a),
                         c);
                    break;
                default: {
                    // The squiggle's points are given around its own middle, in the frame that l
                    // sets up. The braces end l's life here, so the next shape is placed in page
                    // coordinates again.
                    Local l(cr, x, y, 1, a);
                    OutlinedStroke(
                        cr,
                        {{-s * 0.6, 0}, {-s * 0.3, -s * 0.25}, {0, 0}, {s * 0.3, -s * 0.25}, {s * 0.6, 0}}, c,
                        c, s * 0.16, 0);
                }
            }
        }
    }
}

void DotGrid(cairo_t* cr, double spacing, double r, const Color& c) {
    // Both loops run one spacing past the page so that no bare strip is left at the right or
    // bottom. At spacing 44 the last row is at 1936 and the last column starts at 1100, which
    // gives 45 rows of 26 dots.
    for (int j = 0; j * spacing < kH + spacing; ++j) {
        for (int i = 0; i * spacing < kW + spacing; ++i) {
            // Odd rows move right by half a spacing, 22 units at 44, so the dots form a staggered
            // pattern instead of a square one.
            const double x = i * spacing + (j % 2) * spacing / 2;
            // Without a new sub-path, cairo would join the end of the previous dot to the start of
            // this one with a straight line, and the fill would pick up those slivers.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, j * spacing, r, 0, 2 * M_PI);
        }
    }
    // The dots are collected in one path and filled once. Where translucent dots touch, a single
    // fill doesn't darken the overlap as separate fills would.
    SetColor(cr, c);
    cairo_fill(cr);
}

void Stripes(cairo_t* cr, double spacing, double width, double angle, const Color& c) {
    cairo_save(cr);
    // The origin goes to the page centre before turning, so the stripes rotate about the middle.
    // The farthest corner is about 1102 units from there, so bars covering -1400 to 1400 both ways
    // reach every corner at any angle.
    cairo_translate(cr, kW / 2.0, kH / 2.0);
    cairo_rotate(cr, angle);
    for (double x = -1400; x < 1400; x += spacing) cairo_rectangle(cr, x, -1400, width, 2800);
    SetColor(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Waves(cairo_t* cr, double spacing, double amp, const Color& c, double width) {
    // Smooth sine lines: each 60-unit step bends the other way.
    for (double y = spacing / 2; y < kH + spacing; y += spacing) {
        // Any path left over from earlier drawing is dropped here, since the stroke below would
        // otherwise paint it too.
        cairo_new_path(cr);
        cairo_move_to(cr, -20, y);
        int k = 0;
        for (double x = -20; x <= kW + 40; x += 60, ++k) {
            // The sign flips on each step, which also keeps the joints smooth: one curve arrives
            // at the line with the same slope with which the next one leaves it. The curve reaches
            // three quarters of its control height, so amp 12 gives a swing of 9 units.
            const double a = k % 2 == 0 ? -amp : amp;
            cairo_curve_to(cr, x + 20, y + a, x + 40, y + a, x + 60, y);
        }
        cairo_set_line_width(cr, width);
        SetColor(cr, c);
        cairo_stroke(cr);
    }
}

// Soft rolling hills along the bottom edge, for depth behind the tab bar.
void Hills(cairo_t* cr, double base, const Color& c1, const Color& c2) {
    // The farther hill is painted first and the nearer, lower one over it. With base 1560 the far
    // one meets the left edge at 1560 and the near one at 1650. BgMenu passes translucent colours,
    // so the two blend where they overlap.
    Fill(
        cr,
        [base](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, 0, kH);
            cairo_line_to(k, 0, base);
            cairo_curve_to(k, 260, base - 120, 480, base - 40, 620, base - 70);
            cairo_curve_to(k, 800, base - 110, 960, base - 150, kW, base - 90);
            cairo_line_to(k, kW, kH);
            cairo_close_path(k);
        },
        c1);
    Fill(
        cr,
        [base](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, 0, kH);
            cairo_line_to(k, 0, base + 90);
            cairo_curve_to(k, 200, base + 20, 420, base + 10, 560, base + 60);
            cairo_curve_to(k, 720, base + 110, 900, base + 30, kW, base + 50);
            cairo_line_to(k, kW, kH);
            cairo_close_path(k);
        },
        c2);
}

void SparkleField(cairo_t* cr, uint64_t seed, int n, const Color& c, double rmin, double rmax) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        // Centres keep 20 units from the edges. The largest radius the backgrounds pass is 20, so
        // a sparkle isn't cut off; a bigger one would need a wider margin.
        Sparkle(cr, rng.Range(20, kW - 20), rng.Range(20, kH - 20), rng.Range(rmin, rmax),
                WithAlpha(c, rng.Range(0.35, 0.8)));
    }
}

void BgMenu(cairo_t* cr) {
    // The gradient covers the whole page and so has to come first. Rays and glow share the centre
    // (540, 430), and the hills go over the circles but under the sparkles, which stay bright in
    // front of them.
    Gradient(cr, kW, kH, Hex(0xFFF3DF), Hex(0xFFE3CF));
    Rays(cr, kW / 2.0, 430, 1300, 24, pal::kSun, 0.10);
    Glow(cr, kW / 2.0, 430, 560, pal::kWhite, 0.55);
    Bokeh(cr, 11, 26, {pal::kCoral, pal::kSun, pal::kWhite}, 0.1, 30, 110);
    Hills(cr, 1560, WithAlpha(Hex(0xFFC9AE), 0.55), WithAlpha(Hex(0xFFB79A), 0.45));
    SparkleField(cr, 12, 26, pal::kWhite, 8, 18);
}

void BgStage(cairo_t* cr) {
    Gradient(cr, kW, kH, Hex(0xFFF6E5), Hex(0xFDEBD3));
    DotGrid(cr, 44, 3.2, WithAlpha(Hex(0xE9C9A4), 0.45));
    // The glow lies over the dots and so fades them towards the middle of the page, while the
    // pattern keeps its strength near the corners.
    Glow(cr, kW / 2.0, kH / 2.0, 900, pal::kWhite, 0.35);
}

void BgCalendar(cairo_t* cr) {
    Gradient(cr, kW, kH, Hex(0xE6F6F2), Hex(0xFFF6E5));
    // Bars 40 wide at a spacing of 96 leave gaps of 56, and the angle of minus a quarter turn's
    // half sets them at 45 degrees.
    Stripes(cr, 96, 40, -M_PI / 4, WithAlpha(pal::kWhite, 0.4));
    Bokeh(cr, 21, 16, {pal::kWhite}, 0.35, 40, 120);
    SparkleField(cr, 22, 18, pal::kWhite, 8, 16);
}

void BgAchievement(cairo_t* cr) {
    Gradient(cr, kW, kH, Hex(0xFFF0CC), Hex(0xFFF6E5));
    Rays(cr, kW / 2.0, 260, 1700, 28, pal::kSun, 0.12);
    Glow(cr, kW / 2.0, 260, 500, pal::kWhite, 0.6);
    Rng rng(31);
    for (int i = 0; i < 22; ++i) {
        // The star is built with radius 1, and the last argument of Placed scales it to 16 to 32
        // units, so its proportions and rounding grow with it.
        Fill(cr,
             Placed(Star(0, 0, 1, 0.46, 5, 0, 0.1), rng.Range(30, kW - 30), rng.Range(200, kH - 80),
                    rng.Range(-0.5, 0.5), rng.Range(16, 32)),
             WithAlpha(pal::kSun, rng.Range(0.2, 0.34)));
    }
}

void BgMiniHub(cairo_t* cr) {
    Gradient(cr, kW, kH, Hex(0xDDF4EF), Hex(0xE8F1FF));
    Confetti(cr, 41, 108, 0.22, 34);
    // The glow comes after the confetti to calm the shapes around (540, 300) in the upper part of
    // the page; painted before them it would leave them at full strength.
    Glow(cr, kW / 2.0, 300, 600, pal::kWhite, 0.5);
}

void BgSettings(cairo_t* cr) {
    Gradient(cr, kW, kH, Hex(0xFFF6E5), Hex(0xF1ECFF));
    Waves(cr, 64, 12, WithAlpha(pal::kViolet, 0.08), 5);
    Glow(cr, kW / 2.0, 260, 620, pal::kWhite, 0.6);
    Glow(cr, kW * 0.85, kH * 0.8, 520, pal::kViolet, 0.07);
    Glow(cr, kW * 0.1, kH * 0.55, 420, pal::kCoral, 0.06);
}

void BgTrophy(cairo_t* cr) {
    Gradient(cr, kW, kH, Hex(0xFFE9B8), Hex(0xFFF4DC));
    Rays(cr, kW / 2.0, 520, 1600, 20, pal::kGold, 0.12);
    Glow(cr, kW / 2.0, 520, 600, pal::kWhite, 0.6);
    SparkleField(cr, 61, 30, pal::kWhite, 8, 20);
}

// ---- bars ----------------------------------------------------------------------------------

void BottomBar(cairo_t* cr, double w, double h, double radius, const Color& fill) {
    // The face starts at y 26 and the space above it holds the shadow. The purpose texts of the
    // two bars state this 26, so they must follow any change.
    const double top = 26;
    const Path p = [=](cairo_t* k) {
        cairo_new_sub_path(k);
        // The outline runs 10 units beyond the sides and the bottom, which puts those edges
        // outside the picture. What remains visible is the top edge with its two rounded corners,
        // and the bar seems to run on past the page.
        cairo_move_to(k, -10, h + 10);
        cairo_line_to(k, -10, top + radius);
        cairo_arc(k, radius, top + radius, radius, M_PI, 1.5 * M_PI);
        cairo_line_to(k, w - radius, top);
        cairo_arc(k, w - radius, top + radius, radius, 1.5 * M_PI, 2 * M_PI);
        cairo_line_to(k, w + 10, h + 10);
        cairo_close_path(k);
    };
    // The shadow's offset is negative because the bar sits at the bottom: the shadow has to fall
    // upwards, onto the page above it.
    SoftShadow(cr, p, 0, -6, 16, WithAlpha(pal::kInk, 0.16));
    ShapeLine(cr, p, fill, kTanDeep, kOutline, 4);
    // A cairo clip can only be narrowed, so save and restore around it are what bring back the
    // full drawing area. The path is cleared before p adds the bar, or leftovers would become part
    // of the clip.
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    cairo_clip(cr);
    // The white strip runs from y 30 to 40 across the full width, and the clip trims its ends to
    // the rounded corners.
    Fill(cr, Rect(0, top + 4, w, 10), WithAlpha(pal::kWhite, 0.9));
    cairo_restore(cr);
}

// ---- tabs ----------------------------------------------------------------------------------

void Tab(cairo_t* cr, Glyph g, bool selected) {
    // This width must match the 240 under which the tabs are registered, since the bubble, the
    // glyph and the short bar are centred on half of it.
    const double w = 240;
    if (selected) {
        const Path bubble = RoundRect(w / 2 - 78, 16, 156, 124, 44);
        const Path lip = RoundRect(w / 2 - 78, 26, 156, 124, 44);
        SoftShadow(cr, lip, 0, 3, 10, WithAlpha(pal::kInk, 0.22));
        // Bubble and lip are the same shape 10 units apart. Painting both in the darker colour and
        // then the bubble alone in coral leaves a dark rim along the bottom, which makes the tab
        // look thick and raised.
        ShapeLine(cr, Union({bubble, lip}), Darker(pal::kCoral, 0.22), OutlineOf(pal::kCoral), kOutline, 5);
        ShapeLine(cr, bubble, pal::kCoral, OutlineOf(pal::kCoral), kHighlight, 0);
        Gloss(cr, bubble, w / 2 - 54, 22, 108, 40, 0.3);
        DrawGlyph(cr, g, w / 2, 78, 84, OnFace(pal::kCoral, 5));
        // The lip ends at y 150, so this bar, from 156 to 164, stands clear of it and still fits
        // in the 170-high picture.
        Fill(cr, RoundRect(w / 2 - 18, 156, 36, 8, 4), pal::kCoral);
    } else {
        GlyphInk ink;
        // The resting look takes fixed greys rather than OnFace, because its glyph has no coloured
        // face behind it and must read directly on the bar.
        ink.fill = Hex(0xD9D4E4);
        ink.line = Hex(0x7E7891);
        ink.accent = Hex(0xF2EEF8);
        ink.width = 4.5;
        ink.fx = kOutline | kShade;
        DrawGlyph(cr, g, w / 2, 84, 82, ink);
    }
}

// ---- buttons -------------------------------------------------------------------------------

struct ButtonKind {
    // name becomes part of the picture's name and what part of its purpose text: coral in the
    // large size gives btn_coral_large. Both point to string literals, so nobody has to free them.
    const char* name;
    const char* what;
    ButtonLook look;
};

std::vector<ButtonKind> ButtonKinds() {
    return {{"coral", "primary action", CandyLook(pal::kCoral)},
            {"teal", "secondary action", CandyLook(pal::kTeal)},
            {"yellow", "reward / watch-a-video action", CandyLook(pal::kSun)},
            {"outline", "quiet action (white face, coral rim)", OutlinedLook(pal::kCoral)},
            {"disabled", "disabled look", DisabledLook()}};
}

void IconButton(cairo_t* cr, double size, const Color& face, Glyph g, double glyph = 0.5) {
    // The disc returned by RoundButton, not the picture's middle, places the glyph, so the glyph
    // follows the face wherever the button puts it.
    const Disc d = RoundButton(cr, size, CandyLook(face));
    DrawGlyph(cr, g, d.cx, d.cy, d.r * 2 * glyph, OnFace(face, size > 120 ? 5 : 4));
}

void VideoBadge(cairo_t* cr, double cx, double cy, double s) {
    // s is the badge's full width and 0.72 s its height, both centred on (cx, cy). At s 64 around
    // (140, 40) the body covers x 108 to 172 and y 17 to 63, within the 180 button.
    const Path body = RoundRect(cx - s * 0.5, cy - s * 0.36, s, s * 0.72, s * 0.22);
    SoftShadow(cr, body, 0, 2, 5, WithAlpha(pal::kInk, 0.3));
    // The line width scales with the badge but doesn't drop below 3. At s 70 it is 4.2, and the
    // lower limit takes over below s 50.
    ShapeLine(cr, body, pal::kCoral, OutlineOf(pal::kCoral), kAll, std::max(3.0, s * 0.06));
    Gloss(cr, body, cx - s * 0.38, cy - s * 0.3, s * 0.76, s * 0.24, 0.3);
    // A three-pointed star whose inner radius is half its outer one has straight sides, so this is
    // a triangle. It gives the Play glyph drawn over it a white base.
    Fill(cr, Star(cx + s * 0.05, cy, s * 0.2, s * 0.1, 3, M_PI / 2, s * 0.04), pal::kWhite);
    GlyphInk ink = OnFace(pal::kCoral, std::max(2.0, s * 0.04));
    DrawGlyph(cr, Glyph::Play, cx + s * 0.03, cy, s * 0.44, ink);
}

void Toggle(cairo_t* cr, Glyph g, bool on) {
    const double size = 140;
    const Color face = on ? pal::kTeal : pal::kGrey;
    // Both looks ask for a button of the same size, because the on picture is laid over the off
    // picture and has to cover it.
    const Disc d = RoundButton(cr, size, on ? CandyLook(face) : DisabledLook());
    GlyphInk ink = OnFace(face, 4.5);
    // The off look replaces three colours of the ink but keeps its line width of 4.5, so the
    // symbols of both looks have the same weight.
    if (!on) {
        ink.fill = Hex(0xF4F2F7);
        ink.line = Hex(0x7E7890);
        ink.accent = pal::kRed;
    }
    DrawGlyph(cr, g, d.cx, d.cy, d.r * 1.1, ink);
}

void Switch(cairo_t* cr, bool on) {
    const double w = 200, h = 104;
    const Color face = on ? pal::kTeal : Hex(0xD6D2DD);
    // The track is 184 x 78 and its corner radius is half its height, which makes the ends full
    // half circles.
    const Path track = RoundRect(8, 10, w - 16, h - 26, (h - 26) / 2);
    SoftShadow(cr, track, 0, 4, 8, WithAlpha(pal::kInk, 0.18));
    ShapeLine(cr, track, face, OutlineOf(face), kOutline, 4);
    // Inner shadow along the top of the track.
    cairo_save(cr);
    cairo_new_path(cr);
    track(cr);
    cairo_clip(cr);
    // This outline lies 4 lower and reaches 4 further out on each side than the track. Its 8-wide
    // stroke therefore covers y 10 to 18 at the top, while its sides and bottom fall outside the
    // clip, so the shade shows along the top alone.
    Stroke(cr, RoundRect(4, 14, w - 8, h - 26, (h - 26) / 2), WithAlpha(Darker(face, 0.3), 0.35), 8);
    cairo_restore(cr);
    // The knob is 6 units smaller in radius than the track's ends, 33 against 39, which leaves an
    // even gap around it.
    const double r = (h - 26) / 2 - 6;
    // The centre is 153 when on and 47 when off, 53 units either side of the picture's middle at
    // 100. The two positions mirror each other, so a turned switch still has its knob in the right
    // place.
    const double kx = on ? w - 8 - 6 - r : 8 + 6 + r;
    const double ky = 10 + (h - 26) / 2;
    SoftShadow(cr, Circle(kx, ky + 3, r), 0, 2, 6, WithAlpha(pal::kInk, 0.3));
    ShapeLine(cr, Circle(kx, ky, r), pal::kWhite, on ? OutlineOf(pal::kTeal) : Hex(0x8E889E), kAll, 4);
    // The on look's tick is a picture of its own (SwitchTick): a switch turned round for right to
    // left moves its knob, and the tick must stay upright beside it.
    if (!on) Stroke(cr, Circle(w - 52, ky, 13), Hex(0xA39DB2), 6);
}

// 48 x 40: the tick that sits on the free side of an on switch's track, centred 48 units from the
// switch's centre.
void SwitchTick(cairo_t* cr) {
    OutlinedStroke(cr, {{8, 20}, {20, 31}, {40, 9}}, pal::kWhite, pal::kWhite, 8, 0);
}

// ---- indicators and markers ------------------------------------------------------------------

void IndicatorUnknown(cairo_t* cr) {
    // Centre and radius are the same as in IndicatorFound, so swapping one picture for the other
    // doesn't make the indicator jump or change size.
    const double c = 42, r = 32;
    SoftShadow(cr, Circle(c, c + 3, r), 0, 2, 6, WithAlpha(pal::kInk, 0.2));
    ShapeLine(cr, Circle(c, c, r), Hex(0xF6F3F8), Hex(0xB5AEC4), kAll, 4);
    GlyphInk ink;
    ink.fill = Hex(0xC3BCD2);
    ink.line = Hex(0xA69FB6);
    ink.width = 2.5;
    ink.fx = kOutline;
    DrawGlyph(cr, Glyph::Question, c, c, 40, ink);
}

void IndicatorFound(cairo_t* cr) {
    const double c = 42, r = 32;
    // The glow's radius of 42 is half the picture's width, so it reaches the edges exactly.
    Glow(cr, c, c, 42, pal::kSun, 0.5);
    Badge(cr, c, c, r, pal::kTeal, Glyph::Tick, 1.1);
    Sparkle(cr, c + 24, c - 24, 9, pal::kWhite);
}

void TapMarker(cairo_t* cr) {
    const double c = 70;
    // The grey ring is 18 wide and the white one on top of it 13, which leaves a grey rim of 2.5
    // on both sides. When the ring is tinted, the grey turns into a darker shade of the same tint
    // and keeps the edge visible.
    Stroke(cr, Circle(c, c, 50), Hex(0xD8D8D8), 18);
    Stroke(cr, Circle(c, c, 50), pal::kWhite, 13);
    Fill(cr, Circle(c, c, 40), WithAlpha(pal::kWhite, 0.25));
}

void FoundRing(cairo_t* cr) {
    const double c = 90;
    // The white ring lies under the coral one on the same circle and is 14 wide against 8, so 3
    // units of white show on each side and set the ring off from a busy picture.
    Stroke(cr, Circle(c, c, 78), WithAlpha(pal::kWhite, 0.9), 14);
    Stroke(cr, Circle(c, c, 78), pal::kCoral, 8);
}

// ---- cards and windows ------------------------------------------------------------------------

void Toast(cairo_t* cr) {
    // These sizes belong to the full pill, and toast_left, toast_middle and toast_right draw it
    // too and show a part each. The rounded ends lie within x 16 to 69 and 831 to 884, inside the
    // 80-wide end pieces. Detail added between x 80 and 820 would break the seams or smear when
    // the middle is stretched.
    const double w = 900, h = 140;
    const Path p = RoundRect(16, 10, w - 32, h - 34, (h - 34) / 2);
    SoftShadow(cr, p, 0, 8, 14, WithAlpha(pal::kInk, 0.3));
    ShapeLine(cr, p, WithAlpha(pal::kInk, 0.94), Hex(0x1D1A26), kOutline, 4);
    Gloss(cr, p, 60, 16, w - 120, 26, 0.12);
    Stroke(cr, RoundRect(24, 18, w - 48, h - 50, (h - 50) / 2), WithAlpha(pal::kSun, 0.5), 3);
}

void CalendarCell(cairo_t* cr, int look) {
    // 0 normal, 1 selected, 2 completed, 3 completed and selected, 4 future.
    const double s = 128;
    // The face is 112 x 106 and the lip is the same shape 6 units lower, so a rim of 6 shows below
    // the face. The space around them holds the shadow and the ring of look 3.
    const Path face = RoundRect(8, 6, s - 16, s - 22, 30);
    const Path lip = RoundRect(8, 12, s - 16, s - 22, 30);
    // The coloured looks share this helper. It holds references to the locals above, which is
    // sound because it is called within this function and not kept.
    auto candy = [&](const Color& c) {
        SoftShadow(cr, lip, 0, 2, 6, WithAlpha(pal::kInk, 0.18));
        ShapeLine(cr, Union({face, lip}), Darker(c, 0.2), OutlineOf(c), kOutline, 4);
        ShapeLine(cr, face, c, OutlineOf(c), kHighlight, 0);
        Gloss(cr, face, 24, 10, s - 48, 26, 0.3);
    };
    switch (look) {
        case 0:
            SoftShadow(cr, lip, 0, 2, 6, WithAlpha(pal::kInk, 0.12));
            // The open day has the same two-layer build as the coloured ones, but in tan under
            // white and without gloss, so it looks quieter while keeping the same outline.
            ShapeLine(cr, Union({face, lip}), kTan, kTanDeep, kOutline, 3.5);
            ShapeLine(cr, face, pal::kWhite, kTanDeep, kFlat, 0);
            break;
        case 1:
            candy(pal::kCoral);
            break;
        case 2:
        case 3:
            // The two completed looks share their drawing. The halo has to come before the button
            // so that it stays behind it, and the ring further down after it so that it lies on
            // top.
            if (look == 3) {
                Glow(cr, s / 2, s / 2, s * 0.62, pal::kSun, 0.9);
            }
            candy(pal::kTeal);
            DrawGlyph(cr, Glyph::Star, s - 30, 30, 30,
                      OnFace(pal::kTeal, 4));  // the number goes in the middle
            if (look == 3) {
                Stroke(cr, RoundRect(4, 2, s - 8, s - 10, 34), pal::kSun, 7);
                // The thin dark line follows the same path as the 7-wide yellow band and so runs
                // along its middle, with 2.5 units of yellow on each side.
                Stroke(cr, RoundRect(4, 2, s - 8, s - 10, 34), OutlineOf(pal::kSun), 2);
            }
            break;
        default:
            // A future day is one flat, translucent shape with no lip, shadow or outline, so the
            // panel shows through and the cell doesn't look like something to press.
            Fill(cr, RoundRect(8, 8, s - 16, s - 22, 30), WithAlpha(Hex(0xE9E2D8), 0.75));
            break;
    }
}

// ---- trophies, stars, rays -------------------------------------------------------------------

void StarIcon(cairo_t* cr, double size, bool full) {
    const double c = size / 2;
    const double r = size * 0.44;
    // The star's centre is moved down by 3 % of the size, 4.2 units at 140, because a star
    // standing on two points reaches less far below its centre than above it.
    const Path p = Star(c, c + size * 0.03, r, r * 0.48, 5, 0, size * 0.05);
    if (full) {
        SoftShadow(cr, p, 0, size * 0.03, size * 0.05, WithAlpha(pal::kInk, 0.22));
        // The outline is 3.5 % of the size but at least 3: 4.9 at 140, while the 64 star would get
        // 2.24 and is raised to 3. Thinner lines would get lost at that size.
        Shape(cr, p, pal::kSun, kAll, std::max(3.0, size * 0.035));
        Fill(cr, Placed(Ellipse(0, 0, size * 0.05, size * 0.09), c - size * 0.14, c - size * 0.06, 0.6),
             WithAlpha(pal::kWhite, 0.85));
    } else {
        ShapeLine(cr, p, Hex(0xE4DFEA), Hex(0xB6AFC4), kOutline | kShade, std::max(3.0, size * 0.035));
        // A smaller, darker star inside the pale one makes the empty star look hollow. It shares
        // the size rules of the full one, so a row of mixed stars lines up.
        Fill(cr, Star(c, c + size * 0.06, r * 0.6, r * 0.29, 5, 0, size * 0.03),
             WithAlpha(Hex(0xCFC8D9), 0.8));
    }
}

void RateStar(cairo_t* cr) {
    const double c = 160;
    Glow(cr, c, c, 160, pal::kSun, 0.5);
    const Path p = Star(c, c + 8, 130, 66, 5, 0, 14);
    SoftShadow(cr, p, 0, 8, 12, WithAlpha(pal::kInk, 0.2));
    Shape(cr, p, pal::kSun, kAll, 6);
    // s mirrors an eye and a cheek to each side of the middle. The glint's shift of -3 isn't
    // multiplied by s, so both eyes catch the light from the same side.
    for (int s : {-1, 1}) {
        Fill(cr, Ellipse(c + s * 24, c, 9, 12), Hex(0x3B2F45));
        Fill(cr, Circle(c + s * 24 - 3, c - 5, 4), pal::kWhite);
        Fill(cr, Ellipse(c + s * 46, c + 22, 12, 7), WithAlpha(Hex(0xFF6F91), 0.5));
    }
    Fill(
        cr,
        [c](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, c - 22, c + 22);
            // The path closes with a straight upper lip at y 182. The curve sinks to three
            // quarters of its control depth, so the mouth's lowest point is at about 201.5.
            cairo_curve_to(k, c - 18, c + 48, c + 18, c + 48, c + 22, c + 22);
            cairo_close_path(k);
        },
        Hex(0x3B2F45));
    // The tongue isn't clipped to the mouth. It covers y 191 to 201 and just fits above the
    // mouth's lowest point, so moving or enlarging it means checking that it stays inside.
    Fill(cr, Ellipse(c, c + 36, 9, 5), Hex(0xFF7A8A));
    Sparkle(cr, 50, 60, 16, pal::kWhite);
    Sparkle(cr, 274, 84, 12, pal::kWhite);
    Sparkle(cr, 262, 262, 14, Hex(0xFFE9A8));
}

void Coin(cairo_t* cr, double size) {
    const double c = size / 2;
    // Nearly all the measures below derive from this radius, which is 40.3 for the 96-unit coin.
    // The shadow's offset and the outline's minimum of 3 are fixed and don't scale.
    const double r = size * 0.42;
    SoftShadow(cr, Circle(c, c + 3, r), 0, 2, 4, WithAlpha(pal::kInk, 0.25));
    Shape(cr, Circle(c, c, r), pal::kGold, kAll, std::max(3.0, size * 0.045));
    Stroke(cr, Circle(c, c, r * 0.72), WithAlpha(Darker(pal::kGold, 0.25), 0.8), size * 0.035);
    Fill(cr, Star(c, c + r * 0.04, r * 0.46, r * 0.21, 5, 0, r * 0.05), Hex(0xFFE38A));
    Fill(cr, Placed(Ellipse(0, 0, r * 0.12, r * 0.24), c - r * 0.45, c - r * 0.3, 0.6),
         WithAlpha(pal::kWhite, 0.8));
}

void TrophyGlow(cairo_t* cr) {
    const double c = 280;
    // The radius equals half of the 560 picture, so glow and rays fade out at its border and no
    // square edge shows.
    Glow(cr, c, c, 280, pal::kSun, 0.75);
    Rays(cr, c, c, 280, 16, pal::kWhite, 0.5);
    Glow(cr, c, c, 150, pal::kWhite, 0.7);
    Rng rng(71);
    for (int i = 0; i < 9; ++i) {
        // A sparkle's distance is at most 240 and its radius at most 20, so it ends within 260 of
        // the centre and stays inside the 280 available.
        const double a = rng.Range(0, 2 * M_PI), d = rng.Range(140, 240);
        Sparkle(cr, c + std::cos(a) * d, c + std::sin(a) * d, rng.Range(10, 20), pal::kWhite);
    }
}

// ---- confetti ribbons ------------------------------------------------------------------------

void RibbonStrip(cairo_t* cr, double w, double h, const Color& c) {
    // A paper strip with a gentle S bend, its back showing along one edge.
    std::vector<Pt> pts;
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        // One full sine period bends the strip once to the right and once to the left and brings
        // it back to the middle. The sway is 14 % of the width, 6.2 units at 44, and 12 units stay
        // free at both ends.
        pts.push_back({w / 2 + std::sin(t * 2 * M_PI) * w * 0.14, 12 + t * (h - 24)});
    }
    const double band = w * 0.42;
    OutlinedStroke(cr, pts, Darker(c, 0.15), OutlineOf(c), band, 3);
    // The points are shifted in place, so the shifts add up: 0.12 of the band here and 0.28 after
    // the next one. For the 44-wide strip the narrower face then leaves about 4.8 units of the
    // dark layer on the right and under half a unit on the left.
    for (auto& p : pts) p.x -= band * 0.12;
    OutlinedStroke(cr, pts, c, c, band * 0.72, 0);
    for (auto& p : pts) p.x -= band * 0.16;
    OutlinedStroke(cr, pts, WithAlpha(HighlightOf(c), 0.8), c, band * 0.14, 0);
}

void RibbonCurl(cairo_t* cr, double w, double h, const Color& c) {
    std::vector<Pt> pts;
    for (int i = 0; i <= 60; ++i) {
        const double t = i / 60.0;
        // Three half waves instead of two make this a tighter ribbon than the strip, and its sway
        // is 30 % of the width. It starts and ends on the middle line.
        pts.push_back({w / 2 + std::sin(t * 3 * M_PI) * w * 0.3, 10 + t * (h - 20)});
    }
    OutlinedStroke(cr, pts, c, OutlineOf(c), 14, 3);
    std::vector<Pt> hi;
    for (int i = 0; i <= 60; ++i) {
        const double t = i / 60.0;
        // The highlight repeats the same curve 2 units further left and 2 higher, since 8 replaces
        // the 10 of the first loop. The two formulas must stay alike or the highlight drifts off
        // the ribbon.
        hi.push_back({w / 2 + std::sin(t * 3 * M_PI) * w * 0.3 - 2, 8 + t * (h - 20)});
    }
    OutlinedStroke(cr, hi, WithAlpha(HighlightOf(c), 0.8), c, 3, 0);
}

void RibbonZigzag(cairo_t* cr, double w, double h, const Color& c) {
    std::vector<Pt> pts;
    const int n = 6;
    // Seven points give six straight pieces that switch between a quarter and three quarters of
    // the width: x 14 and 42 at width 56, with steps of about 16.7 at height 120.
    for (int i = 0; i <= n; ++i) pts.push_back({i % 2 == 0 ? w * 0.25 : w * 0.75, 10 + i * (h - 20) / n});
    OutlinedStroke(cr, pts, c, OutlineOf(c), 14, 3);
    // The comma keeps both shifts in the one loop body. Written as two statements without braces,
    // the second would fall outside the loop.
    for (auto& p : pts) p.x -= 2, p.y -= 2;
    OutlinedStroke(cr, pts, WithAlpha(HighlightOf(c), 0.7), c, 3, 0);
}

// ---- logo --------------------------------------------------------------------------------------

void Scenery(cairo_t* cr, const Box& b, const Color& sky, bool alt) {
    cairo_save(cr);
    cairo_new_path(cr);
    // RoundRect returns a function that adds the shape to a context, and it is called at once here
    // to build the clip.
    RoundRect(b.x, b.y, b.w, b.h, 14)(cr);
    cairo_clip(cr);
    FillLinear(cr, Rect(b.x, b.y, b.w, b.h), 0, b.y, Lighter(sky, 0.4), 0, b.y + b.h, sky);
    // alt changes the disc's colour and nothing else in the scene, which gives the emblem's two
    // pictures a visible difference.
    Fill(cr, Circle(b.x + b.w * 0.72, b.y + b.h * 0.32, b.h * 0.14), alt ? pal::kCoral : pal::kSun);
    // The hills are ellipses centred below the box, and the clip removes all but their tops. In
    // the emblem this one is centred at y 85.8 under a bottom edge at 78 and rises to 15.6.
    Shape(cr, Ellipse(b.x + b.w * 0.25, b.y + b.h * 1.05, b.w * 0.5, b.h * 0.45), pal::kLeaf, kAll, 3);
    Shape(cr, Ellipse(b.x + b.w * 0.85, b.y + b.h * 1.1, b.w * 0.45, b.h * 0.42), Hex(0x5DB548), kAll, 3);
    cairo_restore(cr);
}

void LogoEmblem(cairo_t* cr) {
    const double w = 600, h = 380;
    Glow(cr, w / 2, h / 2, 300, pal::kWhite, 0.7);
    for (int i = 0; i < 2; ++i) {
        const double cx = i == 0 ? 210 : 390, cy = i == 0 ? 180 : 200;
        const double a = i == 0 ? -0.12 : 0.1;
        // Each frame is drawn around its own centre and tilted there. l ends with the loop pass,
        // so the second frame isn't affected by the tilt of the first, and it lies over the first
        // where they meet.
        Local l(cr, cx, cy, 1, a);
        const Path frame = RoundRect(-140, -105, 280, 210, 30);
        SoftShadow(cr, frame, 0, 8, 14, WithAlpha(pal::kInk, 0.22));
        Shape(cr, frame, i == 0 ? pal::kCoral : pal::kTeal, kAll, 6);
        Scenery(cr, Box{-112, -78, 224, 156}, i == 0 ? Hex(0x9ED8F5) : Hex(0xA9E3F8), i == 1);
    }
    // The magnifier, looking for what differs.
    Local l(cr, 322, 210, 1, 0);
    // The handle is painted before the ring, which hides its inner end: that end is about 79 units
    // from the centre, between the ring's radii of 66 and 84.
    OutlinedStroke(cr, {{56, 56}, {118, 118}}, Hex(0x8A5A3C), OutlineOf(Hex(0x8A5A3C)), 30, 6);
    // The glass has radius 70, a little more than the ring's opening of 66, so its edge is hidden
    // under the ring and no gap shows between them.
    Fill(cr, Circle(0, 0, 70), WithAlpha(pal::kWhite, 0.35));
    // The even-odd rule leaves the inner circle open, so just the band between 66 and 84 is
    // filled. Without that flag the gold could cover the glass as well.
    Shape(cr, Union({Circle(0, 0, 84), Circle(0, 0, 66)}), pal::kSun, kAll | kEvenOdd, 6);
    Fill(cr, Placed(Ellipse(0, 0, 12, 30), -32, -30, 0.7), WithAlpha(pal::kWhite, 0.8));
    Sparkle(cr, 60, -80, 20, pal::kWhite);
}

void Exclaim(cairo_t* cr, double size) {
    const double c = size / 2;
    SoftShadow(cr, Circle(c, c + 2, c - 6), 0, 2, 4, WithAlpha(pal::kInk, 0.25));
    Shape(cr, Circle(c, c, c - 6), pal::kCoral, kAll, 4);
    // The mark's stem is a short thick stroke and its dot a separate circle. Both are sized from
    // the picture, so they keep their proportions while the badge's margin stays at 6.
    OutlinedStroke(cr, {{c, c - size * 0.2}, {c, c + size * 0.05}}, pal::kWhite, OutlineOf(pal::kCoral),
                   size * 0.14, 3);
    Shape(cr, Circle(c, c + size * 0.21, size * 0.075), pal::kWhite, kOutline, 3);
}

void ProgressBar(cairo_t* cr, double w, double h, bool fill) {
    // Track and fill are built from this same outline, so the fill covers the track exactly when
    // it is laid over it.
    const Path p = RoundRect(4, 4, w - 8, h - 8, (h - 8) / 2);
    if (!fill) {
        ShapeLine(cr, p, Hex(0xEDE3D6), kTanDeep, kOutline, 3);
        cairo_save(cr);
        cairo_new_path(cr);
        p(cr);
        cairo_clip(cr);
        // As with the switch, this outline sits 4 lower and wider than the bar, and the clip keeps
        // its upper edge alone, which makes the track look sunken.
        Stroke(cr, RoundRect(0, 8, w, h - 8, (h - 8) / 2), WithAlpha(Darker(kTan, 0.2), 0.5), 6);
        cairo_restore(cr);
        return;
    }
    ShapeLine(cr, p, pal::kCoral, OutlineOf(pal::kCoral), kOutline, 3);
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    cairo_clip(cr);
    // Each stripe leans right by the bar's height on its way up. Starting at -h puts the first
    // stripe's top at x 0, so the upper left corner isn't left bare; the clip cuts whatever sticks
    // out.
    for (double x = -h; x < w + h; x += 36) {
        Fill(cr, Poly({{x, h}, {x + 16, h}, {x + 16 + h, 0}, {x + h, 0}}),
             WithAlpha(Lighter(pal::kCoral, 0.25), 0.6));
    }
    cairo_restore(cr);
    Gloss(cr, p, 14, 7, w - 28, (h - 8) * 0.35, 0.45);
}

void AchievementRow(cairo_t* cr, double w, double h, bool mask) {
    // The row and its mask are separate pictures that are laid on each other, so both take the
    // medal's place from this box. For 960 x 210 the centre is (110, 100), the point named in the
    // row's purpose text.
    const Box face{10, 8, w - 20, h - 26};
    if (mask) {
        // The veil dims the medal only: the row's texts stay readable above a locked row.
        Fill(cr, Circle(face.x + 100, face.y + face.h / 2, 74), WithAlpha(Hex(0xF3EEE6), 0.72));
        Stroke(cr, Circle(face.x + 100, face.y + face.h / 2, 71), WithAlpha(pal::kWhite, 0.6), 3);
        // The lock sits at (150, 158), on the lower right of the medal, and is painted after the
        // veil so that it stays at full strength.
        Badge(cr, 150, face.y + face.h - 34, 26, pal::kMuted, Glyph::Lock, 1.2);
        return;
    }
    Card(cr, face, 36, pal::kPaper, kTanDeep, 4, 0.6);
    Fill(cr, Circle(face.x + 100, face.y + face.h / 2, 72), WithAlpha(kTan, 0.55));
    // The well's radius of 72 is slightly below the mask's 74, so the veil covers the well up to
    // its rim.
    Stroke(cr, Circle(face.x + 100, face.y + face.h / 2, 72), WithAlpha(kTanDeep, 0.4), 3);
}

}  // namespace

void HeaderBar(cairo_t* cr, double w, double h, const Color& accent) {
    // The lower 28 units are left for the shadow, so a 280-high picture has its face from 0 to
    // 252. The corner radius of 50 is fixed, so h has to stay well above 78.
    const double face = h - 28;
    const Path p = [=](cairo_t* k) {
        cairo_new_sub_path(k);
        // The path starts 10 units outside the top and the sides, which keeps those edges and
        // their outline out of the picture. Just the lower edge with its rounded corners is seen.
        cairo_move_to(k, -10, -10);
        cairo_line_to(k, w + 10, -10);
        cairo_line_to(k, w + 10, face - 50);
        cairo_arc(k, w - 50, face - 50, 50, 0, M_PI / 2);
        cairo_line_to(k, 50, face);
        cairo_arc(k, 50, face - 50, 50, M_PI / 2, M_PI);
        cairo_close_path(k);
    };
    SoftShadow(cr, p, 0, 8, 16, WithAlpha(pal::kInk, 0.18));
    ShapeLine(cr, p, pal::kPaper, kTanDeep, kOutline, 4);
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    cairo_clip(cr);
    Fill(cr, Rect(0, face - 14, w, 14), WithAlpha(kTan, 0.6));
    // A row of soft accent dots along the lower edge ties the bar to its screen's colour.
    for (double x = 36; x < w; x += 48) {
        // Each dot needs its own sub-path, or cairo would join the dots with lines. At width 1080
        // they run from x 36 to 1044, 22 in all, with the same margin on both sides.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, face - 34, 5, 0, 2 * M_PI);
    }
    SetColor(cr, WithAlpha(accent, 0.22));
    cairo_fill(cr);
    cairo_restore(cr);
}

void WindowCard(cairo_t* cr, double w, double h) {
    // The card leaves 20 units at the sides, 16 above and 40 below, where the shadow needs more
    // room. A 960 x 1300 picture gets the 920 x 1244 face that its purpose text gives.
    const Box face{20, 16, w - 40, h - 56};
    Card(cr, face, 40, pal::kPaper, kTanDeep, 5);
    const Box inner{face.x + 22, face.y + 22, face.w - 44, face.h - 44};
    const Path panel = RoundRect(inner.x, inner.y, inner.w, inner.h, 26);
    Fill(cr, panel, pal::kCream);
    // The clip covers both the header and the dots, so they follow the panel's rounded corners and
    // dots at the border are cut neatly.
    cairo_save(cr);
    cairo_new_path(cr);
    panel(cr);
    cairo_clip(cr);
    // A scalloped peach header where the title sits, and a faint dot pattern below it.
    const double head = std::min(150.0, inner.h * 0.2);
    Fill(
        cr,
        [&](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, inner.x, inner.y);
            cairo_line_to(k, inner.x + inner.w, inner.y);
            cairo_line_to(k, inner.x + inner.w, inner.y + head);
            const int n = 12;
            const double step = inner.w / n;
            // The bumps run from right to left because the path has just come down the right side.
            // For a 960 window each is 73 wide and hangs about 10.5 below the header, three
            // quarters of the control points' 14.
            for (int i = n; i > 0; --i) {
                const double x1 = inner.x + (i - 1) * step;
                cairo_curve_to(k, x1 + step * 0.75, inner.y + head + 14, x1 + step * 0.25,
                               inner.y + head + 14, x1, inner.y + head);
            }
            cairo_close_path(k);
        },
        Hex(0xFFE8D4));
    for (double y = inner.y + head + 44; y < inner.y + inner.h; y += 40) {
        // y grows by 40 per row, so y / 40 grows by exactly one and its parity alternates. Every
        // other row therefore starts 20 units further right, whatever the header's height is.
        for (double x = inner.x + 20 + (static_cast<int>(y / 40) % 2) * 20; x < inner.x + inner.w; x += 40) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
        }
    }
    SetColor(cr, WithAlpha(kTan, 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
    // The border is drawn after the clip is gone; inside it the outer half of the 3-wide line
    // would be cut off.
    Stroke(cr, panel, WithAlpha(kTan, 0.9), 3);
    Gloss(cr, RoundRect(face.x, face.y, face.w, face.h, 40), face.x + 40, face.y + 4, face.w - 80, 14, 0.8);
}

void Plate(cairo_t* cr, double w, double h, Glyph icon, const Color& iconFace) {
    const Path p = RoundRect(6, 6, w - 12, h - 16, (h - 16) / 2);
    SoftShadow(cr, p, 0, 4, 8, WithAlpha(pal::kInk, 0.16));
    ShapeLine(cr, p, pal::kPaper, kTanDeep, kOutline, 4);
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    cairo_clip(cr);
    // The outline is shifted down by 4 so that its upper part alone falls inside the clip, as a
    // soft inner shade under the plate's top edge.
    Stroke(cr, RoundRect(2, 10, w - 4, h - 16, (h - 16) / 2), WithAlpha(kTan, 0.8), 6);
    cairo_restore(cr);
    // The alpha of iconFace doubles as the switch for the badge: a fully transparent colour means
    // a plain plate, and icon is then ignored.
    if (iconFace.a > 0) {
        const double r = (h - 16) / 2;
        // The badge fills the plate's rounded left end with a gap of 6. At height 104 it is
        // centred at (50, 50) with radius 38 and ends at x 88, so text can start at 100.
        Badge(cr, 6 + r, 6 + r, r - 6, iconFace, icon, 1.15);
    }
}

void Gradient(cairo_t* cr, double w, double h, const Color& top, const Color& bottom) {
    FillLinear(cr, Rect(0, 0, w, h), 0, 0, top, 0, h, bottom);
}

void Rays(cairo_t* cr, double cx, double cy, double r, int count, const Color& c, double alpha) {
    cairo_save(cr);
    // The opacity falls to 60 % of alpha at 0.6 of the radius and to zero at r, so the rays fade
    // away and the arcs that close them can't be seen.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    for (int i = 0; i < count; ++i) {
        // A ray takes half of its share of the circle and the other half stays open: with count 24
        // that is 7.5 degrees of ray and 7.5 of gap. A count of zero skips the loop, so there is
        // no division by zero and nothing is drawn.
        const double a0 = i * 2 * M_PI / count, a1 = a0 + M_PI / count;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cairo keeps its own reference to the pattern while it is the source, so this gives back just
    // the one from creation. Without it each call would leak a pattern.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void TrophyCup(cairo_t* cr, double scale, bool black) {
    // The cup is laid out once in a 320 x 380 space and scaled as a whole. Scale 0.5 therefore
    // fits the 160 x 190 list picture, line widths included, without a second set of numbers.
    Local l(cr, 0, 0, scale);
    const Color gold = black ? Hex(0x4A4462) : pal::kGold;
    const Color base = black ? Hex(0x4A4462) : Hex(0x8E6AC8);
    const Color line = black ? Hex(0x2C283A) : OutlineOf(pal::kGold);
    // The dark version keeps the outline and drops shading and highlights. Its geometry is the
    // same as the gold one's, which matters because the gold cup is revealed over it.
    const unsigned fx = black ? kOutline : kAll;
    if (!black) SoftShadow(cr, Ellipse(160, 356, 110, 14), 0, 0, 8, WithAlpha(pal::kInk, 0.3));
    // Handles behind the bowl.
    ShapeLine(cr, Union({Ellipse(62, 110, 50, 54), Ellipse(62, 110, 28, 32)}), gold, line, fx | kEvenOdd, 7);
    // The even-odd rule turns the inner ellipse into the hole of the handle and leaves a band 22
    // wide at the sides. The two handles mirror each other about x 160: 62 and 258 add up to 320.
    ShapeLine(cr, Union({Ellipse(258, 110, 50, 54), Ellipse(258, 110, 28, 32)}), gold, line, fx | kEvenOdd,
              7);
    ShapeLine(cr, Union({RoundRect(60, 300, 200, 52, 14), RoundRect(88, 268, 144, 44, 12)}), base,
              black ? line : OutlineOf(base), fx, 7);
    // Stem and bowl are painted as one shape. The stem starts at y 200 and the bowl's lowest point
    // is at 218, so they overlap and no gap opens between them.
    ShapeLine(cr,
              Union({Poly({{140, 200}, {180, 200}, {196, 276}, {124, 276}}),
                     [](cairo_t* k) {
                         cairo_new_sub_path(k);
                         cairo_move_to(k, 62, 40);
                         cairo_line_to(k, 258, 40);
                         cairo_curve_to(k, 262, 150, 226, 214, 160, 218);
                         cairo_curve_to(k, 94, 214, 58, 150, 62, 40);
                         cairo_close_path(k);
                     }}),
              gold, line, fx, 7);
    ShapeLine(cr, RoundRect(56, 30, 208, 26, 13), black ? gold : Lighter(pal::kGold, 0.2), line, fx, 7);
    // The silhouette ends here, so the shine, the star, the name plate and the sparkle belong to
    // the gold cup alone.
    if (black) return;
    Fill(cr, Placed(Ellipse(0, 0, 14, 44), 104, 120, 0.25), WithAlpha(pal::kWhite, 0.55));
    Shape(cr, Star(160, 126, 44, 20, 5, 0, 5), Hex(0xFFE58A), kAll, 5);
    Fill(cr, RoundRect(110, 314, 100, 24, 8), WithAlpha(Hex(0xFFE58A), 0.9));
    Sparkle(cr, 262, 40, 18, pal::kWhite);
}

void AddUiArt(std::vector<Art>& out) {
    // All entries of this function go through this helper or straight to AddArt with the same "ui"
    // group. It refers to out and is used just while this function runs.
    auto ui = [&out](const std::string& name, int w, int h, const std::string& purpose, DrawFn draw) {
        AddArt(out, "ui", name, w, h, purpose, std::move(draw));
    };

    // Backgrounds.
    ui("bg_menu", kW, kH, "main menu background: warm rays behind the title, soft hills", BgMenu);
    ui("bg_stage", kW, kH, "stage and daily stage screen background (dot pattern)", BgStage);
    ui("bg_calendar", kW, kH, "daily-challenge calendar background (teal, diagonal stripes)", BgCalendar);
    ui("bg_achievement", kW, kH, "achievement list background (sun rays, stars)", BgAchievement);
    ui("bg_minigame", kW, kH, "mini-game hub background (confetti)", BgMiniHub);
    ui("bg_settings", kW, kH, "settings screen background (lavender waves)", BgSettings);
    ui("bg_trophy", kW, kH, "trophy list background (golden rays)", BgTrophy);

    // Bars.
    ui("stage_topbar", kW, 280, "stage top bar (screen y 700..960): back, level, time, pause; face 0..252",
       [](cairo_t* cr) { HeaderBar(cr, kW, 280, pal::kCoral); });
    ui("stage_bottombar", kW, 420,
       "stage bottom bar (screen y -560..-960 and below): hint, zoom; face from y 26",
       [](cairo_t* cr) { BottomBar(cr, kW, 420, 56, pal::kPaper); });
    ui("tabbar_bg", kW, 210, "tab bar background, 180 high face from y 26; bottom-aligned",
       [](cairo_t* cr) { BottomBar(cr, kW, 210, 48, pal::kWhite); });

    // Tabs, in tab order: more games, main menu, calendar, achievements.
    const std::vector<std::pair<const char*, Glyph>> tabs{{"more", Glyph::Gamepad},
                                                          {"home", Glyph::Home},
                                                          {"calendar", Glyph::Calendar},
                                                          {"trophy", Glyph::Trophy}};
    // The texts are matched to tabs by position, so both lists need the same length and order. A
    // new tab without a text here would read past the end of this array.
    const char* tabWhat[] = {"more games tab (tab 0)", "main menu tab (tab 1)", "daily-challenge tab (tab 2)",
                             "achievements tab (tab 3)"};
    for (size_t i = 0; i < tabs.size(); ++i) {
        // The glyph is copied so that the callback can hold it by value. tabs is a local, and a
        // callback that referred to it would dangle if it ran after this function returns.
        const Glyph g = tabs[i].second;
        ui(std::string("tab_") + tabs[i].first + "_normal", 240, 170,
           std::string(tabWhat[i]) + ", normal look", [g](cairo_t* cr) { Tab(cr, g, false); });
        ui(std::string("tab_") + tabs[i].first + "_selected", 240, 170,
           std::string(tabWhat[i]) + ", selected look (coral bubble)",
           [g](cairo_t* cr) { Tab(cr, g, true); });
    }

    // Label buttons at fixed sizes.
    const struct {
        const char* name;
        int w, h;
    } sizes[] = {{"large", 640, 180}, {"medium", 400, 140}, {"small", 300, 110}};
    // The list returned by ButtonKinds stays alive for the whole loop. Five looks in three sizes
    // give 15 pictures, with names such as btn_teal_small.
    for (const auto& k : ButtonKinds()) {
        for (const auto& s : sizes) {
            const ButtonLook look = k.look;
            const int w = s.w, h = s.h;
            const Box f = ButtonFace(w, h);
            char where[96];
            // y grows downwards, so half the height minus the face's centre is positive when the
            // face sits above the picture's middle. The text records how far a label must be
            // raised to look centred. snprintf limits the output to the buffer and ends it with a
            // zero.
            std::snprintf(where, sizeof where, "; label centre %.0f px above the picture centre",
                          h / 2.0 - f.cy());
            ui(std::string("btn_") + k.name + "_" + s.name, w, h,
               std::string(s.name) + " button, " + k.what + where,
               [look, w, h](cairo_t* cr) { CandyButton(cr, w, h, look); });
        }
    }

    // Round icon buttons (140, the hint 180).
    const struct {
        const char* name;
        Color face;
        Glyph g;
        // The one size serves as both width and height, because the buttons are round.
        int size;
        const char* what;
    } icons[] = {
        {"btn_back", pal::kTeal, Glyph::Back, 140, "back (stage top bar, screens)"},
        {"btn_pause", pal::kCoral, Glyph::Pause, 140, "pause (stage top bar)"},
        {"btn_settings", pal::kTeal, Glyph::Gear, 140, "settings (main menu)"},
        {"btn_close", pal::kCoral, Glyph::Close, 140, "close (window corner, screens)"},
        {"btn_hint", pal::kSun, Glyph::Bulb, 180, "hint (stage bottom bar)"},
        {"btn_zoom_in", pal::kTeal, Glyph::ZoomIn, 140,
         "zoom in: shown while the pictures are at normal size"},
        {"btn_zoom_out", pal::kTeal, Glyph::ZoomOut, 140, "zoom out: shown while the pictures are zoomed"},
        {"btn_share", pal::kTeal, Glyph::Share, 140, "share the game (settings)"},
        {"btn_mail", pal::kCoral, Glyph::Mail, 140, "contact by e-mail (settings)"},
        {"btn_more_games", pal::kSun, Glyph::Gamepad, 140, "more games (settings)"},
        {"btn_trophy", pal::kSun, Glyph::Trophy, 140, "trophy list (calendar)"},
        {"btn_home", pal::kCoral, Glyph::Home, 140, "back to the menu (windows)"},
        {"btn_replay", pal::kTeal, Glyph::Refresh, 140, "play again (windows)"},
        {"btn_play", pal::kCoral, Glyph::Play, 140, "play / continue (windows)"},
        {"btn_minigames", pal::kViolet, Glyph::Puzzle, 140, "mini-game hub (menu)"},
        {"btn_arrow_left", pal::kTeal, Glyph::ChevronLeft, 110, "previous month (calendar)"},
        {"btn_arrow_right", pal::kTeal, Glyph::ChevronRight, 110, "next month (calendar)"},
    };
    for (const auto& ic : icons) {
        const Color face = ic.face;
        const Glyph g = ic.g;
        const int size = ic.size;
        // The bulb gets 62 % of the disc and the other symbols 52 %. btn_hint_video repeats the
        // 0.62, so the two hint buttons match and just the badge tells them apart.
        ui(ic.name, size, size, std::string("round icon button, ") + ic.what,
           [face, g, size](cairo_t* cr) { IconButton(cr, size, face, g, g == Glyph::Bulb ? 0.62 : 0.52); });
    }
    ui("btn_hint_video", 180, 180, "hint for a rewarded video: the hint button with the video badge",
       [](cairo_t* cr) {
           IconButton(cr, 180, pal::kSun, Glyph::Bulb, 0.62);
           VideoBadge(cr, 140, 40, 64);
       });
    // The body is 70 wide around (40, 31) and covers x 5 to 75 and y about 6 to 56. The rest of
    // the 80 x 64 picture is room for the outline and the shadow.
    ui("badge_video", 80, 64, "the small video badge (rewarded ad) for any button corner",
       [](cairo_t* cr) { VideoBadge(cr, 40, 31, 70); });

    // Switches.
    const std::vector<std::tuple<const char*, Glyph, Glyph>> toggles{
        {"sound", Glyph::Speaker, Glyph::SpeakerOff},
        {"music", Glyph::Note, Glyph::NoteOff},
        {"vibration", Glyph::Vibrate, Glyph::VibrateOff}};
    for (const auto& [name, onG, offG] : toggles) {
        // The glyphs are copied out of the structured binding because language versions before
        // C++20 don't allow such names in a lambda's capture list.
        const Glyph a = onG, b = offG;
        ui(std::string("toggle_") + name + "_on", 140, 140,
           std::string(name) + " switch, on look (the toggle's graphic, over the off look)",
           [a](cairo_t* cr) { Toggle(cr, a, true); });
        ui(std::string("toggle_") + name + "_off", 140, 140,
           std::string(name) + " switch, off look (background)", [b](cairo_t* cr) { Toggle(cr, b, false); });
    }
    ui("switch_on", 200, 104, "pill switch, on (settings rows; the toggle's graphic)",
       [](cairo_t* cr) { Switch(cr, true); });
    ui("switch_off", 200, 104, "pill switch, off (background)", [](cairo_t* cr) { Switch(cr, false); });
    ui("switch_tick", 48, 40, "the on switch's tick, beside the knob (never turned round)",
       [](cairo_t* cr) { SwitchTick(cr); });

    // Stage feedback.
    ui("indicator_unknown", 84, 84, "difference indicator, not yet found", IndicatorUnknown);
    ui("indicator_found", 84, 84, "difference indicator, found", IndicatorFound);
    ui("tap_marker", 140, 140, "tap feedback ring, white so the screen's green / red tint colours it",
       TapMarker);
    ui("mark_tick", 120, 120, "green tick marker (right tap)",
       [](cairo_t* cr) { Badge(cr, 60, 58, 46, pal::kGreen, Glyph::Tick, 1.1); });
    // Centre and radius are those of mark_tick, so the right and wrong markers appear at the same
    // spot and size.
    ui("mark_cross", 120, 120, "red cross marker (wrong tap)",
       [](cairo_t* cr) { Badge(cr, 60, 58, 46, pal::kRed, Glyph::Cross, 1.05); });
    ui("found_ring", 180, 180, "found-difference ring, coral, 8 wide (scaled to the spot)", FoundRing);

    // Plain squares: the fade, the window backdrop, the hint overlay.
    ui("fade_white", 32, 32, "screen fade mask, white (stretched full screen; alpha animated)",
       [](cairo_t* cr) { Fill(cr, Rect(0, 0, 32, 32), pal::kWhite); });
    ui("fade_ink", 32, 32, "screen fade mask, ink",
       [](cairo_t* cr) { Fill(cr, Rect(0, 0, 32, 32), pal::kInk); });
    // A single flat colour looks the same however far it is stretched, so 32 x 32 is enough for a
    // full screen.
    ui("dim_backdrop", 32, 32, "window backdrop: ink at 60 % (stretched full screen)",
       [](cairo_t* cr) { Fill(cr, Rect(0, 0, 32, 32), WithAlpha(pal::kInk, 0.6)); });
    ui("guide_mask", 32, 32, "hint highlight overlay: ink at 72 % (the hole is cut by the shader)",
       [](cairo_t* cr) { Fill(cr, Rect(0, 0, 32, 32), WithAlpha(pal::kInk, 0.72)); });
    ui("toast_bar", 900, 140, "toast bar: ink pill, text in cream or the message colour",
       [](cairo_t* cr) { Toast(cr); });
    // The same pill in three pieces, so a toast can be as wide as its text: the two ends at their
    // own shape and a slice of the middle, which is the same all along and may be stretched.
    ui("toast_left", 80, 140, "toast pill, left end (the middle slice stretches between the ends)",
       [](cairo_t* cr) { Toast(cr); });
    ui("toast_middle", 16, 140, "toast pill, a slice of the middle: stretch it to any width",
       [](cairo_t* cr) {
           // The shift brings x 442 to 458 of the full pill into view, the 16 units around its
           // middle at 450. Everything else falls outside the narrow picture.
           cairo_translate(cr, -442, 0);
           Toast(cr);
       });
    ui("toast_right", 80, 140, "toast pill, right end", [](cairo_t* cr) {
        // Shifting by 820 shows the last 80 units, 820 to 900. Together with toast_left's 0 to 80
        // and the stretched middle this rebuilds the pill.
        cairo_translate(cr, -820, 0);
        Toast(cr);
    });

    // Windows and cards.
    ui("window_large", 960, 1300, "window card 920 x 1244 face at (20, 16), radius 40 (pause, game over)",
       [](cairo_t* cr) { WindowCard(cr, 960, 1300); });
    ui("window_medium", 960, 960, "window card 920 x 904 face at (20, 16) (win, rate, quit)",
       [](cairo_t* cr) { WindowCard(cr, 960, 960); });
    ui("window_small", 960, 680, "window card 920 x 624 face at (20, 16) (ad notice, small prompts)",
       [](cairo_t* cr) { WindowCard(cr, 960, 680); });
    ui("banner_coral", 760, 170, "title ribbon banner for windows, coral",
       [](cairo_t* cr) { Banner(cr, 760, 170, pal::kCoral); });
    ui("banner_teal", 760, 170, "title ribbon banner, teal",
       [](cairo_t* cr) { Banner(cr, 760, 170, pal::kTeal); });
    ui("banner_gold", 800, 170, "achievement banner behind the title",
       [](cairo_t* cr) { Banner(cr, 800, 170, pal::kGold); });
    ui("card_row", 960, 210, "list row card (achievement rows): medal well centred at (110, 100)",
       [](cairo_t* cr) { AchievementRow(cr, 960, 210, false); });
    ui("card_row_mask", 960, 210, "mask over an unfinished row's medal (translucent, with a lock)",
       [](cairo_t* cr) { AchievementRow(cr, 960, 210, true); });
    ui("card_panel", 1000, 1100, "large white panel (calendar grid board, trophy list)", [](cairo_t* cr) {
        Card(cr, Box{20, 16, 960, 1044}, 40, pal::kPaper, kTanDeep, 5);
    });
    ui("settings_row", 940, 150, "settings row card", [](cairo_t* cr) {
        Card(cr, Box{10, 8, 920, 124}, 36, pal::kPaper, kTanDeep, 4, 0.6);
    });
    ui("bar_track", 560, 44, "progress bar track", [](cairo_t* cr) { ProgressBar(cr, 560, 44, false); });
    ui("bar_fill", 560, 44, "progress bar fill (horizontal fill over the track)",
       [](cairo_t* cr) { ProgressBar(cr, 560, 44, true); });
    ui("plate_timer", 300, 104, "countdown plate with a clock; text right of x 100",
       [](cairo_t* cr) { Plate(cr, 300, 104, Glyph::Clock, pal::kCoral); });
    // The transparent colour makes Plate leave out the badge, so the star passed here isn't drawn.
    ui("plate_level", 360, 104, "level label plate",
       [](cairo_t* cr) { Plate(cr, 360, 104, Glyph::Star, WithAlpha(pal::kWhite, 0)); });
    ui("plate_wide", 640, 120, "month / title plate",
       [](cairo_t* cr) { Plate(cr, 640, 120, Glyph::Star, WithAlpha(pal::kWhite, 0)); });
    ui("plate_counter", 360, 104, "completed-days counter plate with a star; text right of x 100",
       [](cairo_t* cr) { Plate(cr, 360, 104, Glyph::Star, pal::kTeal); });
    ui("weekday_bar", 980, 84, "weekday row strip (Sunday first)", [](cairo_t* cr) {
        const Path p = RoundRect(6, 6, 968, 68, 34);
        ShapeLine(cr, p, Hex(0xD3F0EB), OutlineOf(Hex(0xA8DDD4)), kOutline, 3);
        Gloss(cr, p, 30, 10, 920, 20, 0.5);
    });

    // Calendar.
    const char* cellNames[] = {"cell_normal", "cell_selected", "cell_completed", "cell_completed_selected",
                               "cell_future"};
    const char* cellWhat[] = {"calendar day, open (day number in ink)",
                              "calendar day, selected (number in white)",
                              "calendar day, completed (small star in the corner, number in white)",
                              "calendar day, completed and selected",
                              "calendar day outside the month or after today (number in grey)"};
    // i picks the name, the text and the look in CalendarCell alike, so the two arrays must keep
    // the order of that function's switch.
    for (int i = 0; i < 5; ++i) {
        ui(cellNames[i], 128, 128, cellWhat[i], [i](cairo_t* cr) { CalendarCell(cr, i); });
    }
    ui("cell_today_mark", 128, 128, "today's mark over a calendar day: a sun bar under the number",
       [](cairo_t* cr) {
           const Path bar = RoundRect(40, 92, 48, 12, 6);
           ShapeLine(cr, bar, pal::kSun, OutlineOf(pal::kSun), kOutline, 2.5);
       });

    // Trophies: the gold cup is filled (vertical, from the bottom) over the black one.
    ui("trophy_gold", 320, 380, "month trophy, normal look (vertical fill shows the month's share)",
       [](cairo_t* cr) { TrophyCup(cr, 1, false); });
    ui("trophy_black", 320, 380, "month trophy, dark silhouette while the month is incomplete",
       [](cairo_t* cr) { TrophyCup(cr, 1, true); });
    ui("trophy_glow", 560, 560, "glow behind a complete month's trophy", TrophyGlow);
    // Half the scale goes with half the size of trophy_gold, so the margins around the cup stay in
    // proportion.
    ui("trophy_small", 160, 190, "trophy list entry", [](cairo_t* cr) { TrophyCup(cr, 0.5, false); });

    // Rewards and rating.
    ui("star_full", 140, 140, "rating / result star, earned", [](cairo_t* cr) { StarIcon(cr, 140, true); });
    ui("star_empty", 140, 140, "rating / result star, empty", [](cairo_t* cr) { StarIcon(cr, 140, false); });
    ui("star_small", 64, 64, "small star (inline with text)", [](cairo_t* cr) { StarIcon(cr, 64, true); });
    ui("rate_star", 320, 320, "smiling star for the rating window", RateStar);
    ui("win_rays", 1000, 1000, "sunburst behind the win window", [](cairo_t* cr) {
        // Glow and rays end at 500, half the picture's width, so both fade out at the border. The
        // white glow comes last and softens the point where the rays meet.
        Glow(cr, 500, 500, 500, pal::kSun, 0.6);
        Rays(cr, 500, 500, 500, 18, Lighter(pal::kSun, 0.55), 0.75);
        Glow(cr, 500, 500, 260, pal::kWhite, 0.45);
    });
    ui("shine_rays", 720, 720, "turning shine behind a new medal", [](cairo_t* cr) {
        Rays(cr, 360, 360, 360, 12, pal::kWhite, 0.8);
        Glow(cr, 360, 360, 200, pal::kSun, 0.6);
    });
    ui("ico_coin", 96, 96, "coin (achievement reward line)", [](cairo_t* cr) { Coin(cr, 96); });
    ui("logo_emblem", 600, 380, "menu title emblem: two pictures and a magnifier", LogoEmblem);

    // Small icons for button labels and status.
    const struct {
        const char* name;
        Glyph g;
        Color face;
        const char* what;
    } badges[] = {
        {"ico_play", Glyph::Play, pal::kCoral, "play (start button)"},
        {"ico_calendar", Glyph::Calendar, pal::kTeal, "calendar (challenge button)"},
        {"ico_calendar_page", Glyph::CalendarPage, pal::kTeal,
         "calendar with a blank page (the menu's challenge button writes today's number on it)"},
        {"ico_puzzle", Glyph::Puzzle, pal::kViolet, "puzzle piece (mini-game button)"},
        {"ico_lock", Glyph::Lock, pal::kMuted, "lock"},
        {"ico_check", Glyph::Tick, pal::kTeal, "done (today's challenge completed)"},
        {"ico_clock", Glyph::Clock, pal::kCoral, "time"},
        {"ico_crown", Glyph::Crown, pal::kSun, "best score"},
        {"ico_star", Glyph::Star, pal::kSun, "score"},
        {"ico_video", Glyph::Camera, pal::kCoral, "watch a video"},
        {"ico_heart", Glyph::Heart, pal::kPink, "rate / like"},
    };
    for (const auto& b : badges) {
        const Glyph g = b.g;
        const Color face = b.face;
        // The centre is 2 units above the middle: with radius 40 the badge leaves 6 units above
        // and 10 below, where its shadow falls.
        ui(b.name, 96, 96, std::string("round badge icon, ") + b.what,
           [g, face](cairo_t* cr) { Badge(cr, 48, 46, 40, face, g, 1.1); });
    }
    ui("ico_new", 96, 96, "today's challenge still to play (!)", [](cairo_t* cr) { Exclaim(cr, 96); });

    // Confetti ribbons for the win celebration (used in turn).
    const struct {
        const char* name;
        int w, h;
        // kind picks the shape in the switch below: 0 strip, 1 curl, 2 zigzag, 3 star, and any
        // other value a round dot.
        int kind;
        Color c;
    } ribbons[] = {
        {"ribbon_strip_coral", 44, 110, 0, pal::kCoral}, {"ribbon_curl_teal", 64, 130, 1, pal::kTeal},
        {"ribbon_zigzag_sun", 56, 120, 2, pal::kSun},    {"ribbon_strip_violet", 44, 110, 0, pal::kViolet},
        {"ribbon_curl_pink", 64, 130, 1, pal::kPink},    {"ribbon_zigzag_sky", 56, 120, 2, pal::kSky},
        {"ribbon_star_sun", 72, 72, 3, pal::kSun},       {"ribbon_dot_leaf", 48, 48, 4, pal::kLeaf},
    };
    for (const auto& r : ribbons) {
        // The fields are copied so that each callback owns its values. r refers to an element of a
        // local array that is gone once this function returns.
        const int w = r.w, h = r.h, kind = r.kind;
        const Color c = r.c;
        ui(r.name, w, h, "celebration confetti ribbon template", [w, h, kind, c](cairo_t* cr) {
            switch (kind) {
                case 0:
                    RibbonStrip(cr, w, h, c);
                    break;
                case 1:
                    RibbonCurl(cr, w, h, c);
                    break;
                case 2:
                    RibbonZigzag(cr, w, h, c);
                    break;
                case 3:
                    Shape(cr, Star(w / 2.0, h / 2.0 + 2, w * 0.44, w * 0.2, 5, 0, 3), c, kAll, 3);
                    break;
                default:
                    Shape(cr, Circle(w / 2.0, h / 2.0, w * 0.4), c, kAll, 3);
                    break;
            }
        });
    }

    // Mini-game hub cards (the hub is a ui.ab panel): unlocked and locked art per game.
    for (const char* game : {"AttentionGame", "MemoryGame", "NumberGame", "LogicGame", "GradientMemoryGame",
                             "ImageAttentionGame", "RhythmGame"}) {
        // g is a string of its own for each pass, and both callbacks copy it, so neither depends
        // on the loop variable.
        const std::string g = game;
        AddArt(out, "ui", "card_" + g, 460, 340, "mini-game hub card, " + g + " (title band at the bottom)",
               [g](cairo_t* cr) { HubCard(cr, 460, 340, g); });
        // The drawing is the same HubCard call as for the unlocked card. What sets the locked
        // entry apart is its name and text and the last argument given to AddArt.
        AddArt(
            out, "ui", "card_" + g + "_locked", 460, 340, "mini-game hub card, " + g + ", locked look",
            [g](cairo_t* cr) { HubCard(cr, 460, 340, g); }, true);
    }
}

}  // namespace ts::uiart
