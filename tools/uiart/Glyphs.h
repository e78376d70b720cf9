#pragma once
// Icon glyphs, drawn in a 100 x 100 design box centred on the origin: a fill with an outline of the
// given colour, plus an accent where the glyph has a second colour (a door, a flame core).
#include <string_view>

#include "Draw.h"

namespace ts::uiart {

struct GlyphInk {
    Color fill = pal::kWhite;
    Color line = pal::kInk;
    Color accent = pal::kCoral;
    double width = 5;  // outline width in device pixels
    unsigned fx = kAll;
};

enum class Glyph {
    Home,
    Calendar,
    CalendarPage,  // the calendar with a blank page, for a day number written over it
    Trophy,
    Gear,
    Back,
    Pause,
    Play,
    Close,
    Bulb,
    ZoomIn,
    ZoomOut,
    Share,
    Mail,
    Gamepad,
    Speaker,
    SpeakerOff,
    Note,
    NoteOff,
    Vibrate,
    VibrateOff,
    Star,
    Heart,
    Tick,
    Cross,
    Question,
    Clock,
    Puzzle,
    Lock,
    Camera,
    Coin,
    Crown,
    Eye,
    Flame,
    Gem,
    Target,
    Dice,
    Cards,
    ChevronLeft,
    ChevronRight,
    Magnifier,
    Frames,
    Bolt,
    Medal,
    Grid,
    Refresh,
};

// Draws the glyph centred at (cx, cy), `size` pixels across.
void DrawGlyph(cairo_t* cr, Glyph g, double cx, double cy, double size, const GlyphInk& ink);

// While one lives, DrawGlyph draws nothing on this thread: a picture drawn meanwhile shows what lies
// under its glyphs, so an icon's glyph can be told from its face pixel by pixel.
class GlyphsLeftOut {
public:
    GlyphsLeftOut();
    ~GlyphsLeftOut();
    GlyphsLeftOut(const GlyphsLeftOut&) = delete;
    GlyphsLeftOut& operator=(const GlyphsLeftOut&) = delete;

private:
    bool before_;
};

}  // namespace ts::uiart
