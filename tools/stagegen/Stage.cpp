#include "Stage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "Curation.h"
#include "Grammar.h"
#include "Rng.h"

namespace ts::stagegen {

namespace {

// Distances in frame units; converted to pixels per picture with the frame's scale.
constexpr double kEdge = 40;      // no difference closer than this to the picture's edge
constexpr double kGap = 40;       // nor to another difference
constexpr double kMinSpot = 110;  // fingertip-sized spots
// Added directly to pixel coordinates in SpotFor, without the frame's scale.
constexpr int kSpotPad = 12;      // breathing room around the changed pixels
// Limits three loops: composition draws per number, edit tries on the planned composition, and
// spare compositions. Changing it can change which stages come out.
constexpr int kMaxAttempts = 24;
// DailySlot::theme indexes this list, and DailySolver works with the indices 0 to 4, so its length
// and order must match the solver.
constexpr const char* kThemes[] = {"animal", "building", "cartoon", "house", "scenery"};

// Root of the seeds used here: a changed constant, or a changed suffix such as "-edits" at a call,
// redraws the stages. The cast to unsigned char keeps the hash equal on platforms where char is
// signed and where it is not.
uint64_t HashName(const std::string& s, int n) {
    uint64_t h = 1469598103934665603ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return (h ^ static_cast<uint64_t>(n) * 0x9E3779B97F4A7C15ull) * 1099511628211ull;
}

}  // namespace

SurfacePtr NewSurface(int w, int h) {
    return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
}

namespace {

// Placement distances in pixels of one picture size.
struct Limits {
    int edge, gap, minSpotW, minSpotH;
};

// One edge and one gap serve both axes, so they use the larger of the two scales, rounded up.
// Minimum spot sizes go up to the next even number: at 1.04 pixels per unit, 110 gives 114.4 and
// becomes 116.
Limits LimitsFor(const FrameSize& f) {
    const double sx = static_cast<double>(f.pixelWidth) / f.width;
    const double sy = static_cast<double>(f.pixelHeight) / f.height;
    auto even = [](double v) { return 2 * static_cast<int>(std::ceil(v / 2)); };
    return Limits{static_cast<int>(std::ceil(kEdge * std::max(sx, sy))),
                  static_cast<int>(std::ceil(kGap * std::max(sx, sy))), even(kMinSpot * sx),
                  even(kMinSpot * sy)};
}

// Region ends are inclusive, spot ends exclusive, hence the + 1. With a minimum of 116, a region
// from 100 to 149 is padded to 88 and 162, which is 74 wide; the missing 42 are split evenly,
// giving 67 to 183.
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
    // The far side must take the shift before the near side is reset: -5 to 111 becomes 0 to 116.
    if (y0 < 0) y1 -= y0, y0 = 0;
    if (x1 > w) x0 -= x1 - w, x1 = w;
    if (y1 > h) y0 -= y1 - h, y1 = h;
    // The clamps matter only for a spot larger than the picture, where sliding cannot help.
    return Spot{std::max(0, x0), std::max(0, y0), std::min(w, x1) - std::max(0, x0),
                std::min(h, y1) - std::max(0, y0)};
}

// One axis with enough distance suffices. The test is strict: with a gap of 40, a region ending at
// 100 and one starting at 140 are too close, 141 passes.
bool Apart(const Region& a, const Region& b, int gap) {
    return a.x1 + gap < b.x0 || b.x1 + gap < a.x0 || a.y1 + gap < b.y0 || b.y1 + gap < a.y0;
}

// Spots that merely share an edge do not overlap, since their far sides are exclusive.
bool Overlap(const Spot& a, const Spot& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Gives 3, 4, 5, 6 or 7 with chances of 10, 20, 30, 25 and 15 percent.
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
    double hardness = 0;
};

// A composition and its rendered plain picture, drawn once for all the edit draws tried on it.
struct Composed {
    Scene scene;
    SurfacePtr plain;
};

Composed ComposeAndRender(const std::string& sceneCategory, uint64_t sceneSeed, const FrameSize& frame) {
    Composed c{Compose(sceneCategory, sceneSeed, frame.pixelWidth, frame.pixelHeight), nullptr};
    c.plain = NewSurface(frame.pixelWidth, frame.pixelHeight);
    Render(c.scene, c.plain.get());
    return c;
}

SurfacePtr CopySurface(cairo_surface_t* from, int w, int h) {
    SurfacePtr copy = NewSurface(w, h);
    cairo_t* cr = cairo_create(copy.get());
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

bool TryAttempt(const Composed& composed, uint64_t diffSeed, int exact, const FrameSize& frame,
                const DifficultyBand& band, Stage& out, std::string& why) {
    const int w = frame.pixelWidth, h = frame.pixelHeight;
    const Limits lim = LimitsFor(frame);
    Rng rng(diffSeed);
    const Scene& scene = composed.scene;
    // A picture needs enough to search; a sparse composition is drawn again.
    if (VisibleObjects(scene) < kMinObjects) {
        why = "only " + std::to_string(VisibleObjects(scene)) + " objects";
        return false;
    }
    cairo_surface_t* plain = composed.plain.get();

    const double area = static_cast<double>(w) * h;
    const CheckRules rules = RulesFor(w, h);
    const int want = exact > 0 ? exact : DrawCount(rng);
    const int perKind = std::max(1, (want + 2) / 3);

    std::vector<size_t> order;
    for (size_t i = 0; i < scene.items.size(); ++i)
        if (!scene.items[i].locked) order.push_back(i);
    rng.Shuffle(order);
    // The objects get a second turn, each with a fresh proposal (another kind of edit may fit where
    // the first did not), so a stage reaches the number of differences it drew.
    {
        const size_t n = order.size();
        for (size_t i = 0; i < n; ++i) order.push_back(order[i]);
    }

    std::vector<Candidate> chosen;
    std::vector<int> usedKinds(kDiffKinds, 0);
    int evaluated = 0;
    for (size_t index : order) {
        if (static_cast<int>(chosen.size()) >= want || evaluated > (exact > 0 ? 260 : 120)) break;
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
        Region r = CompareWindow(plain, window.get(), bx0, by0, rules, rules.minStrong);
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
        const EditContrast contrast = MeasureContrast(plain, window.get(), bx0, by0);
        const double hardness = Hardness(static_cast<double>(contrast.changed) / area, contrast.median,
                                         ClutterAround(scene, index, spot));
        // The stage's difficulty is its hardest difference: none above the band, and the last place
        // kept for one inside it when none is taken yet.
        if (hardness >= band.high) continue;
        bool reached = false;
        for (const auto& c : chosen) reached = reached || c.hardness >= band.low;
        if (!reached && hardness < band.low && static_cast<int>(chosen.size()) == want - 1) continue;
        if (!JudgeEdit(scene, *diff, plain, window.get(), bx0, by0).empty()) continue;
        std::vector<Diff> set;
        for (const auto& c : chosen) set.push_back(c.diff);
        set.push_back(*diff);
        if (!JudgeEditSet(scene, set).empty()) continue;
        // The altered picture keeps the scene grammar too: no shrunken tree beside a giant rabbit,
        // no third teddy swapped in.
        Scene together = edited;
        for (const auto& c : chosen) Apply(together, c.diff);
        if (!GrammarFaults(together).empty()) continue;
        chosen.push_back(Candidate{*diff, r, spot, hardness});
        ++usedKinds[static_cast<int>(diff->kind)];
    }
    if (chosen.size() < 3 || (exact > 0 && static_cast<int>(chosen.size()) != exact)) {
        why = "only " + std::to_string(chosen.size()) + " differences fit";
        return false;
    }
    double difficulty = 0;
    for (const auto& c : chosen) difficulty = std::max(difficulty, c.hardness);
    if (!band.Holds(difficulty)) {
        why = "difficulty " + std::to_string(difficulty) + " outside its band";
        return false;
    }

    Scene altered = scene;
    for (const auto& c : chosen) Apply(altered, c.diff);
    SurfacePtr alt = NewSurface(w, h);
    Render(altered, alt.get());
    std::vector<Spot> spots;
    for (const auto& c : chosen) spots.push_back(c.spot);
    why = CheckPair(plain, alt.get(), spots, rules);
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
    out.diffs.clear();
    for (size_t i : idx) {
        out.spots.push_back(chosen[i].spot);
        out.kinds.push_back(chosen[i].diff.kind);
        out.diffs.push_back(chosen[i].diff);
    }
    out.width = w;
    out.height = h;
    out.frame = frame;
    out.plain = scene;
    out.altered = std::move(altered);
    out.plainImage = CopySurface(plain, w, h);
    out.alteredImage = std::move(alt);
    out.difficulty = difficulty;
    return true;
}

}  // namespace

// BuildStage calls this before it checks the number, so numbers outside the daily plan must be
// tolerated; they get the first theme.
std::string SceneCategory(const std::string& category, int number) {
    if (category != "normal") return category;
    const auto& plan = TheDailyPlan();
    if (number < 1 || number > static_cast<int>(plan.size())) return kThemes[0];
    return kThemes[plan[static_cast<size_t>(number - 1)].theme];
}

CheckRules RulesFor(int width, int height) {
    CheckRules rules;
    // 0.14 percent of the picture, truncated: 704 pixels for 1040 by 484.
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
    const CategoryPlan& plan = PlanFor(category);
    if (number < 1 || number > static_cast<int>(plan.sceneSeeds.size())) {
        error = category + "_" + std::to_string(number) + ": no such stage";
        return false;
    }
    const uint64_t sceneSeed = plan.sceneSeeds[static_cast<size_t>(number - 1)];
    const int objects = plan.objects[static_cast<size_t>(number - 1)];
    if (objects < kMinObjects) {
        error = category + "_" + std::to_string(number) + ": no composition in " +
                std::to_string(kMaxAttempts) + " draws holds " + std::to_string(kMinObjects) +
                " objects (the densest holds " + std::to_string(objects) + ")";
        return false;
    }
    const int exact = category == "normal" ? TheDailyPlan()[static_cast<size_t>(number - 1)].differences : 0;
    const uint64_t base = HashName(category + "-edits", number);
    const DifficultyBand aim = category == "normal" ? DailyBand(number) : DifficultyBand{};
    std::string why;
    // Aimed at the stage's band first; a stage that cannot reach it is still built, without one, and
    // the daily check names the day it spoils.
    const Composed chosen = ComposeAndRender(theme, sceneSeed, frame);
    for (const DifficultyBand& band : {aim, DifficultyBand{}}) {
        // The composition is the one the similarity gate chose; only the edits are drawn again.
        for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
            if (TryAttempt(chosen, base + static_cast<uint64_t>(attempt) * 0x9E3779B97F4A7C15ull, exact,
                           frame, band, out, why)) {
                out.category = category;
                out.number = number;
                out.attempts = attempt + 1;
                out.similarity = plan.closest[static_cast<size_t>(number - 1)];
                return true;
            }
        }
        // A composition that cannot hold its edits gives way to another one, still kept apart from the
        // category's other stages.
        const uint64_t spare = HashName(category + "-spare", number);
        for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
            const uint64_t seed = Rng(spare + static_cast<uint64_t>(attempt) * 0x9E3779B97F4A7C15ull).Next();
            Scene scene = Compose(theme, seed, frame.pixelWidth, frame.pixelHeight);
            if (VisibleObjects(scene) < kMinObjects || !GrammarFaults(scene).empty()) continue;
            const Fingerprint f = SceneFingerprint(scene);
            double nearest = 1e9;
            for (size_t i = 0; i < plan.fingerprints.size(); ++i)
                if (i + 1 != static_cast<size_t>(number))
                    nearest = std::min(nearest, Distance(f, plan.fingerprints[i]));
            if (nearest < kSimilarityFloor) continue;
            const Composed spareComposed{std::move(scene), NewSurface(frame.pixelWidth, frame.pixelHeight)};
            Render(spareComposed.scene, spareComposed.plain.get());
            // A stage aimed at a band tries a spare composition twice as often.
            for (int k = 0; k < (band.low < 0 && band.high > 1 ? 4 : 8); ++k) {
                if (TryAttempt(spareComposed,
                               base + static_cast<uint64_t>(k + kMaxAttempts) * 0x9E3779B97F4A7C15ull, exact,
                               frame, band, out, why)) {
                    out.category = category;
                    out.number = number;
                    out.attempts = kMaxAttempts + attempt + 1;
                    out.similarity = nearest;
                    return true;
                }
            }
        }
        if (band.low < 0 && band.high > 1) break;
    }
    error = category + "_" + std::to_string(number) + ": no edits passed, last failure: " + why;
    return false;
}

