#pragma once
// Pixel comparison of the plain and the altered picture: where they differ, and by how much.
#include <cairo.h>

#include <string>
#include <vector>

namespace ts::stagegen {

struct Spot {
    int x = 0, y = 0, w = 0, h = 0;  // picture pixels, y down
    bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct CheckRules {
    int tolerance = 10;       // per-channel difference below this is anti-aliasing noise
    double strongDelta = 20;  // Lab distance of a pixel that reads as changed
    long minStrong = 700;     // pixels of strong change a spot must hold
};

struct Region {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive bounds of the changed pixels
    long changed = 0;                      // pixels beyond the tolerance
    long strong = 0;                       // of those, pixels beyond the Lab distance (counted up to a cap)
    bool touchesBorder = false;            // a changed pixel lies on the compared window's border
    bool Empty() const { return changed == 0; }
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};

// Compares the window of `plain` at (ox, oy) with the whole of `window` (same format, RGB24).
// Coordinates in the result are picture coordinates. Strong pixels are counted up to strongCap.
Region CompareWindow(cairo_surface_t* plain, cairo_surface_t* window, int ox, int oy, const CheckRules& rules,
                     long strongCap);

// Full check of a stage: every changed pixel lies in some spot and every spot holds a visible change.
// Returns an empty string when the pair passes, else what failed.
std::string CheckPair(cairo_surface_t* plain, cairo_surface_t* altered, const std::vector<Spot>& spots,
                      const CheckRules& rules);

}  // namespace ts::stagegen
