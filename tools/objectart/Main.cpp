// ts_objectart_tool: draws the picture of every object of the object catalogue.
//   ts_objectart_tool --catalogue object.json --out DIR [--sheet FILE]
// writes DIR/<type>.png (256 x 256, transparent) for each record's "type", and with --sheet one
// review picture of all of them on the cream background. Deterministic: no randomness, no clock.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Draw.h"
#include "Objects.h"
#include "tools/cairokit/Png.h"

namespace fs = std::filesystem;

namespace {

// Exit code 2 marks a wrong command line; failures during the run return 1.
int Usage() {
    std::fprintf(stderr, "usage: ts_objectart_tool --catalogue object.json --out DIR [--sheet FILE]\n");
    return 2;
}

// Types must be plain file names: the game loads "Object/<type>".
bool PlainName(const std::string& type) {
    // An empty name would pass the loop below, which only rejects characters it meets, such as
    // separators, dots and spaces.
    if (type.empty() || type == "." || type == "..") return false;
    for (char c : type) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool WritePng(cairo_surface_t* surface, const fs::path& out) {
    std::string error;
    if (!ts::cairokit::WriteSurfacePng(surface, out.string(), error)) {
        std::fprintf(stderr, "ts_objectart_tool: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Gives the caller a new surface to destroy. It starts fully transparent, so whatever the drawing
// leaves unpainted stays clear in the PNG.
cairo_surface_t* Draw(objectart::Drawing drawing) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, objectart::kSize, objectart::kSize);
    cairo_t* cr = cairo_create(surface);
    drawing(cr);
    cairo_destroy(cr);
    return surface;
}

}  // namespace

int main(int argc, char** argv) {
    std::string cataloguePath, outDir, sheetPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option needs a value, so a last argument standing alone is an error whatever it is.
        // A repeated option overwrites the earlier value.
        if (i + 1 >= argc) return Usage();
        if (arg == "--catalogue")
            cataloguePath = argv[++i];
        else if (arg == "--out")
            outDir = argv[++i];
        else if (arg == "--sheet")
            sheetPath = argv[++i];
        else
            return Usage();
    }
    if (cataloguePath.empty() || outDir.empty()) return Usage();

    std::ifstream in(cataloguePath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text yields a discarded value, which the next test
    // catches together with a file that could not be opened.
    const nlohmann::json catalogue = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || catalogue.is_discarded() || !catalogue.is_array()) {
        std::fprintf(stderr, "ts_objectart_tool: %s is not a JSON array of objects\n", cataloguePath.c_str());
        return 1;
    }

    // The whole catalogue is checked and resolved before anything is written, so a bad record or
    // an unknown type stops the run without leaving a partial set of pictures.
    std::vector<std::pair<std::string, objectart::Drawing>> work;
    for (const auto& record : catalogue) {
        const auto type = record.is_object() ? record.find("type") : record.end();
        // The order of the tests matters: the iterator is dereferenced only once the record is
        // known to be an object that has the key.
        if (!record.is_object() || type == record.end() || !type->is_string() ||
            !PlainName(type->get<std::string>())) {
            std::fprintf(stderr, "ts_objectart_tool: %s: a record without a plain \"type\" name: %s\n",
                         cataloguePath.c_str(), record.dump().c_str());
            return 1;
        }
        const std::string name = type->get<std::string>();
        objectart::Drawing drawing = objectart::DrawingFor(name);
        if (!drawing) {
            std::fprintf(stderr, "ts_objectart_tool: no drawing for the object type \"%s\"\n", name.c_str());
            return 1;
        }
        // Catalogue order is kept and sets the order on the sheet. A type listed twice is drawn
        // twice: its second file replaces the first, and it takes two cells.
        work.emplace_back(name, drawing);
    }

    std::error_code ec;
    // An output directory that already exists is not an error.
    fs::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "ts_objectart_tool: cannot make %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const auto& [name, drawing] : work) {
        cairo_surface_t* surface = Draw(drawing);
        // The result is held until the surface has been destroyed, so the early return does not
        // leak it. Pictures written before a failure stay in place.
        const bool ok = WritePng(surface, fs::path(outDir) / (name + ".png"));
        cairo_surface_destroy(surface);
        if (!ok) return 1;
    }

    if (!sheetPath.empty()) {
        // The extra 24 pixels leave a margin of 12 on each side of a picture, matching the offsets
        // below.
        const int columns = 4, cell = objectart::kSize + 24;
        // Rounds up to whole rows: 12 pictures give 15 / 4 = 3 rows, 13 give 4.
        const int rows = (static_cast<int>(work.size()) + columns - 1) / columns;
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cell, rows * cell);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 1.0, 246 / 255.0, 229 / 255.0);
        cairo_paint(cr);
        for (size_t i = 0; i < work.size(); ++i) {
            cairo_surface_t* surface = Draw(work[i].second);
            // With 256-pixel pictures a cell is 280 wide, so the fifth one (i = 4) lands in column
            // 0, row 1, at x = 12 and y = 292.
            cairo_set_source_surface(cr, surface, static_cast<double>(i % columns) * cell + 12,
                                     static_cast<double>(i / columns) * cell + 12);
            cairo_paint(cr);
            cairo_surface_destroy(surface);
        }
        cairo_destroy(cr);
        const bool ok = WritePng(sheet, sheetPath);
        cairo_surface_destroy(sheet);
        if (!ok) return 1;
    }
    return 0;
}
