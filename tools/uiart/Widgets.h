#pragma once
// The composite pieces every screen shares: candy buttons with a lip and a gloss, round icon buttons,
// cards with a soft shadow, pills, title banners and badges.
#include "Draw.h"
#include "Glyphs.h"

namespace ts::uiart {

struct ButtonLook {
    Color face;
    Color line;
    Color lip;
    double lineWidth = 5;
    double gloss = 0.34;
};

ButtonLook CandyLook(const Color& face);
ButtonLook OutlinedLook(const Color& line);
ButtonLook DisabledLook();

// The face of a button drawn in a picture of w x h: the rectangle the label should centre on.
struct Box {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};
Box ButtonFace(double w, double h);

// A rounded candy button filling a picture of w x h (shadow, lip, face, gloss).
void CandyButton(cairo_t* cr, double w, double h, const ButtonLook& look);
// A round button filling a square picture of side `size`; returns the face centre and radius.
struct Disc {
    double cx, cy, r;
};
Disc RoundButton(cairo_t* cr, double size, const ButtonLook& look);
// A card face with a soft drop shadow.
void Card(cairo_t* cr, const Box& face, double radius, const Color& fill, const Color& line, double lineWidth,
          double shadow = 1.0);
// A ribbon banner with folded tails, filling w x h.
void Banner(cairo_t* cr, double w, double h, const Color& color);
// A small round badge with a glyph (status marks, the video badge).
void Badge(cairo_t* cr, double cx, double cy, double r, const Color& face, Glyph g, double glyphScale = 1.1);
// The white glyph ink used on a coloured face.
GlyphInk OnFace(const Color& face, double width = 5);
// Little four-point sparkles.
void Sparkle(cairo_t* cr, double cx, double cy, double r, const Color& c);

}  // namespace ts::uiart