double Hardness(double changedShare, double contrast, int clutter) {
    const double small = std::clamp(1 - (changedShare - 0.002) / 0.012, 0.0, 1.0);
    const double faint = std::clamp(1 - (contrast - 20) / 40, 0.0, 1.0);
    const double busy = std::clamp(clutter / 6.0, 0.0, 1.0);
    return (small + faint + busy) / 3;
}

int ClutterAround(const Scene& scene, size_t changed, const Spot& spot) {
    int n = 0;
    for (size_t i = 0; i < scene.items.size(); ++i) {
        const Item& it = scene.items[i];
        if (i == changed || it.hidden) continue;
        const double x0 = it.x - it.w / 2, x1 = it.x + it.w / 2, y0 = it.y - it.h;
        if (x0 < spot.x + spot.w && spot.x < x1 && y0 < spot.y + spot.h && spot.y < it.y) ++n;
    }
    return n;
}

std::string CheckDailyDifficulty(const std::vector<double>& difficulty) {
    for (int d = 1; d <= kDays; ++d) {
        const size_t a = static_cast<size_t>(d - 1), b = static_cast<size_t>(2 * d - 1),
                     c = static_cast<size_t>(3 * d - 1);
        if (c >= difficulty.size())
            return "day " + std::to_string(d) + " has no stage " + std::to_string(3 * d);
        if (!(difficulty[a] < difficulty[b] && difficulty[b] < difficulty[c]))
            return "day " + std::to_string(d) + " does not rise: " + std::to_string(difficulty[a]) + ", " +
                   std::to_string(difficulty[b]) + ", " + std::to_string(difficulty[c]);
    }
    return "";
}

