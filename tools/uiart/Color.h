#pragma once
// Colours as 0..1 floats and the shade rules of the UI look: every fill gets a darker outline of its
// own hue (never black), one soft shade and one highlight.
#include <cstdint>

#include "tools/cairokit/Color.h"

namespace ts::uiart {

using cairokit::Color;
using cairokit::Hex;
using cairokit::Mix;
using cairokit::SetColor;
using cairokit::WithAlpha;

// Lightness moves in HSL, so the hue stays put.
Color Darker(const Color& c, double amount);
Color Lighter(const Color& c, double amount);
Color OutlineOf(const Color& c);
Color ShadeOf(const Color& c);
Color HighlightOf(const Color& c);
// Luma-weighted grey of the same brightness (locked looks).
Color Greyed(const Color& c);
// "#RRGGBB" of the colour, for the documents.
void ToHexText(const Color& c, char out[8]);

// The UI palette. Named once here; docs/ART.md lists the same values.
namespace pal {
inline const Color kCream = Hex(0xFFF6E5);
inline const Color kCoral = Hex(0xFF7A59);
inline const Color kTeal = Hex(0x2BB3A3);
inline const Color kSun = Hex(0xFFC83D);
inline const Color kInk = Hex(0x2E2A3B);
inline const Color kGrey = Hex(0xC9C5CF);   // disabled fills
inline const Color kMuted = Hex(0x9C97AA);  // inactive icons
inline const Color kWhite = Hex(0xFFFFFF);
inline const Color kPaper = Hex(0xFFFDF8);  // card faces
inline const Color kGreen = Hex(0x5BC25A);  // right
inline const Color kRed = Hex(0xF04E4E);    // wrong
inline const Color kViolet = Hex(0x8D7BE0);
inline const Color kSky = Hex(0x55A8F0);
inline const Color kPink = Hex(0xFF8FB5);
inline const Color kLeaf = Hex(0x7CCB4E);
inline const Color kGold = Hex(0xF5B52E);
inline const Color kSilver = Hex(0xC3CCD8);
inline const Color kBronze = Hex(0xDC8F53);
}  // namespace pal

}  // namespace ts::uiart
