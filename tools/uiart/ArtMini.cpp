// The pictures of minigame.ab (tiles, pictures, the logic deck, the gradient tile, rhythm pads,
// markers, the game screens' chrome) and the hub cards drawn for ui.ab.
#include <cmath>

#include "Art.h"
#include "Objects.h"

namespace ts::uiart {

namespace {

// Draws the mini-game pictures with cairo calls and lists them in a catalogue. AddMiniArt draws
// nothing itself: it appends entries, each holding a name, a size, a purpose and a draw function
// that calls the helpers above it when run. HubCard is separate: it takes a game's name, which
// picks both the card colour and the illustration. LogicDeck and Tints return data that goes with
// the pictures, built from the same pad, tint and shape lists, so names and colours agree. Those
// lists are static and built on first use, so the functions can be called in any order.
constexpr int kW = 1080, kH = 1920;
const Color kTanDeep = Hex(0xD9B894);
const Color kLightFill = Hex(0xF9F9F9);  // tintable pictures: near white ...
const Color kLightLine = Hex(0x9A9A9A);  // ... with grey outlines

// The name becomes part of the picture names, so "coral" gives "rhythm_coral" and
// "rhythm_coral_lit". It is also the colour name in the pad's Tints entry.
struct RhythmPad {
    const char* name;
    Color color;
};
// Both AddMiniArt and Tints walk this list, so one more pad here adds two pictures and one tint
// without further edits.
const std::vector<RhythmPad>& Pads() {
    static const std::vector<RhythmPad> kPads{{"coral", pal::kCoral}, {"teal", pal::kTeal},
                                              {"sun", pal::kSun},     {"violet", pal::kViolet},
                                              {"sky", pal::kSky},     {"leaf", pal::kLeaf}};
    return kPads;
}

// Shared by the lit reference tile and the tint listed for "gradient_tile", so the two stay the
// same colour. Tints spells the colour's name "sun" by hand, and the hub card uses pal::kSun
// directly; change those too if this changes.
const Color kGradientHighlight = pal::kSun;

struct DeckTint {
    const char* name;
    Color color;
};
// Order and length both matter, because LogicDeck picks from this list by a remainder. It steps
// two places per count, which reaches four different colours when there are five. With four
// entries the steps 2, 4, 6, 8 would give just 2, 0, 2, 0, and each shape would have two colours.
const std::vector<DeckTint>& DeckTints() {
    static const std::vector<DeckTint> kTints{{"coral", pal::kCoral},
                                              {"teal", pal::kTeal},
                                              {"sun", pal::kSun},
                                              {"violet", pal::kViolet},
                                              {"sky", pal::kSky}};
    return kTints;
}

// ---- game screen chrome ------------------------------------------------------------------------

void BgGame(cairo_t* cr) {
    Gradient(cr, kW, kH, Hex(0xEDEBFF), Hex(0xE2F5F1));
    for (int j = 0; j < 22; ++j) {
        for (int i = 0; i < 13; ++i) {
            // Odd rows shift by half a step, 45, so the diamonds interlock. Thirteen columns run
            // from x 0 to 1080 in even rows and to 1125 in odd ones, so the pattern reaches the
            // right edge; the last row lies at y 1890 of 1920.
            const double x = i * 90 + (j % 2) * 45, y = j * 90;
            Fill(cr, Placed(RoundRect(-16, -16, 32, 32, 9), x, y, M_PI / 4), WithAlpha(pal::kWhite, 0.35));
        }
    }
    Glow(cr, kW / 2.0, kH / 2.0, 800, pal::kWhite, 0.35);
}

// Draws a raised square tile for a picture of side s. The lip is the face's shape moved 8 down, so
// a strip of the rim colour shows below the face. For s = 200 the face spans y 6 to 182 and the
// lip ends at 190, which leaves 10 for the shadow. A null line derives the edge colour from the
// rim; a given one is read during the call and not kept.
void Tile(cairo_t* cr, double s, const Color& face, const Color& rim, bool glow,
          const Color* line = nullptr) {
    const Path top = RoundRect(8, 6, s - 16, s - 24, s * 0.2);
    const Path lip = RoundRect(8, 14, s - 16, s - 24, s * 0.2);
    // Pale tiles get a mid-tone line; a deep one would look drawn in marker.
    const Color edge = line ? *line : Mix(OutlineOf(rim), rim, 0.3);
    if (glow) Glow(cr, s / 2, s / 2, s * 0.56, pal::kSun, 0.7);
    SoftShadow(cr, lip, 0, 3, 6, WithAlpha(pal::kInk, 0.18));
    // Face and lip are joined first so that one outline runs round both. The face then goes on top
    // with line width 0, or a second outline would cut across the tile above the lip.
    ShapeLine(cr, Union({top, lip}), rim, edge, kOutline, 4);
    ShapeLine(cr, top, face, edge, kHighlight, 0);
    Gloss(cr, top, s * 0.2, 10, s * 0.6, s * 0.12, 0.5);
}

void Marker(cairo_t* cr, bool right) {
    const Color c = right ? pal::kGreen : pal::kRed;
    Glow(cr, 60, 58, 60, pal::kWhite, 0.6);
    Badge(cr, 60, 58, 44, c, right ? Glyph::Tick : Glyph::Cross, right ? 1.1 : 1.0);
}

// ---- memory and image-attention cards --------------------------------------------------------------

void MemoryBack(cairo_t* cr, double s) {
    // Same face and lip boxes as Tile, with slightly tighter corners (0.16 of the side rather than
    // 0.2), so a card's back covers the same area as its "memory_face" picture.
    const Path top = RoundRect(8, 6, s - 16, s - 24, s * 0.16);
    const Path lip = RoundRect(8, 14, s - 16, s - 24, s * 0.16);
    SoftShadow(cr, lip, 0, 3, 6, WithAlpha(pal::kInk, 0.2));
    ShapeLine(cr, Union({top, lip}), Darker(pal::kViolet, 0.2), OutlineOf(pal::kViolet), kOutline, 4);
    ShapeLine(cr, top, pal::kViolet, OutlineOf(pal::kViolet), kHighlight, 0);
    cairo_save(cr);
    // Clears any path left by earlier drawing, which would otherwise become part of the clip. The
    // clip keeps the star pattern on the face, and the restore after the loops lifts it for the
    // frame and the glyph.
    cairo_new_path(cr);
    top(cr);
    cairo_clip(cr);
    for (int j = -2; j < 8; ++j) {
        for (int i = -2; i < 8; ++i) {
            // For j = -1 the remainder is -1, so that row shifts left by 18 instead of right. With
            // columns 36 apart this gives the same staggered pattern. The grid has a fixed extent:
            // columns reach x 252 and rows y 252, enough for a card 200 wide but not for one much
            // larger.
            Fill(cr, Placed(Star(0, 0, 9, 4, 4, 0, 1), i * 36.0 + (j % 2) * 18, j * 36.0),
                 WithAlpha(pal::kWhite, 0.16));
        }
    }
    cairo_restore(cr);
    // The frame lies 12 inside the face on each side: the face starts at (8, 6), the frame at (20,
    // 18), and its width and height are 24 less.
    Stroke(cr, RoundRect(20, 18, s - 40, s - 48, s * 0.1), WithAlpha(pal::kWhite, 0.55), 4);
    GlyphInk ink = OnFace(pal::kViolet, 4);
    // The face starts at y 6 and is s - 24 high, so its middle is s / 2 - 6. For s = 200 that is
    // 94, not 100.
    DrawGlyph(cr, Glyph::Question, s / 2, s / 2 - 6, s * 0.42, ink);
    Gloss(cr, top, s * 0.2, 10, s * 0.6, s * 0.12, 0.35);
}

// ---- logic deck ---------------------------------------------------------------------------------

void LogicPicture(cairo_t* cr, const std::string& shape, int count) {
    const double s = 340;
    struct Place {
        double x, y, size;
    };
    std::vector<Place> places;
    switch (count) {
        case 1:
            places = {{s / 2, s / 2, 210}};
            break;
        case 2:
            // The centres are 0.44 * 340 = 149.6 apart against a size of 140, which leaves a
            // narrow gap. Raising a size in any layout needs the same check against its spacing.
            places = {{s * 0.28, s / 2, 140}, {s * 0.72, s / 2, 140}};
            break;
        case 3:
            places = {{s / 2, s * 0.3, 128}, {s * 0.28, s * 0.7, 128}, {s * 0.72, s * 0.7, 128}};
            break;
        default:
            places = {{s * 0.29, s * 0.29, 124},
                      {s * 0.71, s * 0.29, 124},
                      {s * 0.29, s * 0.71, 124},
                      {s * 0.71, s * 0.71, 124}};
            break;
    }
    for (const Place& p : places) DrawDeckShape(cr, shape, p.x, p.y, p.size, kLightFill, kLightLine, 5);
}

void LogicCard(cairo_t* cr) {
    const Box f{14, 10, 392, 480};
    Card(cr, f, 40, pal::kWhite, kTanDeep, 5);
    // The dash pattern is part of cairo's saved state. Without this save and the restore below,
    // strokes drawn later on the same context would be dashed too.
    cairo_save(cr);
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    Stroke(cr, RoundRect(f.x + 18, f.y + 18, f.w - 36, f.h - 36, 26), WithAlpha(kTanDeep, 0.6), 4);
    cairo_restore(cr);
}

// Draws an equals sign, with a slash through it when crossed. The face colour is not painted: it
// serves to derive the outline, while the bars are white. For s = 60 the bars lie 13.2 above and
// below the centre and are 14.4 thick, so about 12 stays open between them before the outline.
void EqualsSign(cairo_t* cr, double cx, double cy, double s, bool crossed, const Color& face) {
    const Color line = OutlineOf(face);
    std::vector<std::vector<Pt>> strokes{{{cx - s * 0.5, cy - s * 0.22}, {cx + s * 0.5, cy - s * 0.22}},
                                         {{cx - s * 0.5, cy + s * 0.22}, {cx + s * 0.5, cy + s * 0.22}}};
    if (crossed) strokes.push_back({{cx + s * 0.3, cy - s * 0.62}, {cx - s * 0.3, cy + s * 0.62}});
    // The dark strokes are finished before a white one is drawn. Doing both per stroke would lay
    // the slash's dark edge across the white bars; in two passes the bars and slash merge into one
    // outlined shape.
    for (const auto& st : strokes) OutlinedStroke(cr, st, line, line, s * 0.24, 5);
    for (const auto& st : strokes) OutlinedStroke(cr, st, pal::kWhite, pal::kWhite, s * 0.24, 0);
}

// ---- rhythm pads --------------------------------------------------------------------------------

void RhythmButton(cairo_t* cr, const Color& c, bool lit) {
    const double s = 300, cx = 150;
    // At rest the pad is a pale version of its colour: the screen flashes it by tinting the picture
    // with the highlight colour. The lit look is the same pad glowing, for layouts that swap pictures.
    const Color face = lit ? Lighter(c, 0.1) : Mix(c, pal::kWhite, 0.62);
    const Color rim = lit ? c : Mix(c, pal::kWhite, 0.35);
    const double r = 118;
    if (lit) {
        Glow(cr, cx, 144, 150, Lighter(c, 0.4), 0.9);
        Glow(cr, cx, 144, 120, pal::kWhite, 0.5);
    }
    const Path top = Circle(cx, 136, r);
    // The lip is the face circle moved down by 14. The face spans y 18 to 254 and the lip ends at
    // 268, so the shadow and the lit glow have 32 left below in the 300 high picture.
    const Path lip = Circle(cx, 150, r);
    SoftShadow(cr, lip, 0, 4, 10, WithAlpha(pal::kInk, 0.22));
    ShapeLine(cr, Union({top, lip}), Darker(rim, 0.2), OutlineOf(rim), kOutline, 6);
    ShapeLine(cr, top, face, OutlineOf(rim), kHighlight | kShade, 0);
    Stroke(cr, Circle(cx, 136, r - 18), WithAlpha(pal::kWhite, lit ? 0.7 : 0.55), 6);
    GlyphInk ink = OnFace(rim, 5);
    DrawGlyph(cr, Glyph::Note, cx, 138, 110, ink);
    Gloss(cr, top, cx - r * 0.6, 136 - r * 0.9, r * 1.2, r * 0.6, lit ? 0.45 : 0.35);
    if (lit) {
        Sparkle(cr, cx + 84, 50, 20, pal::kWhite);
        Sparkle(cr, cx - 96, 210, 14, pal::kWhite);
    }
    (void)s;
}

void GradientTile(cairo_t* cr, bool lit) {
    const double s = 200;
    // Neutral greys, so the highlight tint colours the whole tile evenly.
    const Color face = lit ? kGradientHighlight : kLightFill;
    const Color rim = lit ? Darker(kGradientHighlight, 0.12) : Hex(0xDADADA);
    const Color line = lit ? OutlineOf(kGradientHighlight) : kLightLine;
    // Passing a line colour bypasses the edge Tile would derive from the rim. Unlit, that keeps
    // the outline a neutral grey, which a tint can colour like the rest. The pointer to a local is
    // fine because Tile uses it before returning.
    Tile(cr, s, face, rim, lit, &line);
    if (!lit) {
        Stroke(cr, RoundRect(24, 20, s - 48, s - 56, s * 0.12), WithAlpha(Hex(0xCFCFCF), 0.6), 3);
    } else {
        Sparkle(cr, s * 0.72, s * 0.3, 16, pal::kWhite);
    }
}

// ---- hub card illustrations -------------------------------------------------------------------------

void MiniTile(cairo_t* cr, double cx, double cy, double s, const std::string& obj, bool glow) {
    if (glow) Glow(cr, cx, cy, s * 0.75, pal::kSun, 0.95);
    const Path p = RoundRect(cx - s / 2, cy - s / 2, s, s, s * 0.22);
    SoftShadow(cr, p, 0, 3, 5, WithAlpha(pal::kInk, 0.25));
    ShapeLine(cr, p, pal::kWhite, glow ? OutlineOf(pal::kSun) : Hex(0xC9BFD4), kOutline, glow ? 5 : 3.5);
    // An empty name leaves the tile blank, which the number and gradient illustrations use to put
    // a digit or a coloured fill on it themselves.
    if (!obj.empty()) DrawTileObject(cr, obj, cx, cy, s * 0.78, 3);
}

// Draws a game's illustration centred in a w x h area. The offsets and sizes are fixed numbers, so
// it does not adapt to the area; HubCard scales it instead. A name that matches no branch gets the
// rhythm pads.
void Illustration(cairo_t* cr, const std::string& game, double w, double h) {
    if (game == "AttentionGame") {
        const char* objs[] = {"apple", "star", "fish", "cat", "grapes", "star"};
        for (int i = 0; i < 6; ++i) {
            const double x = w / 2 + (i % 3 - 1) * 112, y = h / 2 + (i / 3 - 0.5) * 106;
            // The glowing tiles are the two stars, the one object that appears twice. If the list
            // above is reordered, these indices must follow.
            MiniTile(cr, x, y, 92, objs[i], i == 1 || i == 5);
        }
    } else if (game == "MemoryGame") {
        for (int i = 0; i < 3; ++i) {
            // The three cards fan out by 0.16 radians a side, with the face-up middle one 14
            // higher. The shapes below are given around the card's own centre, so the 96 x 132
            // card starts at (-48, -66).
            Local l(cr, w / 2 + (i - 1) * 118, h / 2 + (i == 1 ? -6 : 8), 1, (i - 1) * 0.16);
            const Path p = RoundRect(-48, -66, 96, 132, 16);
            SoftShadow(cr, p, 0, 5, 8, WithAlpha(pal::kInk, 0.3));
            if (i == 1) {
                ShapeLine(cr, p, pal::kWhite, Hex(0xC9BFD4), kOutline, 4);
                DrawTileObject(cr, "heart", 0, 0, 80, 3.5);
            } else {
                ShapeLine(cr, p, Lighter(pal::kViolet, 0.25), OutlineOf(pal::kViolet), kOutline, 4);
                Stroke(cr, RoundRect(-38, -56, 76, 112, 10), WithAlpha(pal::kWhite, 0.6), 3);
                DrawGlyph(cr, Glyph::Question, 0, 0, 54, OnFace(pal::kViolet, 3.5));
            }
        }
    } else if (game == "NumberGame") {
        for (int i = 0; i < 4; ++i) {
            const double x = w / 2 + (i - 1.5) * 100, y = h / 2 + (i % 2 == 0 ? -18 : 22);
            MiniTile(cr, x, y, 88, "", false);
            const double dh = 56;
            // StrokeDigit is given a corner rather than a centre, so half the digit's width and
            // height are taken off first.
            StrokeDigit(cr, i + 1, x - DigitWidth(dh) / 2, y - dh / 2, dh, i == 0 ? pal::kCoral : pal::kSky,
                        OutlineOf(i == 0 ? pal::kCoral : pal::kSky), 14, 3);
        }
    } else if (game == "LogicGame") {
        for (int i = 0; i < 2; ++i) {
            Local l(cr, w / 2 + (i == 0 ? -100 : 100), h / 2, 1, i == 0 ? -0.08 : 0.08);
            const Path p = RoundRect(-70, -86, 140, 172, 22);
            SoftShadow(cr, p, 0, 5, 8, WithAlpha(pal::kInk, 0.3));
            ShapeLine(cr, p, pal::kWhite, Hex(0xC9BFD4), kOutline, 4);
            const Color c = i == 0 ? pal::kCoral : pal::kViolet;
            const std::string shape = i == 0 ? "star" : "heart";
            DrawDeckShape(cr, shape, -28, 0, 54, c, OutlineOf(c), 3.5);
            DrawDeckShape(cr, shape, 28, 0, 54, c, OutlineOf(c), 3.5);
        }
        // The cards differ in shape and colour but both show two shapes, so they share the count
        // and the sign is not crossed.
        EqualsSign(cr, w / 2, h / 2, 44, false, pal::kTeal);
    } else if (game == "GradientMemoryGame") {
        const bool lit[] = {true, false, false, false, true, true, false, true, false};
        for (int i = 0; i < 9; ++i) {
            // Index i counts row by row: i % 3 is the column and i / 3, an integer division, the
            // row. Index 5, for example, is column 2 of row 1, so it lands 76 right of the centre
            // at middle height.
            const double x = w / 2 + (i % 3 - 1) * 76, y = h / 2 + (i / 3 - 1) * 70;
            MiniTile(cr, x, y, 62, "", lit[i]);
            if (lit[i]) {
                // The fill is 54 wide on a 62 wide tile, so a white rim of 4 stays visible inside
                // the glow.
                Fill(cr, RoundRect(x - 27, y - 27, 54, 54, 12), WithAlpha(pal::kSun, 0.9));
            }
        }
    } else if (game == "ImageAttentionGame") {
        const char* objs[] = {"cat", "balloon", "fish"};
        for (int i = 0; i < 3; ++i) {
            MiniTile(cr, w / 2 + (i - 1) * 122, h / 2 + 20, 104, objs[i], i == 0);
        }
        GlyphInk ink = OnFace(pal::kPink, 4);
        ink.accent = pal::kTeal;
        DrawGlyph(cr, Glyph::Eye, w / 2 - 122, h / 2 - 72, 70, ink);
    } else {
        const Color pads[] = {pal::kCoral, pal::kTeal, pal::kSun, pal::kViolet};
        for (int i = 0; i < 4; ++i) {
            const double x = w / 2 + (i % 2 == 0 ? -62 : 62), y = h / 2 + (i < 2 ? -50 : 52);
            if (i == 2) Glow(cr, x, y, 72, pal::kWhite, 0.9);
            SoftShadow(cr, Circle(x, y + 6, 46), 0, 3, 6, WithAlpha(pal::kInk, 0.3));
            Shape(cr, Circle(x, y, 46), i == 2 ? Lighter(pads[i], 0.15) : Mix(pads[i], pal::kWhite, 0.3),
                  kAll, 4);
            DrawGlyph(cr, Glyph::Note, x, y, 44, OnFace(pads[i], 3));
        }
        GlyphInk ink = OnFace(pal::kLeaf, 3.5);
        DrawGlyph(cr, Glyph::Note, w / 2 + 160, h / 2 - 60, 50, ink);
        DrawGlyph(cr, Glyph::Note, w / 2 - 168, h / 2 + 40, 40, ink);
    }
}

// The game names must match those in Illustration. An unknown name falls through to the leaf
// colour here and to the rhythm pads there, so a misspelt one gives a rhythm card rather than an
// error.
Color CardColor(const std::string& game) {
    if (game == "AttentionGame") return pal::kCoral;
    if (game == "MemoryGame") return pal::kViolet;
    if (game == "NumberGame") return pal::kSky;
    if (game == "LogicGame") return pal::kTeal;
    if (game == "GradientMemoryGame") return Hex(0xFFAA3D);
    if (game == "ImageAttentionGame") return pal::kPink;
    return pal::kLeaf;
}

}  // namespace

void HubCard(cairo_t* cr, double w, double h, const std::string& game) {
    const Color c = CardColor(game);
    // The face ends 20 above the picture's bottom edge and the lip 10 above it, which leaves the
    // last 10 for the shadow.
    const Box f{10, 8, w - 20, h - 28};
    const Path face = RoundRect(f.x, f.y, f.w, f.h, 36);
    const Path lip = RoundRect(f.x, f.y + 10, f.w, f.h, 36);
    SoftShadow(cr, lip, 0, 4, 10, WithAlpha(pal::kInk, 0.25));
    ShapeLine(cr, Union({face, lip}), Darker(c, 0.25), OutlineOf(c), kOutline, 5);
    const double band = 78;
    // From here to the matching restore, drawing is clipped to the rounded face, so the square
    // gradient and title band take its round corners. The path is cleared first so that leftovers
    // do not join the clip.
    cairo_save(cr);
    cairo_new_path(cr);
    face(cr);
    cairo_clip(cr);
    FillLinear(cr, Rect(f.x, f.y, f.w, f.h), 0, f.y, Lighter(c, 0.25), 0, f.y + f.h, c);
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 12; ++i) {
            // The dot grid has a fixed extent, up to about x 475 and y 293. A larger card would
            // need more rows or columns to be dotted throughout.
            Fill(cr, Circle(f.x + i * 40 + (j % 2) * 20, f.y + j * 40, 5), WithAlpha(pal::kWhite, 0.16));
        }
    }
    Glow(cr, w / 2, (f.h - band) / 2 + f.y, 200, pal::kWhite, 0.35);
    {
        // The illustration sits in the area above the title band, a little inside its edges.
        const double area = f.h - band + f.y + 6;
        cairo_save(cr);
        // Cairo applies the last of these calls to the points first: the centre moves to the
        // origin, the drawing shrinks to 0.84, and the centre moves back. The illustration
        // therefore shrinks about its own middle instead of towards the top-left corner.
        cairo_translate(cr, w / 2, area / 2);
        cairo_scale(cr, 0.84, 0.84);
        cairo_translate(cr, -w / 2, -area / 2);
        Illustration(cr, game, w, area);
        cairo_restore(cr);
    }
    // Drawn after the illustration, so anything that hangs into the title area is covered.
    Fill(cr, Rect(f.x, f.y + f.h - band, f.w, band), pal::kPaper);
    Fill(cr, Rect(f.x, f.y + f.h - band, f.w, 5), WithAlpha(OutlineOf(c), 0.35));
    cairo_restore(cr);
    // Stroked after the clip is lifted; inside it the outer half of the 5 wide line would be cut
    // away.
    Stroke(cr, face, OutlineOf(c), 5);
    Gloss(cr, face, f.x + 40, f.y + 6, f.w - 80, 22, 0.35);
}