const std::vector<int>& TheDailyLevels() {
    static const std::vector<int> levels = [] {
        const int n = kDailyStages;
        // The rises: d before 2d, 2d before 3d. Every one points to a higher number, so number order is
        // an order in which each number comes after all that must be easier than it.
        std::vector<std::vector<int>> easier(static_cast<size_t>(n + 1)), harder(static_cast<size_t>(n + 1));
        for (int d = 1; d <= kDays; ++d) {
            for (auto [a, b] : {std::pair{d, 2 * d}, std::pair{2 * d, 3 * d}}) {
                easier[static_cast<size_t>(b)].push_back(a);
                harder[static_cast<size_t>(a)].push_back(b);
            }
        }
        // The longest rise below and above each number bound its level.
        std::vector<int> below(static_cast<size_t>(n + 1), 0), above(static_cast<size_t>(n + 1), 0);
        for (int k = 1; k <= n; ++k)
            for (int e : easier[static_cast<size_t>(k)])
                below[static_cast<size_t>(k)] =
                    std::max(below[static_cast<size_t>(k)], below[static_cast<size_t>(e)] + 1);
        for (int k = n; k >= 1; --k)
            for (int h : harder[static_cast<size_t>(k)])
                above[static_cast<size_t>(k)] =
                    std::max(above[static_cast<size_t>(k)], above[static_cast<size_t>(h)] + 1);
        std::vector<int> level(static_cast<size_t>(n), -1);
        for (int k = 1; k <= n; ++k) {
            const size_t i = static_cast<size_t>(k);
            if (easier[i].empty() && harder[i].empty()) continue;
            int lowest = 0;
            for (int e : easier[i]) lowest = std::max(lowest, level[static_cast<size_t>(e - 1)] + 1);
            const int highest = kDailyLevels - 1 - above[i];
            // The middle of the room its chains leave, never below what its easier day-mates took.
            level[i - 1] = std::clamp((below[i] + highest + 1) / 2, lowest, highest);
        }
        return level;
    }();
    return levels;
}

