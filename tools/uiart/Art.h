#pragma once
// Helpers shared by the catalogue's art files.
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Draw.h"
#include "Glyphs.h"
#include "Widgets.h"

namespace ts::uiart {

using DrawFn = std::function<void(cairo_t*)>;

inline void AddArt(std::vector<Art>& out, const std::string& bundle, const std::string& name, int w, int h,
                   const std::string& purpose, DrawFn draw, bool greyed = false) {
    out.push_back(Art{name, bundle, w, h, purpose, std::move(draw), greyed});
}

// A full-screen vertical gradient.
void Gradient(cairo_t* cr, double w, double h, const Color& top, const Color& bottom);
// The mini-game hub card of one game (illustration over a title band).
void HubCard(cairo_t* cr, double w, double h, const std::string& game);
// The trophy cup, drawn for a 320 x 380 picture scaled by `scale` about its top-left.
void TrophyCup(cairo_t* cr, double scale, bool silhouette);
// The header bar of the stage and game screens: a cream panel with rounded lower corners.
void HeaderBar(cairo_t* cr, double w, double h, const Color& accent);
// A window card with its inner panel, the face at (20, 16) and w - 40 x h - 56.
void WindowCard(cairo_t* cr, double w, double h);
// A pill plate for a label, with an optional round icon at the left (alpha 0: none).
void Plate(cairo_t* cr, double w, double h, Glyph icon, const Color& iconFace);
// A sunburst of alternating rays fading out at radius r.
void Rays(cairo_t* cr, double cx, double cy, double r, int count, const Color& c, double alpha);

}  // namespace ts::uiart
