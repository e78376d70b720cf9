/*
 * Collects the art records into one list and renders a record to a surface, greying it, when
 * asked, only after drawing has ended and the surface is flushed.
 */
#include "Catalogue.h"

#include "Draw.h"

namespace ts::uiart {

std::vector<Art> BuildCatalogue() {
    std::vector<Art> all;
    AddUiArt(all);
    AddMedalArt(all);
    AddMiniArt(all);
    return all;
}

cairo_surface_t* Render(const Art& art) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, art.w, art.h);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    if (art.draw) art.draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    if (art.greyed) Desaturate(s, 0.35);
    return s;
}

}  // namespace ts::uiart
