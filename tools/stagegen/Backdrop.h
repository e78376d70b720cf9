#pragma once
// Layers behind the objects: skies, distant hills and skylines, ground bands, water, walls, floors.
#include "Painter.h"
#include "Palette.h"
#include "Rng.h"

namespace ts::stagegen {

void SkyGradient(Painter& p, double w, double y0, double y1, const Color& top, const Color& bottom);
// A soft band of rolling hills from baseY down to bottom, its crest wobbling by amp.
void Hills(Painter& p, double w, double baseY, double amp, double bottom, const Color& c, uint32_t seed,
           bool outline = true, int bumps = 4);
void Mountains(Painter& p, double w, double baseY, double peak, double bottom, const Color& c,
               const Color& snow, uint32_t seed, int count);
void Stars(Painter& p, double w, double h, uint32_t seed, int count);
void GroundBand(Painter& p, double w, double y0, double y1, const Color& c, uint32_t seed, bool tufts);
void WaterBand(Painter& p, double w, double y0, double y1, const Color& top, const Color& bottom,
               uint32_t seed);
// An oval of water (a farm pond, a water hole) in a muddy rim `rim` units wider and 6 higher,
// tinted by the ground around it.
void OvalPool(Painter& p, double w, double cx, double cy, double rx, double ry, double rim,
              const Color& ground, const Color& top, const Color& bottom, uint32_t seed);
// A stream or river crossing the picture from side to side between y0 and y1, its banks wobbling a
// little; `bank` is the colour of its edges.
void Stream(Painter& p, double w, double y0, double y1, const Color& top, const Color& bottom,
            const Color& bank, uint32_t seed);
// A path or road from a point on the far ground (x0, y0) winding down to the bottom edge at xFoot,
// `far` wide at the far end and `near` wide at the front.
void Trail(Painter& p, double x0, double y0, double xFoot, double yFoot, double far, double near,
           const Color& c, uint32_t seed);
void Skyline(Painter& p, double w, double baseY, double maxH, const Color& c, uint32_t seed, bool lit,
             const Color& light);
void SunRays(Painter& p, double cx, double cy, double r, const Color& c);

}  // namespace ts::stagegen
