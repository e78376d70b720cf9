/*
 * Compares two cairo pictures pixel by pixel, either a small window against its place in the full
 * picture or two whole pictures against a list of spots. Both scans drop differences below the
 * channel tolerance first, then use the slower Lab distance to count strong changes, and only
 * until enough are found. The pixels are read as 32-bit values with the colour in the low 24 bits.
 */
#include "Checker.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Color.h"

namespace ts::stagegen {

namespace {

const uint32_t* Row(cairo_surface_t* s, int y) {
    // The stride is in bytes and may exceed the row's pixels; the wider type keeps y times stride
    // from overflowing an int.
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                             static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
}

int ChannelDiff(uint32_t a, uint32_t b) {
    // Channels become signed before subtracting, as an unsigned difference would wrap.
    const int dr = std::abs(static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF));
    const int dg = std::abs(static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF));
    const int db = std::abs(static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF));
    return std::max({dr, dg, db});
}

// Flat fills repeat the same pixel pair many times; remembering the last answer saves most Lab work.
class StrongTest {
public:
    explicit StrongTest(double limit) : limit_(limit) {}
    bool operator()(uint32_t a, uint32_t b) {
        if (a == lastA_ && b == lastB_) return last_;
        lastA_ = a;
        lastB_ = b;
        last_ = DeltaE8(a, b) >= limit_;
        return last_;
    }

private:
    double limit_;
    // Callers mask pixels to 24 bits, so these start values match no real pair and the first call
    // always computes.
    uint32_t lastA_ = 0xFFFFFFFF, lastB_ = 0xFFFFFFFF;
    bool last_ = false;
};

}  // namespace

Region CompareWindow(cairo_surface_t* plain, cairo_surface_t* window, int ox, int oy, const CheckRules& rules,
                     long strongCap) {
    // Cairo may hold back drawing; flushing is required before the pixel memory is read directly.
    cairo_surface_flush(plain);
    cairo_surface_flush(window);
    const int w = cairo_image_surface_get_width(window);
    const int h = cairo_image_surface_get_height(window);
    Region r;
    // Starts above any coordinate so the first changed pixel sets the minimum; the maxima already
    // start at -1.
    r.x0 = 1 << 30;
    r.y0 = 1 << 30;
    StrongTest strong(rules.strongDelta);
    for (int y = 0; y < h; ++y) {
        const uint32_t* pa = Row(plain, y + oy) + ox;
        const uint32_t* pb = Row(window, y);
        for (int x = 0; x < w; ++x) {
            // The top byte of an RGB24 pixel is undefined, so it must not take part in the
            // comparison.
            const uint32_t a = pa[x] & 0xFFFFFF, b = pb[x] & 0xFFFFFF;
            if (a == b || ChannelDiff(a, b) < rules.tolerance) continue;
            ++r.changed;
            r.x0 = std::min(r.x0, x + ox);
            r.x1 = std::max(r.x1, x + ox);
            r.y0 = std::min(r.y0, y + oy);
            r.y1 = std::max(r.y1, y + oy);
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) r.touchesBorder = true;
            // Testing the cap first skips the Lab work once enough strong pixels are known.
            if (r.strong < strongCap && strong(a, b)) ++r.strong;
        }
    }
    // Puts back the empty bounds, for which Width() and Height() give 0.
    if (r.changed == 0) r = Region{};
    return r;
}

std::string CheckPair(cairo_surface_t* plain, cairo_surface_t* altered, const std::vector<Spot>& spots,
                      const CheckRules& rules) {
    cairo_surface_flush(plain);
    cairo_surface_flush(altered);
    const int w = cairo_image_surface_get_width(plain);
    const int h = cairo_image_surface_get_height(plain);
    if (w != cairo_image_surface_get_width(altered) || h != cairo_image_surface_get_height(altered))
        return "pictures differ in size";
    std::vector<long> strongIn(spots.size(), 0);
    long outside = 0;
    int firstX = -1, firstY = -1;
    StrongTest strong(rules.strongDelta);
    for (int y = 0; y < h; ++y) {
        const uint32_t* pa = Row(plain, y);
        const uint32_t* pb = Row(altered, y);
        for (int x = 0; x < w; ++x) {
            const uint32_t a = pa[x] & 0xFFFFFF, b = pb[x] & 0xFFFFFF;
            if (a == b || ChannelDiff(a, b) < rules.tolerance) continue;
            bool inside = false;
            for (size_t i = 0; i < spots.size(); ++i) {
                if (!spots[i].Contains(x, y)) continue;
                inside = true;
                if (strongIn[i] < rules.minStrong && strong(a, b)) ++strongIn[i];
                // Where spots overlap, the pixel counts for the first one in the list only.
                break;
            }
            if (!inside) {
                if (outside++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    }
    if (outside > 0)
        return std::to_string(outside) + " changed pixels outside every spot, first at " +
               std::to_string(firstX) + "," + std::to_string(firstY);
    // Reached only when nothing changed outside the spots. Counting stopped at minStrong, so a
    // number below it is the exact total.
    for (size_t i = 0; i < spots.size(); ++i)
        if (strongIn[i] < rules.minStrong)
            return "spot " + std::to_string(i + 1) + " holds only " + std::to_string(strongIn[i]) +
                   " clearly changed pixels";
    return "";
}

}  // namespace ts::stagegen
