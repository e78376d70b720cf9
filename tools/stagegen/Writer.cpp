/*
 * Turns a finished stage into a folder of PNG pictures and a templates.json that lays them out.
 * WriteStage sets the order: it empties the folder, writes the plain picture, the overlay and one
 * ring per spot size, then the JSON last. Cairo's 32-bit pixels are unpacked into byte rows, which
 * all go through WriteRawPng. Ring names follow the order of the spots, which is how TemplateJson
 * pairs them. A failed write stops the work and leaves its reason in the error string.
 */
#include "Writer.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "Painter.h"

namespace ts::stagegen {

// The caller guarantees h rows, top row first and without padding, of w * 4 bytes with alpha or w
// * 3 without.
bool WriteRawPng(const std::vector<unsigned char>& pixels, int w, int h, bool alpha, const std::string& path,
                 std::string& error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, which then returns non-zero, so a
    // failure in the png_ calls below ends in the same cleanup as a failed setup. png and info do
    // not change after this point, so the cleanup sees their right values.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        error = "PNG encoding failed for " + path;
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Level 6 with adaptive filters: within a few per cent of level 9 at a third of the time.
    png_set_compression_level(png, 6);
    png_set_filter(png, 0, PNG_ALL_FILTERS);
    png_write_info(png, info);
    const size_t rowBytes = static_cast<size_t>(w) * (alpha ? 4 : 3);
    for (int y = 0; y < h; ++y) png_write_row(png, pixels.data() + rowBytes * static_cast<size_t>(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // stdio buffers the output, so a full disk may show up only when fclose flushes it.
    if (std::fclose(f) != 0) {
        error = "cannot finish " + path;
        return false;
    }
    return true;
}

namespace {

// The stride is in bytes, so the row offset is applied to the byte pointer before the cast to
// 32-bit pixels. x and y must lie inside the picture, and the surface must be flushed beforehand.
uint32_t Pixel(cairo_surface_t* s, int x, int y) {
    const unsigned char* d = cairo_image_surface_get_data(s);
    return reinterpret_cast<const uint32_t*>(d + static_cast<ptrdiff_t>(y) *
                                                     cairo_image_surface_get_stride(s))[x];
}

}  // namespace

bool WritePng(cairo_surface_t* surface, const std::string& path, std::string& error) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<size_t>(w) * h * (alpha ? 4 : 3));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t p = Pixel(surface, x, y);
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (alpha) {
                const unsigned a = p >> 24;
                // Cairo stores premultiplied colour; PNG wants it straight.
                if (a > 0 && a < 255) {
                    // Adding a / 2 rounds to the nearest value: at alpha 128 a stored 64 becomes
                    // (16320 + 64) / 128 = 128. The clamp holds a channel larger than its alpha at
                    // 255. Alpha 0 is skipped because it would divide by zero.
                    r = std::min(255u, (r * 255 + a / 2) / a);
                    g = std::min(255u, (g * 255 + a / 2) / a);
                    b = std::min(255u, (b * 255 + a / 2) / a);
                }
                pixels.insert(pixels.end(), {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                             static_cast<unsigned char>(b), static_cast<unsigned char>(a)});
            } else {
                pixels.insert(pixels.end(), {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                             static_cast<unsigned char>(b)});
            }
        }
    }
    return WriteRawPng(pixels, w, h, alpha, path, error);
}

