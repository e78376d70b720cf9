/*
 * Builds stages and lays their picture pairs out in a grid, written as PNG contact sheets. Both
 * public functions first build every requested stage, then hand pointers to the finished ones to
 * DrawSheet, either all at once or grouped by scene. The stage vector must therefore stay
 * unchanged until the drawing is done. The first stage that fails to build ends the call before
 * anything is written.
 */
#include "Sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "Stage.h"
#include "Writer.h"

namespace ts::stagegen {

namespace {

// Draws the built stages of one category side by side, plain above altered with the spots.
bool DrawSheet(const std::string& category, const std::vector<const Stage*>& stages, const std::string& path,
               int columns, double scale, std::string& error) {
    const FrameSize frame = FrameFor(category);
    const int w = frame.pixelWidth, h = frame.pixelHeight;
    const int gap = 16;
    const double fontSize = std::clamp(28 * scale, 10.0, 14.0);
    const int label = static_cast<int>(fontSize * 1.9);
    // Each cell includes the gap to its right, and the sheet adds one more at the left. A picture
    // 1000 wide at scale 0.3 takes 316, so four columns need 1280.
    const int cellW = static_cast<int>(std::lround(w * scale)) + gap;
    const int picH = static_cast<int>(std::lround(h * scale));
    const int cellH = label + picH * 2 + 6 + gap;
    // Rounds up so a part-filled last row gets its space: 7 stages in 3 columns give (7 + 2) / 3 =
    // 3 rows. Columns must be at least 1, as it is a divisor here and in the loop.
    const int rows = (static_cast<int>(stages.size()) + columns - 1) / columns;
    SurfacePtr sheet(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, cellW * columns + gap, cellH * rows + gap));
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.18, 0.16, 0.23);
    cairo_paint(cr);
    for (size_t i = 0; i < stages.size(); ++i) {
        const Stage& stage = *stages[i];
        const double ox = gap + static_cast<double>(i % columns) * cellW;
        const double oy = gap + static_cast<double>(i / columns) * cellH;
        std::string text = category + "_" + std::to_string(stage.number) + "  " +
                           (stage.plain.setting.empty() ? stage.plain.theme : stage.plain.setting) + " / " +
                           stage.plain.palette.name + " / " + stage.plain.focus + "  (" +
                           std::to_string(stage.spots.size()) + ":";
        for (auto k : stage.kinds) text += std::string(" ") + DiffKindName(k);
        text += ")";
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, fontSize);
        cairo_set_source_rgb(cr, 1, 0.96, 0.9);
        cairo_save(cr);
        // A long caption is cut at the cell's edge instead of running into the next column; the
        // restore lifts the clip before the pictures are drawn.
        cairo_rectangle(cr, ox, oy, cellW - gap, label);
        cairo_clip(cr);
        cairo_move_to(cr, ox, oy + fontSize * 1.2);
        cairo_show_text(cr, text.c_str());
        cairo_restore(cr);
        cairo_surface_t* pics[2] = {stage.plainImage.get(), stage.alteredImage.get()};
        for (int k = 0; k < 2; ++k) {
            const double py = oy + label + k * (picH + 6);
            cairo_save(cr);
            cairo_translate(cr, ox, py);
            // From here on, units are the picture's own pixels, so the spots need no conversion.
            // The line width shrinks too: 3 at scale 0.3 is 0.9 on the sheet.
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, pics[k], 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            for (size_t s = 0; s < stage.spots.size(); ++s) {
                const Spot& sp = stage.spots[s];
                cairo_rectangle(cr, sp.x, sp.y, sp.w, sp.h);
                cairo_set_line_width(cr, 3);
                // Reddish outlines mark the plain picture, teal ones the altered.
                cairo_set_source_rgba(cr, k == 0 ? 1.0 : 0.17, k == 0 ? 0.2 : 0.7, k == 0 ? 0.35 : 0.64, 0.9);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    return WritePng(sheet.get(), path, error);
}

bool BuildAll(const std::string& category, const std::vector<int>& numbers, std::vector<Stage>& out,
              std::string& error) {
    // Sized up front so that out[i] belongs to numbers[i]. After a failure the later entries are
    // still default stages, so callers must not use them.
    out.resize(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i)
        if (!BuildStage(category, numbers[i], out[i], error)) return false;
    return true;
}

}  // namespace

bool WriteSheet(const std::string& category, const std::vector<int>& numbers, const std::string& path,
                int columns, double scale, std::string& error) {
    std::vector<Stage> stages;
    if (!BuildAll(category, numbers, stages, error)) return false;
    std::vector<const Stage*> shown;
    for (const Stage& s : stages) shown.push_back(&s);
    return DrawSheet(category, shown, path, columns, scale, error);
}

bool WriteSceneSheets(const std::string& category, const std::vector<int>& numbers, const std::string& dir,
                      int columns, double scale, std::string& error) {
    std::vector<Stage> stages;
    if (!BuildAll(category, numbers, stages, error)) return false;
    std::map<std::string, std::vector<const Stage*>> byScene;
    for (const Stage& s : stages) {
        // A theme without " at night" makes find return npos, and substr then keeps the whole
        // string.
        std::string scene = s.plain.theme.substr(0, s.plain.theme.find(" at night"));
        // In category animal, "animal/pond at night" ends up as "pond". In normal the prefix does
        // not match, so the same theme keeps its first part and becomes "animal_pond".
        if (scene.rfind(category + "/", 0) == 0) scene = scene.substr(category.size() + 1);
        // A slash left in the name would be read as a directory in the path.
        std::replace(scene.begin(), scene.end(), '/', '_');
        std::replace(scene.begin(), scene.end(), ' ', '_');
        byScene[scene].push_back(&s);
    }
    // Sheets written before a failure stay on disk.
    for (const auto& [scene, shown] : byScene)
        if (!DrawSheet(category, shown, dir + "/" + category + "_" + scene + ".png", columns, scale, error))
            return false;
    return true;
}

}  // namespace ts::stagegen
