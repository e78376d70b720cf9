/*
 * Composes a contact sheet as one PNG: the selected pictures in a labelled grid with a header per
 * bundle, followed on request by the mock-ups. WriteSheet filters the pictures, renders them on
 * several threads, computes the sheet's height in a dry run of the layout and then paints on a
 * single thread. The dry run and the painting loop step through rows and headers by the same
 * rules, so a change to one needs the same change in the other.
 */
#include "Sheet.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

#include "Draw.h"
#include "Mockups.h"
#include "tools/cairokit/Png.h"

namespace ts::uiart {

namespace {

constexpr int kPad = 16;
// Holds the two text lines under a cell, whose baselines lie 17 and 34 pixels below it.
constexpr int kLabel = 40;
constexpr int kHeader = 56;

// The checks make transparent parts of a picture visible. The clip trims squares that stick out: a
// 200-pixel cell takes 17 columns of 12, or 204 pixels.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.80, 0.79, 0.82);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.74, 0.73, 0.77);
    const int s = 12;
    for (int j = 0; j * s < h; ++j) {
        // Only the darker squares are added; starting at 0 or 1 by row parity staggers them.
        for (int i = (j % 2); i * s < w; i += 2) cairo_rectangle(cr, x + i * s, y + j * s, s, s);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void Text(cairo_t* cr, double x, double y, const std::string& text, double size, bool bold, double maxW) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Shrinks text that is too wide, then measures it again because the centring below needs the
    // new width. Size 14 with an advance of 280 in 200 pixels becomes size 10. A maxW of 0 means
    // left-aligned and unlimited.
    if (maxW > 0 && e.x_advance > maxW) {
        cairo_set_font_size(cr, size * maxW / e.x_advance);
        cairo_text_extents(cr, text.c_str(), &e);
    }
    cairo_move_to(cr, maxW > 0 ? x + (maxW - e.x_advance) / 2 : x, y);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

bool WriteSheet(const std::vector<Art>& all, const std::string& file, const SheetOptions& o, int jobs) {
    // The filter is a comma-separated list: a picture matches when its name contains one of the
    // words or its bundle is one of them.
    std::vector<std::string> words;
    // Empty pieces are skipped, so "a,,b" gives two words; spaces are kept as part of a word. An
    // empty filter passes through once and yields none, which selects every picture.
    for (size_t start = 0; start <= o.filter.size();) {
        const size_t end = std::min(o.filter.find(',', start), o.filter.size());
        if (end > start) words.push_back(o.filter.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const Art*> arts;
    for (const Art& a : all) {
        bool match = words.empty();
        for (const std::string& w : words)
            match = match || a.name.find(w) != std::string::npos || a.bundle == w;
        if (match) arts.push_back(&a);
    }
    if (arts.empty()) {
        std::fprintf(stderr, "ts_uiart_tool: no picture matches '%s'\n", o.filter.c_str());
        return false;
    }
    std::vector<cairo_surface_t*> pics(arts.size(), nullptr);
    std::atomic<size_t> next{0};
    // The atomic counter hands out each index once, and each result goes to its own slot, so no
    // lock is needed and pics stays in the order of arts.
    auto worker = [&] {
        for (size_t i = next++; i < arts.size(); i = next++) pics[i] = Render(*arts[i]);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too; with jobs at 1 or less it does everything
    // alone.
    for (int t = 1; t < jobs; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();

    const int cellW = o.cell + kPad, cellH = o.cell + kLabel + kPad;
    const int cols = std::max(1, o.columns);
    // Rows per bundle section, each section under its own header.
    int height = kPad;
    std::string bundle;
    int inRow = 0;
    for (const Art* a : arts) {
        // Sections follow changes of bundle between neighbours, so pictures of one bundle have to
        // be adjacent to share a header.
        if (a->bundle != bundle) {
            if (inRow > 0) height += cellH;
            height += kHeader;
            bundle = a->bundle;
            inRow = 0;
        }
        if (inRow == cols) {
            height += cellH;
            inRow = 0;
        }
        ++inRow;
    }
    // The loop adds a row only on leaving it, so the last one is added here. Five pictures of one
    // bundle in four columns give one header and two rows.
    height += cellH + kPad;
    const int width = kPad + cols * cellW;

    std::vector<Mockup> mocks;
    if (o.mockups && o.filter.empty()) mocks = RenderMockups(all);
    const int mockCols = 4;
    // Four across, at most 540 wide: a sheet width of 1016 gives (1016 - 16) / 4 - 16 = 234.
    const double mockW = std::min(540.0, (width - kPad) / static_cast<double>(mockCols) - kPad);
    const double mockH = mockW * 1920 / 1080;
    if (!mocks.empty()) {
        const int rows = (static_cast<int>(mocks.size()) + mockCols - 1) / mockCols;
        height += kHeader + rows * static_cast<int>(mockH + kLabel + kPad);
    }

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.55, 0.54, 0.58);
    cairo_paint(cr);
    double y = kPad;
    int col = 0;
    bundle.clear();
    for (size_t i = 0; i < arts.size(); ++i) {
        const Art& a = *arts[i];
        if (a.bundle != bundle) {
            if (col > 0) y += cellH;
            col = 0;
            bundle = a.bundle;
            cairo_set_source_rgb(cr, 1, 1, 1);
            Text(cr, kPad, y + 38, bundle + "/", 30, true, 0);
            y += kHeader;
        }
        if (col == cols) {
            col = 0;
            y += cellH;
        }
        const double x = kPad + col * cellW;
        Checker(cr, x, y, o.cell, o.cell);
        // The zoom is an upper limit. At zoom 1 a 400 x 200 picture in a 200-pixel cell is halved
        // to 200 x 100 and centred.
        const double scale =
            std::min({o.zoom, o.cell / static_cast<double>(a.w), o.cell / static_cast<double>(a.h)});
        const double dw = a.w * scale, dh = a.h * scale;
        cairo_save(cr);
        cairo_translate(cr, x + (o.cell - dw) / 2, y + (o.cell - dh) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, pics[i], 0, 0);
        // The filter belongs to the source pattern, so it has to be set after the surface becomes
        // the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        Text(cr, x, y + o.cell + 17, a.name, 14, true, o.cell);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.93);
        Text(cr, x, y + o.cell + 34, std::to_string(a.w) + " x " + std::to_string(a.h), 12, false, o.cell);
        ++col;
    }
    if (!mocks.empty()) {
        y += cellH;
        cairo_set_source_rgb(cr, 1, 1, 1);
        Text(cr, kPad, y + 38, "mock-ups (pictures placed together; labels are samples)", 30, true, 0);
        y += kHeader;
        for (size_t i = 0; i < mocks.size(); ++i) {
            const double x = kPad + (i % mockCols) * (mockW + kPad);
            const double my = y + (i / mockCols) * (mockH + kLabel + kPad);
            cairo_save(cr);
            cairo_translate(cr, x, my);
            cairo_scale(cr, mockW / 1080, mockH / 1920);
            cairo_set_source_surface(cr, mocks[i].surface, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            Text(cr, x, my + mockH + 22, mocks[i].name, 16, true, mockW);
            // The caller of RenderMockups owns the surfaces, so each is released once it has been
            // painted.
            cairo_surface_destroy(mocks[i].surface);
        }
    }
    cairo_destroy(cr);
    for (auto* p : pics) cairo_surface_destroy(p);
    std::string error;
    const bool written = cairokit::WriteSurfacePng(sheet, file, error);
    cairo_surface_destroy(sheet);
    if (!written) {
        std::fprintf(stderr, "ts_uiart_tool: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace ts::uiart
