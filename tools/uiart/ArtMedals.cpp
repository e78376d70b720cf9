// The pictures of achievement.ab: one medal per achievement record, and a locked look of each.
#include <cmath>

#include "Art.h"

namespace ts::uiart {

namespace {

enum class Metal { Bronze, Silver, Gold };

// id goes into the art's name, while type and motif appear only in its description. The strings
// are literals, so copies of a row stay valid inside the draw functions.
struct MedalDef {
    int id;
    const char* type;  // the achievement kind it belongs to
    const char* motif;
    Glyph glyph;
    Color disc;
    Color ribbon;
    Metal metal;
    bool wreath;
};

Color MetalColor(Metal m) {
    switch (m) {
        case Metal::Bronze:
            return pal::kBronze;
        case Metal::Silver:
            return pal::kSilver;
        default:
            return pal::kGold;
    }
}

void Laurel(cairo_t* cr, double cx, double cy, double r) {
    const Color leaf = Hex(0x7CCB4E);
    for (int side : {-1, 1}) {
        for (int i = 0; i < 6; ++i) {
            // With y pointing down, pi / 2 is the bottom of the circle. Each side's six leaves run
            // from 0.5 to 0.5 + 5 * 0.36 = 2.3 radians away from it, which leaves the wreath open
            // at the bottom and wider open at the top.
            const double a = M_PI / 2 + side * (0.5 + i * 0.36);
            const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
            const double tang = a + side * M_PI / 2;
            // The half radian turns each leaf from the tangent towards the outside.
            Shape(cr, Placed(Ellipse(0, 0, 20, 9), x, y, tang - side * 0.5), leaf, kAll, 3.5);
        }
    }
}

// Drawn back to front for a 280 x 320 picture: the medallion spans y 84 to 292 and hides the lower
// ends of the ribbon and the inner part of the wreath, so the order of the steps matters.
void Medal(cairo_t* cr, const MedalDef& d) {
    const double cx = 140, cy = 188, R = 104;
    const Color metal = MetalColor(d.metal);
    // Neck ribbon: two bands meeting behind the medallion.
    for (int side : {-1, 1}) {
        const double x0 = cx + side * 88;
        const Path band =
            Poly({{x0 - 30, 6}, {x0 + 30, 6}, {cx + side * 26, cy - 40}, {cx - side * 30, cy - 60}});
        const Color c = side < 0 ? d.ribbon : Darker(d.ribbon, 0.15);
        Shape(cr, band, c, kAll, 4.5);
        // The clip keeps the white stripe inside its band, and the restore lifts it before the
        // next shapes are drawn.
        cairo_save(cr);
        cairo_new_path(cr);
        band(cr);
        cairo_clip(cr);
        Fill(cr, Poly({{x0 - 6, 6}, {x0 + 6, 6}, {cx + side * 2, cy - 40}, {cx - side * 8, cy - 52}}),
             WithAlpha(pal::kWhite, 0.5));
        cairo_restore(cr);
    }
    if (d.wreath) Laurel(cr, cx, cy + 6, R + 8);
    SoftShadow(cr, Circle(cx, cy, R), 0, 8, 12, WithAlpha(pal::kInk, 0.28));
    Shape(cr, Star(cx, cy, R, R - 7, 28, 0, 3), metal, kAll, 5);
    Stroke(cr, Circle(cx, cy, R - 14), WithAlpha(Darker(metal, 0.25), 0.7), 3);
    const Path disc = Circle(cx, cy, R - 22);
    ShapeLine(cr, disc, d.disc, OutlineOf(d.disc), kOutline, 4);
    FillRadial(cr, disc, cx - 24, cy - 30, R, Lighter(d.disc, 0.3), Darker(d.disc, 0.12));
    Gloss(cr, disc, cx - 60, cy - 78, 120, 54, 0.28);
    // The ink is derived from the disc colour, so changing a medal's disc can change its glyph as
    // well.
    GlyphInk ink = OnFace(d.disc, 5);
    ink.accent = Mix(d.disc, pal::kSun, 0.6);
    ink.fx = kAll;
    DrawGlyph(cr, d.glyph, cx, cy + 2, 104, ink);
    // Both sparkles sit about on the medallion's edge: offsets of 0.8 R and 0.6 R make a distance
    // of exactly R, and 0.72 R twice makes about 1.02 R.
    Sparkle(cr, cx + R * 0.72, cy - R * 0.72, 15, pal::kWhite);
    Sparkle(cr, cx - R * 0.8, cy + R * 0.6, 9, WithAlpha(pal::kWhite, 0.8));
}

// Built on the first call and shared afterwards. Row order is the output order, and each id must
// stay unique because the art names are made from it.
const std::vector<MedalDef>& Medals() {
    static const std::vector<MedalDef> kMedals{
        {0, "Normal1", "magnifier", Glyph::Magnifier, pal::kCoral, pal::kTeal, Metal::Bronze, false},
        {1, "Normal2", "eye", Glyph::Eye, pal::kTeal, pal::kCoral, Metal::Silver, false},
        {2, "Normal3", "two pictures", Glyph::Frames, pal::kViolet, pal::kSun, Metal::Gold, false},
        {3, "Normal4", "crown", Glyph::Crown, Hex(0xE8574E), pal::kViolet, Metal::Gold, true},
        {4, "Mini1", "puzzle piece", Glyph::Puzzle, pal::kSky, pal::kSun, Metal::Bronze, false},
        {5, "Mini2", "light bulb", Glyph::Bulb, Hex(0xFF9B3D), pal::kTeal, Metal::Silver, false},
        {6, "Mini3", "playing cards", Glyph::Cards, pal::kPink, pal::kSky, Metal::Gold, false},
        {7, "Mini4", "music note", Glyph::Note, pal::kViolet, pal::kCoral, Metal::Gold, true},
        {8, "Zel1", "stopwatch", Glyph::Clock, pal::kTeal, pal::kSun, Metal::Silver, false},
        {9, "Zel2", "target", Glyph::Target, pal::kCoral, pal::kSky, Metal::Gold, false},
        {10, "PU1", "calendar", Glyph::Calendar, pal::kLeaf, pal::kCoral, Metal::Silver, false},
        {11, "PU2", "flame", Glyph::Flame, Hex(0xF26B3A), pal::kSun, Metal::Gold, true},
        {12, "PR1", "star", Glyph::Star, pal::kSky, pal::kPink, Metal::Silver, false},
        {13, "PR2", "gem", Glyph::Gem, Hex(0x6C7BE8), pal::kTeal, Metal::Gold, true},
    };
    return kMedals;
}

}  // namespace

// Appends the 14 medals first and then their 14 locked forms, keeping what out already holds.
void AddMedalArt(std::vector<Art>& out) {
    for (const MedalDef& d : Medals()) {
        const std::string name = "medal_" + std::to_string(d.id);
        const std::string what =
            std::string("medal of achievement ") + std::to_string(d.id) + " (" + d.type + "), " + d.motif;
        AddArt(out, "achievement", name, 280, 320, what, [d](cairo_t* cr) { Medal(cr, d); });
    }
    // The same drawing is registered again under a _locked name; the greyed flag, true here, is
    // what asks for the different look.
    for (const MedalDef& d : Medals()) {
        const std::string name = "medal_" + std::to_string(d.id) + "_locked";
        AddArt(
            out, "achievement", name, 280, 320,
            std::string("locked look of medal ") + std::to_string(d.id) + " (" + d.type + ")",
            [d](cairo_t* cr) { Medal(cr, d); }, true);
    }
}

}  // namespace ts::uiart