// Both pictures are read at the same coordinates, so plain must be at least as large as altered.
// Colours are copied without undoing premultiplication, which suits opaque pictures.
bool WriteOverlayPng(cairo_surface_t* plain, cairo_surface_t* altered, const std::vector<Spot>& spots,
                     const std::string& path, std::string& error) {
    cairo_surface_flush(plain);
    cairo_surface_flush(altered);
    const int w = cairo_image_surface_get_width(altered);
    const int h = cairo_image_surface_get_height(altered);
    constexpr int kBleed = 4;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4, 0);
    for (const Spot& s : spots) {
        // The rim adds 4 pixels per side, cut off at the picture's edge: a spot at x = 2 with w =
        // 10 runs from 0 up to but not including 16.
        for (int y = std::max(0, s.y - kBleed); y < std::min(h, s.y + s.h + kBleed); ++y) {
            for (int x = std::max(0, s.x - kBleed); x < std::min(w, s.x + s.w + kBleed); ++x) {
                unsigned char* dst = &pixels[(static_cast<size_t>(y) * w + x) * 4];
                const bool inside = s.Contains(x, y);
                // Together with the opaque overwrite below, this makes the alpha of overlapping
                // spots independent of their order: a rim never erases an opaque pixel, and a
                // later spot's inside replaces an earlier rim.
                if (!inside && dst[3] == 255) continue;  // another spot already covers it
                // Inside: the altered picture, opaque. The thin transparent rim keeps the plain
                // colour so filtering at the spot's edge blends like with like.
                const uint32_t p = inside ? Pixel(altered, x, y) : Pixel(plain, x, y);
                dst[0] = static_cast<unsigned char>((p >> 16) & 0xFF);
                dst[1] = static_cast<unsigned char>((p >> 8) & 0xFF);
                dst[2] = static_cast<unsigned char>(p & 0xFF);
                dst[3] = inside ? 255 : 0;
            }
        }
    }
    return WriteRawPng(pixels, w, h, true, path, error);
}