// Appends the entries to out without clearing it. The size in an entry and the numbers inside its
// draw function are separate, so a resize must change both.
void AddMiniArt(std::vector<Art>& out) {
    // Holds out by reference, which is fine because this helper is used during the call and not
    // stored. The draw functions are stored, so they must not refer to locals of AddMiniArt.
    auto mg = [&out](const std::string& name, int w, int h, const std::string& purpose, DrawFn draw) {
        AddArt(out, "minigame", name, w, h, purpose, std::move(draw));
    };

    mg("bg_game", kW, kH, "mini-game screen background (soft diamond pattern)", BgGame);
    mg("game_topbar", kW, 280, "game screen header: timer, score, end button; face 0..252",
       [](cairo_t* cr) { HeaderBar(cr, kW, 280, pal::kTeal); });
    // 500 wide: "Best Score: 9999" and its translations fit at the body size (40) from x 100 to 480.
    mg("plate_timer", 500, 104, "time plate with a clock; text from x 100 to 480",
       [](cairo_t* cr) { Plate(cr, 500, 104, Glyph::Clock, pal::kCoral); });
    mg("plate_score", 500, 104, "score plate with a star; text from x 100 to 480",
       [](cairo_t* cr) { Plate(cr, 500, 104, Glyph::Star, pal::kSun); });
    mg("plate_best", 500, 104, "best-score plate with a crown; text from x 100 to 480",
       [](cairo_t* cr) { Plate(cr, 500, 104, Glyph::Crown, pal::kViolet); });
    const struct {
        const char* name;
        Color face;
    } kinds[] = {{"coral", pal::kCoral}, {"teal", pal::kTeal}, {"yellow", pal::kSun}};
    const struct {
        const char* name;
        int w, h;
    } sizes[] = {{"large", 640, 180}, {"medium", 400, 140}, {"small", 300, 110}};
    for (const auto& k : kinds) {
        for (const auto& s : sizes) {
            const Color face = k.face;
            const int w = s.w, h = s.h;
            // Nine buttons come from three colours and three sizes, named like "btn_coral_large".
            // The draw function copies face, w and h because the tables it reads from are gone
            // once AddMiniArt returns.
            mg(std::string("btn_") + k.name + "_" + s.name, w, h,
               std::string(s.name) + " " + k.name + " button (same as ui.ab's)",
               [face, w, h](cairo_t* cr) { CandyButton(cr, w, h, CandyLook(face)); });
        }
    }
    mg("window_medium", 960, 960, "guide and result panel card, face 920 x 904 at (20, 16)",
       [](cairo_t* cr) { WindowCard(cr, 960, 960); });
    mg("dim_backdrop", 32, 32, "backdrop behind the guide and result panel: ink at 60 %",
       [](cairo_t* cr) { Fill(cr, Rect(0, 0, 32, 32), WithAlpha(pal::kInk, 0.6)); });
    mg("mark_right", 120, 120, "right-answer marker (rises over the tile)",
       [](cairo_t* cr) { Marker(cr, true); });
    mg("mark_wrong", 120, 120, "wrong-answer marker", [](cairo_t* cr) { Marker(cr, false); });

    // Tiles and cards.
    static const Color kSoftLine = Hex(0xB9AECB);
    mg("tile_normal", 200, 200, "attention / number game tile background, not selected",
       [](cairo_t* cr) { Tile(cr, 200, pal::kWhite, Hex(0xE6DCEF), false, &kSoftLine); });
    // A picked tile is yellow until the pair is judged; then green (right) or red (wrong).
    mg("tile_selected", 200, 200, "attention game tile background, picked (yellow)",
       [](cairo_t* cr) { Tile(cr, 200, Hex(0xFFF0C2), pal::kSun, false); });
    mg("tile_right", 200, 200, "attention game tile background, the identical pair (green)",
       [](cairo_t* cr) { Tile(cr, 200, Hex(0xC9F0C0), pal::kGreen, false); });
    mg("tile_wrong", 200, 200, "attention game tile background, a pair that differs (red)",
       [](cairo_t* cr) { Tile(cr, 200, Hex(0xFFD3D0), pal::kRed, false); });
    mg("tile_number", 200, 200, "number game tile (the number is text, 96 high, ink or coral)",
       [](cairo_t* cr) { Tile(cr, 200, Hex(0xFFF1DC), Hex(0xFFC98F), false); });
    mg("memory_face", 200, 200, "memory card face (behind the picture)",
       [](cairo_t* cr) { Tile(cr, 200, pal::kWhite, Hex(0xE6DCEF), false, &kSoftLine); });
    mg("memory_back", 200, 200, "memory card back (the \"Mask\" while covered)",
       [](cairo_t* cr) { MemoryBack(cr, 200); });
    mg("attention_tile", 300, 300, "image attention tile background",
       [](cairo_t* cr) { Tile(cr, 300, Hex(0xFFF1DC), Hex(0xFFC98F), false); });
    mg("attention_frame", 250, 250, "image attention picture frame (\"Content\")", [](cairo_t* cr) {
        const Path p = RoundRect(8, 8, 234, 234, 40);
        ShapeLine(cr, p, pal::kWhite, Hex(0xE0CDB6), kOutline, 5);
        Stroke(cr, RoundRect(20, 20, 210, 210, 30), WithAlpha(Hex(0xF2E4D2), 0.9), 4);
    });
    for (const TileObject& o : TileObjects()) {
        const std::string n = o.name;
        // The name is copied into the draw function, so the stored entry does not depend on the
        // loop variable. A size of 138 in a 150 wide picture leaves 6 on each side for the
        // outline.
        mg("pic_" + n, 150, 150, std::string("tile picture: ") + o.what,
           [n](cairo_t* cr) { DrawTileObject(cr, n, 75, 75, 138, 4.5); });
    }

    // The logic game.
    mg("logic_card", 420, 520, "logic game card background (white, tinted by the screen's card colour)",
       LogicCard);
    mg("logic_btn_same", 400, 160, "logic game answer: the cards share something (=)", [](cairo_t* cr) {
        CandyButton(cr, 400, 160, CandyLook(pal::kTeal));
        const Box f = ButtonFace(400, 160);
        // The sign is centred on the button's face, not on the picture, whose centre can differ
        // because of the room the button needs around its face.
        EqualsSign(cr, f.cx(), f.cy(), 60, false, pal::kTeal);
    });
    mg("logic_btn_none", 400, 160, "logic game answer: the cards share nothing", [](cairo_t* cr) {
        CandyButton(cr, 400, 160, CandyLook(pal::kCoral));
        const Box f = ButtonFace(400, 160);
        EqualsSign(cr, f.cx(), f.cy(), 60, true, pal::kCoral);
    });
    // One picture per deck card. The card's colour appears in the purpose text but is not painted,
    // so the file stays light and the colour has to come from the tint.
    for (const DeckCard& d : LogicDeck()) {
        const std::string shape = d.desc;
        const int count = d.count;
        mg(d.picture, 340, 340,
           "logic deck picture: " + std::to_string(count) + " x " + shape + ", light (tinted " + d.colorName +
               ")",
           [shape, count](cairo_t* cr) { LogicPicture(cr, shape, count); });
    }

    // Gradient memory.
    mg("gradient_tile", 200, 200,
       "gradient memory tile, near white; glows by tinting to the highlight colour",
       [](cairo_t* cr) { GradientTile(cr, false); });
    mg("gradient_tile_lit", 200, 200, "gradient memory tile as it looks highlighted (reference)",
       [](cairo_t* cr) { GradientTile(cr, true); });

    // Rhythm pads.
    for (const RhythmPad& p : Pads()) {
        const Color c = p.color;
        mg(std::string("rhythm_") + p.name, 300, 300,
           std::string("rhythm button at rest, pale ") + p.name +
               "; flashes by tinting to its highlight colour",
           [c](cairo_t* cr) { RhythmButton(cr, c, false); });
        mg(std::string("rhythm_") + p.name + "_lit", 300, 300, std::string("rhythm button lit, ") + p.name,
           [c](cairo_t* cr) { RhythmButton(cr, c, true); });
    }
}

