#include "Stage.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"

namespace ts::stagegen {

namespace {

// Distances in frame units; converted to pixels per picture with the frame's scale.
constexpr double kEdge = 40;     // no difference closer than this to the picture's edge
constexpr double kGap = 40;      // nor to another difference
constexpr double kMinSpot = 110; // fingertip-sized spots
constexpr int kSpotPad = 12;   // breathing room around the changed pixels
constexpr int kMaxAttempts = 24;
constexpr int kMinObjects = 12;

uint64_t HashName(const std::string& s, int n) {
    uint64_t h = 1469598103934665603ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return (h ^ static_cast<uint64_t>(n) * 0x9E3779B97F4A7C15ull) * 1099511628211ull;
}

SurfacePtr NewSurface(int w, int h) {
    return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
}

// Placement distances in pixels of one picture size.
struct Limits {
    int edge, gap, minSpotW, minSpotH;
};

Limits LimitsFor(const FrameSize& f) {
    const double sx = static_cast<double>(f.pixelWidth) / f.width;
    const double sy = static_cast<double>(f.pixelHeight) / f.height;
    auto even = [](double v) { return 2 * static_cast<int>(std::ceil(v / 2)); };
    return Limits{static_cast<int>(std::ceil(kEdge * std::max(sx, sy))),
                  static_cast<int>(std::ceil(kGap * std::max(sx, sy))), even(kMinSpot * sx), even(kMinSpot * sy)};
}

Spot SpotFor(const Region& r, int w, int h, const Limits& lim) {
    int x0 = r.x0 - kSpotPad, y0 = r.y0 - kSpotPad, x1 = r.x1 + 1 + kSpotPad, y1 = r.y1 + 1 + kSpotPad;
    if (x1 - x0 < lim.minSpotW) {
        const int grow = lim.minSpotW - (x1 - x0);
        x0 -= grow / 2;
        x1 += grow - grow / 2;
    }
    if (y1 - y0 < lim.minSpotH) {
        const int grow = lim.minSpotH - (y1 - y0);
        y0 -= grow / 2;
        y1 += grow - grow / 2;
    }
    // Even sizes put the spot's centre on a whole unit.
    x1 += (x1 - x0) % 2;
    y1 += (y1 - y0) % 2;
    // Slide back inside the picture without shrinking.
    if (x0 < 0) x1 -= x0, x0 = 0;
    if (y0 < 0) y1 -= y0, y0 = 0;
    if (x1 > w) x0 -= x1 - w, x1 = w;
    if (y1 > h) y0 -= y1 - h, y1 = h;
    return Spot{std::max(0, x0), std::max(0, y0), std::min(w, x1) - std::max(0, x0),
                std::min(h, y1) - std::max(0, y0)};
}

bool Apart(const Region& a, const Region& b, int gap) {
    return a.x1 + gap < b.x0 || b.x1 + gap < a.x0 || a.y1 + gap < b.y0 || b.y1 + gap < a.y0;
}

bool Overlap(const Spot& a, const Spot& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

int DrawCount(Rng& rng) {
    const double u = rng.Unit();
    if (u < 0.10) return 3;
    if (u < 0.30) return 4;
    if (u < 0.60) return 5;
    if (u < 0.85) return 6;
    return 7;
}

struct Candidate {
    Diff diff;
    Region region;
    Spot spot;
};

bool TryAttempt(const std::string& sceneCategory, uint64_t seed, const FrameSize& frame, Stage& out,
                std::string& why) {
    const int w = frame.pixelWidth, h = frame.pixelHeight;
    const Limits lim = LimitsFor(frame);
    Rng rng(seed);
    Scene scene = Compose(sceneCategory, rng.Next(), w, h);
    // A picture needs enough to search; a sparse composition is drawn again.
    if (VisibleObjects(scene) < kMinObjects) {
        why = "only " + std::to_string(VisibleObjects(scene)) + " objects";
        return false;
    }
    SurfacePtr plain = NewSurface(w, h);
    Render(scene, plain.get());

    const double area = static_cast<double>(w) * h;
    const CheckRules rules = RulesFor(w, h);
    const int want = DrawCount(rng);
    const int perKind = std::max(1, (want + 2) / 3);

    std::vector<size_t> order;
    for (size_t i = 0; i < scene.items.size(); ++i)
        if (!scene.items[i].locked) order.push_back(i);
    rng.Shuffle(order);

    std::vector<Candidate> chosen;
    std::vector<int> usedKinds(8, 0);
    int evaluated = 0;
    for (size_t index : order) {
        if (static_cast<int>(chosen.size()) >= want || evaluated > 60) break;
        auto diff = ProposeDiff(scene, index, scene.palette, rng);
        if (!diff) continue;
        if (usedKinds[static_cast<int>(diff->kind)] >= perKind) continue;
        Box b = DiffBounds(scene, *diff);
        const int bx0 = std::max(0, static_cast<int>(std::floor(b.x0)) - 2);
        const int by0 = std::max(0, static_cast<int>(std::floor(b.y0)) - 2);
        const int bx1 = std::min(w, static_cast<int>(std::ceil(b.x1)) + 2);
        const int by1 = std::min(h, static_cast<int>(std::ceil(b.y1)) + 2);
        if (bx1 - bx0 < 8 || by1 - by0 < 8) continue;
        // A change larger than the biggest allowed region cannot pass; skip the render.
        ++evaluated;
        Scene edited = scene;
        Apply(edited, *diff);
        SurfacePtr window = NewSurface(bx1 - bx0, by1 - by0);
        Render(edited, window.get(), bx0, by0);
        Region r = CompareWindow(plain.get(), window.get(), bx0, by0, rules, rules.minStrong);
        if (r.Empty()) continue;
        // A change reaching the window's border (not at the picture's edge) escaped the bounds.
        if (r.touchesBorder) continue;
        if (r.x0 < lim.edge || r.y0 < lim.edge || r.x1 >= w - lim.edge || r.y1 >= h - lim.edge) continue;
        const double regionArea = static_cast<double>(r.Width()) * r.Height();
        if (regionArea < area * 0.004 || regionArea > area * 0.04) continue;
        if (r.strong < rules.minStrong) continue;
        Spot spot = SpotFor(r, w, h, lim);
        bool ok = true;
        for (const auto& c : chosen) {
            if (!Apart(c.region, r, lim.gap) || Overlap(c.spot, spot) || c.diff.item == index) {
                ok = false;
                break;
            }
        }
        if (!ok) continue;
        chosen.push_back(Candidate{*diff, r, spot});
        ++usedKinds[static_cast<int>(diff->kind)];
    }
    if (chosen.size() < 3) {
        why = "only " + std::to_string(chosen.size()) + " differences fit";
        return false;
    }

    Scene altered = scene;
    for (const auto& c : chosen) Apply(altered, c.diff);
    SurfacePtr alt = NewSurface(w, h);
    Render(altered, alt.get());
    std::vector<Spot> spots;
    for (const auto& c : chosen) spots.push_back(c.spot);
    why = CheckPair(plain.get(), alt.get(), spots, rules);
    if (!why.empty()) return false;

    // Spots in reading order, so the hint walks the picture from top left.
    std::vector<size_t> idx(chosen.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
        const Spot& sa = chosen[a].spot;
        const Spot& sb = chosen[b].spot;
        if (sa.y / 150 != sb.y / 150) return sa.y < sb.y;
        return sa.x < sb.x;
    });
    out.spots.clear();
    out.kinds.clear();
    for (size_t i : idx) {
        out.spots.push_back(chosen[i].spot);
        out.kinds.push_back(chosen[i].diff.kind);
    }
    out.width = w;
    out.height = h;
    out.frame = frame;
    out.plain = std::move(scene);
    out.altered = std::move(altered);
    out.plainImage = std::move(plain);
    out.alteredImage = std::move(alt);
    return true;
}

}  // namespace

std::string SceneCategory(const std::string& category, int number) {
    if (category != "normal") return category;
    // Daily stages cycle through the five themes in a shuffled order per block of five days.
    static const char* kThemes[] = {"animal", "building", "cartoon", "house", "scenery"};
    Rng rng(HashName("daily-order", (number - 1) / 5));
    std::vector<int> order = {0, 1, 2, 3, 4};
    rng.Shuffle(order);
    return kThemes[order[static_cast<size_t>((number - 1) % 5)]];
}

CheckRules RulesFor(int width, int height) {
    CheckRules rules;
    rules.minStrong = static_cast<long>(static_cast<double>(width) * height * 0.0014);
    return rules;
}

FrameSize FrameFor(const std::string& category) {
    if (category == "normal") return FrameSize{1000, 440, 1040, 484};
    return FrameSize{};
}

bool BuildStage(const std::string& category, int number, Stage& out, std::string& error) {
    const std::string theme = SceneCategory(category, number);
    const FrameSize frame = FrameFor(category);
    const uint64_t base = HashName(category, number);
    std::string why;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        if (TryAttempt(theme, base + static_cast<uint64_t>(attempt) * 0x9E3779B97F4A7C15ull, frame, out,
                       why)) {
            out.category = category;
            out.number = number;
            out.attempts = attempt + 1;
            return true;
        }
    }
    error = category + "_" + std::to_string(number) + ": no seed passed, last failure: " + why;
    return false;
}

}  // namespace ts::stagegen