SurfacePtr DrawRing(int w, int h, bool teal) {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_t* cr = cairo_create(s.get());
    const double ring = 8, rim = 3;
    // The widest stroke is 16 and reaches 8 outside the path, while the radius is w / 2 - 8.5, so
    // half a pixel stays free: w = 60 gives 21.5 and an outer edge at 29.5 of 30. Both w and h
    // must exceed 17 for positive radii.
    const double rx = w / 2.0 - ring / 2 - rim - 1.5, ry = h / 2.0 - ring / 2 - rim - 1.5;
    auto ellipse = [&] {
        cairo_new_path(cr);
        // The scale applies only while the path is built; restoring before the stroke keeps the
        // line equally thick all round on spots that are not square.
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    };
    // Soft white rim first (a wide faint pass and a narrower firm one), then the coloured ring.
    ellipse();
    cairo_set_line_width(cr, ring + rim * 2 + 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_stroke(cr);
    // cairo_stroke clears the path, so each pass builds the ellipse again. The widths 16, 14 and 8
    // leave 3 pixels of firm white on each side of the colour and 1 faint pixel beyond.
    ellipse();
    cairo_set_line_width(cr, ring + rim * 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_stroke(cr);
    ellipse();
    cairo_set_line_width(cr, ring);
    const Color c = teal ? Hex(0x2BB3A3) : Hex(0xFF7A59);
    SetColor(cr, c);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

namespace {

// The position is the rectangle's centre. Six significant digits are kept, so 123.4567 prints as
// 123.457.
std::string RectJson(double cx, double cy, double w, double h) {
    std::ostringstream o;
    o.precision(6);
    o << "{ \"pos\": [" << cx << ", " << cy << "], \"size\": [" << w << ", " << h << "] }";
    return o.str();
}

// Mean colour of the picture, to choose the ring colour that stands out more.
bool PreferTeal(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    double r = 0, g = 0, b = 0;
    long n = 0;
    // One pixel in seven is sampled both ways, which for 1000 x 570 makes 143 x 82 = 11726
    // samples. The picture needs at least one pixel, as the sums are divided by the count.
    for (int y = 0; y < h; y += 7) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(d + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; x += 7, ++n) {
            r += ((row[x] >> 16) & 0xFF) / 255.0;
            g += ((row[x] >> 8) & 0xFF) / 255.0;
            b += (row[x] & 0xFF) / 255.0;
        }
    }
    const Color mean{r / n, g / n, b / n, 1};
    return DeltaE(mean, Hex(0x2BB3A3)) > DeltaE(mean, Hex(0xFF7A59));
}

}  // namespace

// ringNames must hold one name per spot, in the same order. Names go into the JSON unescaped, so
// they must not contain quotes or backslashes.
std::string TemplateJson(const Stage& stage, const std::string& plainName, const std::string& contrastName,
                         const std::vector<std::string>& ringNames) {
    const FrameSize& f = stage.frame;
    const int w = f.width, h = f.height;
    std::ostringstream o;
    const std::string name = std::to_string(stage.number);
    o << "{\n  \"templates\": [\n    {\n";
    o << "      \"name\": \"" << name << "\",\n";
    o << "      \"rect\": " << RectJson(0, 0, w, h) << ",\n";
    o << "      \"components\": [ { \"type\": \"RectMask\" } ],\n";
    o << "      \"children\": [\n        {\n";
    o << "          \"name\": \"Picture\",\n";
    o << "          \"rect\": " << RectJson(0, 0, w, h) << ",\n";
    o << "          \"components\": [\n";
    o << "            { \"type\": \"Image\", \"sprite\": \"" << plainName << "\" },\n";
    o << "            { \"type\": \"Button\", \"transition\": \"none\" },\n";
    o << "            { \"type\": \"LevelItem\", \"_contrast\": \"@Picture/Contrast\" }\n";
    o << "          ],\n";
    o << "          \"children\": [\n";
    // The overlay covers the whole picture but takes no raycasts, while the Round images keep them
    // on despite their zero-alpha colour.
    o << "            { \"name\": \"Contrast\", \"rect\": " << RectJson(0, 0, w, h) << ",\n";
    o << "              \"components\": [ { \"type\": \"Image\", \"sprite\": \"" << contrastName
      << "\", \"raycastTarget\": false } ] }";
    for (size_t i = 0; i < stage.spots.size(); ++i) {
        const Spot& s = stage.spots[i];
        // Picture pixels (origin top left, y down) to frame units (origin at the centre, y up).
        const double cx = f.UnitsX(s.x + s.w / 2.0) - w / 2.0;
        // On a 1000 x 570 frame with pictures of the same size, a 60 x 40 spot at (100, 50) has
        // its centre at (130, 70), giving cx = 130 - 500 = -370 and cy = 285 - 70 = 215.
        const double cy = h / 2.0 - f.UnitsY(s.y + s.h / 2.0);
        o << ",\n            { \"name\": \"Round" << (i + 1)
          << "\", \"rect\": " << RectJson(cx, cy, f.UnitsX(s.w), f.UnitsY(s.h))
          << ",\n              \"components\": [ { \"type\": \"Image\", \"sprite\": \"" << ringNames[i]
          << "\", \"color\": \"#00000000\", \"raycastTarget\": true },\n"
          << "                              { \"type\": \"Button\", \"transition\": \"none\" } ] }";
    }
    o << "\n          ]\n        }\n      ]\n    }\n  ]\n}\n";
    return o.str();
}

// dir is emptied of all it holds, so it must belong to this stage alone.
bool WriteStage(const Stage& stage, const std::string& dir, std::string& error) {
    std::error_code ec;
    // Start from an empty folder: pictures left by an older run would be packed into the bundle.
    std::filesystem::remove_all(dir, ec);
    ec.clear();
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir + ": " + ec.message();
        return false;
    }
    const std::string base = stage.category + "_" + std::to_string(stage.number);
    const std::string plainName = base + "_plain";
    const std::string contrastName = base + "_contrast";
    if (!WritePng(stage.plainImage.get(), dir + "/" + plainName + ".png", error)) return false;
    if (!WriteOverlayPng(stage.plainImage.get(), stage.alteredImage.get(), stage.spots,
                         dir + "/" + contrastName + ".png", error))
        return false;
    // Chosen once from the plain picture, so a stage's rings all share one colour.
    const bool teal = PreferTeal(stage.plainImage.get());
    std::vector<std::string> ringNames;
    std::map<std::string, bool> written;
    for (const Spot& s : stage.spots) {
        const std::string ring = std::string("ring_") + (teal ? "teal_" : "coral_") + std::to_string(s.w) +
                                 "x" + std::to_string(s.h);
        // The name is recorded before the duplicate check so that ringNames stays parallel to the
        // spots. Two 80 x 80 spots on a teal stage both get ring_teal_80x80, but the file is
        // written once.
        ringNames.push_back(ring);
        if (written[ring]) continue;
        written[ring] = true;
        SurfacePtr img = DrawRing(s.w, s.h, teal);
        if (!WritePng(img.get(), dir + "/" + ring + ".png", error)) return false;
    }
    std::ofstream json(dir + "/templates.json", std::ios::binary | std::ios::trunc);
    json << TemplateJson(stage, plainName, contrastName, ringNames);
    json.close();
    // A failed open, write or final flush leaves the stream in a failed state, so this one test
    // after close covers them all.
    if (!json) {
        error = "cannot write " + dir + "/templates.json";
        return false;
    }
    return true;
}

}  // namespace ts::stagegen