// Builds the deck once and returns a reference that stays valid for the rest of the program. Cards
// are ordered by shape, then by count, so shape s with count n is at index s * 4 + n - 1.
const std::vector<DeckCard>& LogicDeck() {
    static const std::vector<DeckCard> kDeck = [] {
        std::vector<DeckCard> deck;
        const auto& shapes = DeckShapes();
        const auto& tints = DeckTints();
        // Shape 0 gets tints 2, 4, 1 and 3 for counts 1 to 4 and never tint 0; each further shape
        // moves one on. Cards of one shape thus differ in colour, as do cards of one count, so two
        // cards share at most one attribute. With five shapes, 30 pairs share a shape, 40 a count
        // and 30 a colour: 100 of 190.
        for (size_t s = 0; s < shapes.size(); ++s) {
            for (int count = 1; count <= 4; ++count) {
                // Five shapes, four counts, five colours rotating with both: every colour is used
                // four times, no attribute predicts another, and about half of all pairs share one.
                const DeckTint& t = tints[(s + static_cast<size_t>(count) * 2) % tints.size()];
                deck.push_back(DeckCard{"logic_" + shapes[s] + "_" + std::to_string(count), count, shapes[s],
                                        t.name, t.color});
            }
        }
        return deck;
    }();
    return kDeck;
}

const std::vector<Tint>& Tints() {
    static const std::vector<Tint> kTints = [] {
        std::vector<Tint> t;
        // The first field must equal the name of the at-rest picture in AddMiniArt, since that is
        // the one to be tinted. The "_lit" pictures have their colour painted in and get no entry.
        for (const RhythmPad& p : Pads()) t.push_back(Tint{std::string("rhythm_") + p.name, p.name, p.color});
        t.push_back(Tint{"gradient_tile", "sun", kGradientHighlight});
        return t;
    }();
    return kTints;
}

}  // namespace ts::uiart
