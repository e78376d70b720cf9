/*
 * Judges proposed edits by counting pixels in rendered images, and boils a whole picture down to a
 * grid of mean Lab colours so that pictures can be compared. JudgeEdit is the centre: it takes the
 * scene, one Diff and two renders, runs its tests in a fixed order and returns the first reason to
 * reject. Tests on the renders go through ChangedDeltas, while tests on the object redraw it with
 * DrawAlone. The scene passed in must still hold the unedited item, because the state before the
 * edit is read from it. Nothing is kept between calls.
 */
#include "Curation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "Color.h"
#include "Stage.h"

namespace ts::stagegen {

namespace {

// The stride is in bytes, so the row offset is added before the cast to 32-bit pixels. The caller
// must flush the surface first and keep x and y inside it.
uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
    const unsigned char* d = cairo_image_surface_get_data(s);
    return reinterpret_cast<const uint32_t*>(d + static_cast<ptrdiff_t>(y) *
                                                     cairo_image_surface_get_stride(s))[x];
}

// The object alone on a clear surface covering `b`.
SurfacePtr DrawAlone(const Item& it, const Box& b) {
    // A fractional size rounds up, so a width of 10.2 gets 11 columns, and an empty box still gets
    // one pixel.
    const int w = std::max(1, static_cast<int>(std::ceil(b.Width())));
    const int h = std::max(1, static_cast<int>(std::ceil(b.Height())));
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (!it.hidden) {
        cairo_t* cr = cairo_create(s.get());
        // Moves the box's top left corner to pixel (0, 0), so column x of the surface shows scene
        // position b.x0 + x.
        cairo_translate(cr, -b.x0, -b.y0);
        Painter p(cr);
        DrawItem(p, it);
        cairo_destroy(cr);
    }
    // Cairo requires a flush before the pixel data is read directly, as PixelAt does.
    cairo_surface_flush(s.get());
    return s;
}

// Un-premultiplied colour of an ARGB pixel over white, for comparing drawn objects.
uint32_t OverWhite(uint32_t p) {
    const unsigned a = p >> 24;
    // The channels are premultiplied, so adding 255 - a lays them over white: alpha 128 with red
    // 128 and green 0 gives red 255 and green 127. The cap stops a sum above 255 from carrying
    // into the next channel.
    auto ch = [&](int shift) { return std::min(255u, ((p >> shift) & 0xFF) + (255 - a)); };
    return (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

bool IsColourEdit(DiffKind k) {
    return k == DiffKind::Colour || k == DiffKind::Detail || k == DiffKind::Light || k == DiffKind::Curtains;
}

}  // namespace

ShapeChange MeasureShapeChange(const Item& before, const Item& after) {
    Item a = before, b = after;
    // DrawAlone leaves a hidden item blank, which would make the whole outline count as changed,
    // so both copies are shown.
    a.hidden = b.hidden = false;
    Box box = Unite(Bounds(a), Bounds(b));
    const double m = std::max(a.margin, b.margin);
    // Both objects are drawn over this one box, so the same x and y mean the same scene point in
    // both surfaces. Whole-number edges keep the objects on the pixel grid.
    box = Box{std::floor(box.x0 - m), std::floor(box.y0 - m), std::ceil(box.x1 + m), std::ceil(box.y1 + m)};
    SurfacePtr sa = DrawAlone(a, box), sb = DrawAlone(b, box);
    const int w = cairo_image_surface_get_width(sa.get()), h = cairo_image_surface_get_height(sa.get());
    long either = 0, differ = 0, both = 0, inside = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t pa = PixelAt(sa.get(), x, y), pb = PixelAt(sb.get(), x, y);
            // Coverage above a half counts as the object; soft shadows and glows stay below it.
            const bool ina = (pa >> 24) >= 128, inb = (pb >> 24) >= 128;
            if (!ina && !inb) continue;
            ++either;
            // A pixel covered by only one of the two objects counts for the silhouette and is left
            // out of the colour comparison.
            if (ina != inb) {
                ++differ;
                continue;
            }
            ++both;
            if (DeltaE8(OverWhite(pa), OverWhite(pb)) >= 20) ++inside;
        }
    }
    ShapeChange c;
    // With 1000 pixels in either object and 150 in only one, silhouette is 0.15; if 85 of the 850
    // shared pixels change colour, interior is 0.1. A count of zero leaves the share at 0.
    if (either > 0) c.silhouette = static_cast<double>(differ) / either;
    if (both > 0) c.interior = static_cast<double>(inside) / both;
    return c;
}

