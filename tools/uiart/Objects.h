#pragma once
// The mini-game picture library: bold cartoon objects (fruit, animals, things) for the tiles, the
// plain shapes of the logic deck, and rounded stroke digits.
#include <string>
#include <vector>

#include "Draw.h"

namespace ts::uiart {

struct TileObject {
    const char* name;  // picture name without the "pic_" prefix
    const char* what;  // what it shows, for the catalogue
    void (*draw)();    // draws in a 100-unit box centred on the origin (context set by DrawTileObject)
};

const std::vector<TileObject>& TileObjects();
// Draws a tile object centred at (cx, cy), `size` pixels across, with outlines of `line` pixels.
void DrawTileObject(cairo_t* cr, const std::string& name, double cx, double cy, double size,
                    double line = 4.5);

// The logic deck's shapes ("star", "heart", "circle", "leaf", "drop"), in the given fill.
const std::vector<std::string>& DeckShapes();
void DrawDeckShape(cairo_t* cr, const std::string& shape, double cx, double cy, double size,
                   const Color& fill, const Color& line, double width);

// A digit 0-9 as a rounded stroke, `h` pixels high, its box's top-left at (x, y).
void StrokeDigit(cairo_t* cr, int digit, double x, double y, double h, const Color& fill, const Color& line,
                 double width, double outline);
double DigitWidth(double h);

}  // namespace ts::uiart