DifficultyBand BandOfLevel(int level) {
    // The lowest band takes the easiest stages, the highest the hardest; the ones between are even
    // steps over the difficulties stages commonly reach.
    constexpr double kFirst = 0.52, kStep = 0.035;
    if (level < 0 || level >= kDailyLevels) return DifficultyBand{};
    return DifficultyBand{level == 0 ? -1 : kFirst + kStep * (level - 1),
                          level == kDailyLevels - 1 ? 2 : kFirst + kStep * level};
}

DifficultyBand DailyBand(int number) {
    const auto& levels = TheDailyLevels();
    if (number < 1 || number > static_cast<int>(levels.size())) return DifficultyBand{};
    return BandOfLevel(levels[static_cast<size_t>(number - 1)]);
}

int StageCount(const std::string& category) {
    return category == "normal" ? kDailyStages : kStagesPerCategory;
}

// --- similarity gate ----------------------------------------------------------------------------

Fingerprint SceneFingerprint(const Scene& scene) {
    // Fingerprints are compared with each other, so they all have to come from this one scale. A
    // scene of 1040 by 484 becomes a thumbnail of 208 by 96.
    const double scale = 0.2;
    SurfacePtr thumb =
        NewSurface(static_cast<int>(scene.width * scale), static_cast<int>(scene.height * scale));
    Render(scene, thumb.get(), 0, 0, scale);
    return FingerprintOf(thumb.get());
}