namespace {

// The distance of every pixel pair that differs beyond the tolerance, by the given measure.
std::vector<double> ChangedDeltas(cairo_surface_t* plain, cairo_surface_t* window, int ox, int oy,
                                  int tolerance, double (*measure)(uint32_t, uint32_t)) {
    cairo_surface_flush(plain);
    cairo_surface_flush(window);
    // The loop runs over the window alone, so the window must fit inside `plain` at (ox, oy).
    const int w = cairo_image_surface_get_width(window), h = cairo_image_surface_get_height(window);
    std::vector<double> deltas;
    std::map<std::pair<uint32_t, uint32_t>, double> seen;  // flat fills repeat the same pairs
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t a = PixelAt(plain, x + ox, y + oy) & 0xFFFFFF,
                           b = PixelAt(window, x, y) & 0xFFFFFF;
            if (a == b) continue;
            // The largest difference in a single channel decides. At tolerance 10, a pixel whose
            // channels differ by 9, 9 and 9 is skipped, and one that differs by 10 in red alone is
            // kept.
            int most = 0;
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                               static_cast<int>((b >> shift) & 0xFF)));
            if (most < tolerance) continue;
            // The measure runs once for each distinct colour pair, but its result is pushed for
            // every pixel, so the median still weighs colours by area.
            auto [it, fresh] = seen.try_emplace({a, b}, 0.0);
            if (fresh) it->second = measure(a, b);
            deltas.push_back(it->second);
        }
    }
    return deltas;
}

// Reorders the caller's vector. An even count gives the upper of the two middle values: 1, 2, 3, 4
// gives 3.
double Median(std::vector<double>& v) {
    if (v.empty()) return 0;
    auto mid = v.begin() + static_cast<ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

}  // namespace

// Looks at the same pixels as MeasureContrast but measures with DeltaE8 instead of DeltaE2000, so
// thresholds for one don't carry over to the other.
double MedianColourDelta(cairo_surface_t* plain, cairo_surface_t* window, int ox, int oy, int tolerance) {
    std::vector<double> deltas = ChangedDeltas(plain, window, ox, oy, tolerance, DeltaE8);
    return Median(deltas);
}

EditContrast MeasureContrast(cairo_surface_t* plain, cairo_surface_t* window, int ox, int oy, int tolerance) {
    std::vector<double> deltas = ChangedDeltas(plain, window, ox, oy, tolerance, DeltaE2000);
    EditContrast c;
    c.changed = static_cast<long>(deltas.size());
    c.median = Median(deltas);
    return c;
}

double VisibleShare(const Scene& scene, size_t index, const Item& item) {
    Item it = item;
    // The item comes separately from its index so that the edited state can be tested at the old
    // place in the drawing order.
    it.hidden = false;
    const Box b = Bounds(it);
    SurfacePtr alone = DrawAlone(it, b);
    // Everything drawn after the object, on a clear surface over the same box.
    const int w = cairo_image_surface_get_width(alone.get()), h = cairo_image_surface_get_height(alone.get());
    SurfacePtr front(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_t* cr = cairo_create(front.get());
    cairo_translate(cr, -b.x0, -b.y0);
    Painter p(cr);
    for (size_t j = index + 1; j < scene.items.size(); ++j) {
        const Item& o = scene.items[j];
        if (o.hidden) continue;
        const Box ob = Bounds(o);
        // Objects whose boxes lie wholly apart from this one can't cover it, so they are not
        // drawn.
        if (ob.x1 < b.x0 || b.x1 < ob.x0 || ob.y1 < b.y0 || b.y1 < ob.y0) continue;
        DrawItem(p, o);
    }
    cairo_destroy(cr);
    cairo_surface_flush(front.get());
    long mine = 0, seen = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if ((PixelAt(alone.get(), x, y) >> 24) < 128) continue;
            ++mine;
            const double px = b.x0 + x, py = b.y0 + y;
            // The box may reach past the picture. Pixels out there count as the object's own but
            // never as seen, so an object half outside scores at most about 0.5.
            const bool inPicture = px >= 0 && py >= 0 && px < scene.width && py < scene.height;
            if (inPicture && (PixelAt(front.get(), x, y) >> 24) < 128) ++seen;
        }
    }
    return mine > 0 ? static_cast<double>(seen) / mine : 0;
}

std::string JudgeEdit(const Scene& scene, const Diff& d, cairo_surface_t* plain, cairo_surface_t* window,
                      int ox, int oy, const CurationRules& rules) {
    const Item& before = scene.items[d.item];
    const std::string what = std::string(DiffKindName(d.kind)) + " " + KindOf(before.kind).name;
    const EditContrast contrast = MeasureContrast(plain, window, ox, oy);
    const double area =
        static_cast<double>(cairo_image_surface_get_width(plain)) * cairo_image_surface_get_height(plain);
    // When no pixel differs beyond the tolerance the median is 0, so an edit without effect is
    // rejected here under the default rules.
    if (contrast.median < rules.minContrast)
        return what + " is faint: median " + std::to_string(static_cast<int>(contrast.median)) + " CIEDE2000";
    // At the default share of 0.002, a picture of 1000 by 800 pixels needs 1600 changed pixels.
    if (static_cast<double>(contrast.changed) < area * rules.minChangedShare)
        return what + " changes only " + std::to_string(contrast.changed) + " pixels";
    // Both states must be in view, since a moved outline or a new size can be covered in just one
    // of them. An added object is skipped before the edit and a removed one after it.
    for (const Item* shown : {&before, &d.after}) {
        if (shown->hidden) continue;
        const double share = VisibleShare(scene, d.item, *shown);
        if (share < rules.minVisibleShare)
            return what + " is " + std::to_string(static_cast<int>(100 - share * 100)) + " % hidden";
    }
    if (IsColourEdit(d.kind)) {
        const double delta = MedianColourDelta(plain, window, ox, oy);
        if (delta < rules.minColourDelta)
            return std::string(DiffKindName(d.kind)) + " change of a " + KindOf(before.kind).name +
                   " moves only " + std::to_string(static_cast<int>(delta)) + " in Lab";
    }
    // Only the outline counts here; a change inside an unchanged outline doesn't save a flipped
    // object.
    if (d.kind == DiffKind::Mirror || d.kind == DiffKind::Look) {
        const ShapeChange c = MeasureShapeChange(before, d.after);
        if (c.silhouette < rules.minSilhouetteChange)
            return what + " is nearly symmetric (silhouette change " + std::to_string(c.silhouette) + ")";
    }
    if (d.kind == DiffKind::Shape || d.kind == DiffKind::Swap) {
        const ShapeChange c = MeasureShapeChange(before, d.after);
        // Both values must be low for a rejection: a silhouette change of 0.1 passes if 0.3 of the
        // inside changes.
        if (c.silhouette < rules.lookAlikeSilhouette && c.interior < rules.lookAlikeInterior)
            return std::string(DiffKindName(d.kind)) + " " + KindOf(before.kind).name +
                   " keeps its silhouette and colour (silhouette " + std::to_string(c.silhouette) +
                   ", inside " + std::to_string(c.interior) + ")";
    }
    return "";
}

std::string JudgeEditSet(const Scene& scene, const std::vector<Diff>& diffs, const CurationRules& rules) {
    std::map<std::string, int> perKind;
    for (const Diff& d : diffs) {
        const std::string& kind = KindOf(scene.items[d.item].kind).name;
        // Counted under the kind the object has in the scene, so a swap counts for its old kind.
        // With a limit of 2, the third edit is the one reported.
        if (++perKind[kind] > rules.maxEditsPerKind)
            return std::to_string(perKind[kind]) + " differences on a " + kind;
    }
    return "";
}

namespace {
constexpr int kCellsX = 20, kCellsY = 12;
}

Fingerprint FingerprintOf(cairo_surface_t* picture) {
    cairo_surface_flush(picture);
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    Fingerprint f;
    f.lab.assign(kCellsX * kCellsY * 3, 0.0);
    std::vector<int> count(kCellsX * kCellsY, 0);
    // Every third pixel in both directions is plenty for a cell's mean.
    for (int y = 0; y < h; y += 3) {
        // Integer division maps rows to cells 0 to 11: at height 600, row 597 gives 7164 / 600 =
        // 11.
        const int cy = y * kCellsY / h;
        for (int x = 0; x < w; x += 3) {
            const int cell = cy * kCellsX + x * kCellsX / w;
            double lab[3];
            Lab8(PixelAt(picture, x, y) & 0xFFFFFF, lab);
            for (int k = 0; k < 3; ++k) f.lab[static_cast<size_t>(cell * 3 + k)] += lab[k];
            ++count[static_cast<size_t>(cell)];
        }
    }
    // A small picture can leave cells without samples; these stay at 0 instead of dividing by
    // zero.
    for (size_t c = 0; c < count.size(); ++c)
        for (int k = 0; k < 3; ++k) f.lab[c * 3 + static_cast<size_t>(k)] /= std::max(1, count[c]);
    return f;
}

double Distance(const Fingerprint& a, const Fingerprint& b) {
    // Fingerprints that can't be compared count as very far apart, even two empty ones.
    if (a.lab.size() != b.lab.size() || a.lab.empty()) return 1e9;
    double sum = 0;
    const size_t cells = a.lab.size() / 3;
    for (size_t c = 0; c < cells; ++c) {
        double d2 = 0;
        for (size_t k = 0; k < 3; ++k) {
            const double d = a.lab[c * 3 + k] - b.lab[c * 3 + k];
            d2 += d * d;
        }
        // The root is taken per cell before averaging, so a single cell of 240 that is off by 24
        // adds 0.1 to the result.
        sum += std::sqrt(d2);
    }
    return sum / static_cast<double>(cells);
}

}  // namespace ts::stagegen