const CategoryPlan& PlanFor(const std::string& category) {
    static std::map<std::string, CategoryPlan> plans;
    auto found = plans.find(category);
    if (found != plans.end()) return found->second;
    CategoryPlan plan;
    const FrameSize frame = FrameFor(category);
    std::vector<Fingerprint> kept;
    const int count = StageCount(category);
    for (int n = 1; n <= count; ++n) {
        const std::string theme = SceneCategory(category, n);
        const uint64_t base = HashName(category, n);
        // The first draw that is dense enough and no near repeat wins; failing that, the last dense
        // one, and failing that the densest, which BuildStage then refuses with a clear message.
        uint64_t chosen = base;
        double closest = 0;
        int objects = -1;
        Fingerprint print;
        for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
            const uint64_t seed = Rng(base + static_cast<uint64_t>(attempt) * 0x9E3779B97F4A7C15ull).Next();
            Scene scene = Compose(theme, seed, frame.pixelWidth, frame.pixelHeight);
            // A composition that breaks the scene grammar counts as holding nothing.
            const int visible = GrammarFaults(scene).empty() ? VisibleObjects(scene) : 0;
            if (visible < kMinObjects) ++plan.sparse;
            if (visible < kMinObjects && (objects >= kMinObjects || visible <= objects)) continue;
            Fingerprint f = SceneFingerprint(scene);
            double nearest = 1e9;
            for (const auto& k : kept) nearest = std::min(nearest, Distance(f, k));
            chosen = seed;
            closest = nearest;
            objects = visible;
            print = std::move(f);
            if (visible >= kMinObjects && nearest >= kSimilarityFloor) break;
            if (visible >= kMinObjects) ++plan.redrawn;
        }
        kept.push_back(std::move(print));
        plan.sceneSeeds.push_back(chosen);
        plan.closest.push_back(closest);
        plan.objects.push_back(objects);
    }
    plan.fingerprints = std::move(kept);
    return plans.emplace(category, std::move(plan)).first->second;
}

// --- daily plan ---------------------------------------------------------------------------------

std::string CheckDailyPlan(const std::vector<DailySlot>& plan) {
    // Day 4 uses stages 4, 8 and 12. The third index is the largest, so its bounds check covers
    // the other two. An empty plan is reported as day 1 having no stage 3, and an empty result
    // means the plan holds.
    for (int d = 1; d <= kDays; ++d) {
        const size_t a = static_cast<size_t>(d - 1), b = static_cast<size_t>(2 * d - 1),
                     c = static_cast<size_t>(3 * d - 1);
        if (c >= plan.size()) return "day " + std::to_string(d) + " has no stage " + std::to_string(3 * d);
        if (plan[a].theme == plan[b].theme || plan[a].theme == plan[c].theme ||
            plan[b].theme == plan[c].theme)
            return "day " + std::to_string(d) + " repeats a category";
        const int total = plan[a].differences + plan[b].differences + plan[c].differences;
        if (total < kDayMinDifferences || total > kDayMaxDifferences)
            return "day " + std::to_string(d) + " holds " + std::to_string(total) + " differences";
    }
    return "";
}

namespace {

// Stages d, 2d and 3d make day d. Filling the numbers in order, a day is checked once its last
// stage is filled and kept possible on the way there.
struct DailySolver {
    std::vector<DailySlot> plan;
    std::vector<int> used = std::vector<int>(5, 0);
    Rng rng{HashName("daily-plan", 0)};
    long steps = 0;

    // Tells whether day d can still work out with stages up to upTo filled. Later slots may hold
    // leftovers from abandoned branches and count as open, each able to add 3 to 7 differences.
    // For day 2 with stages 2 and 4 holding 4 and 5, stage 6 is open and the total can reach 12 to
    // 16, which must meet the daily limits.
    bool DayPossible(int d, int upTo) const {
        int total = 0, open = 0;
        std::vector<int> themes;
        for (int k = 1; k <= 3; ++k) {
            const int n = k * d;
            if (n > upTo) {
                ++open;
                continue;
            }
            const DailySlot& s = plan[static_cast<size_t>(n - 1)];
            if (std::find(themes.begin(), themes.end(), s.theme) != themes.end()) return false;
            themes.push_back(s.theme);
            total += s.differences;
        }
        return total + 3 * open <= kDayMaxDifferences && total + 7 * open >= kDayMinDifferences;
    }

    // Depth-first search with backtracking; plan must already have its full size. Success leaves
    // the slots filled, failure returns to the caller's next choice.
    bool Fill(int n) {
        if (n > kDailyStages) return true;
        // Once the budget is spent, further calls fail at once, so the search unwinds without
        // going deeper.
        if (++steps > 200000) return false;
        std::vector<int> themes = {0, 1, 2, 3, 4};
        rng.Shuffle(themes);
        // The least used category first keeps the month's mix even.
        std::stable_sort(themes.begin(), themes.end(), [&](int a, int b) {
            // The stable sort keeps the shuffled order among equally used themes.
            return used[static_cast<size_t>(a)] < used[static_cast<size_t>(b)];
        });
        // Repeats act as weights: 4 and 5 appear three times in nine, so each has a one in three
        // chance of being tried first. The loop below drops the repeats, leaving each count to be
        // tried once per theme.
        std::vector<int> counts = {4, 5, 4, 5, 3, 6, 5, 4, 7};
        rng.Shuffle(counts);
        std::vector<int> order;
        for (int c : counts)
            if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
        for (int t : themes) {
            for (int c : order) {
                plan[static_cast<size_t>(n - 1)] = DailySlot{t, c};
                bool ok = true;
                for (int k = 1; k <= 3 && ok; ++k)
                    if (n % k == 0 && n / k <= kDays) ok = DayPossible(n / k, n);
                if (!ok) continue;
                ++used[static_cast<size_t>(t)];
                if (Fill(n + 1)) return true;
                // Undone on the way back, so the sort by use counts only the stages currently
                // placed.
                --used[static_cast<size_t>(t)];
            }
        }
        return false;
    }
};

}  // namespace

// Solved once, on first use. If the search fails the plan is empty, which CheckDailyPlan reports
// and SceneCategory answers with the first theme.
const std::vector<DailySlot>& TheDailyPlan() {
    static const std::vector<DailySlot> plan = [] {
        DailySolver solver;
        solver.plan.assign(kDailyStages, DailySlot{});
        if (!solver.Fill(1)) solver.plan.clear();
        return solver.plan;
    }();
    return plan;
}

}  // namespace ts::stagegen
