#include "Grammar.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Color.h"

namespace ts::stagegen {

namespace {

constexpr uint32_t kLand = kZoneFarGround | kZoneShore | kZoneNearGround | kZoneWall | kZoneFloor;
constexpr uint32_t kAnywhere = ~0u;
// Ground to stand on, indoors or out, but not the wall: tables and chairs stand in the street too.
constexpr uint32_t kGround = kZoneFarGround | kZoneShore | kZoneNearGround | kZoneFloor;
// Room surfaces small things stand on.
constexpr uint32_t kSurfaces = kZoneCounter | kZoneShelf | kZoneSill | kZoneTableTop;
constexpr uint32_t kIndoor = kZoneWall | kZoneFloor | kSurfaces;

std::map<std::string, KindRule> RuleTable() {
    using S = SizeClass;
    auto rule = [](uint32_t zones, S size, int most = 5, std::vector<std::string> notIn = {},
                   bool blooms = false) {
        return KindRule{zones, size, std::move(notIn), blooms, most};
    };
    const std::vector<std::string> kNotKitchen = {"house/kitchen"};
    const std::vector<std::string> kToy = {"house/kitchen", "house/living room"};
    const std::vector<std::string> kNotCook = {"animal/",        "building/",         "cartoon/",
                                               "scenery/",       "house/living room", "house/bedroom",
                                               "house/play room"};
    return {
        // Sky and flyers.
        {"cloud", rule(kZoneSky, S::Huge)},
        {"sun", rule(kZoneSky, S::Huge, 1)},
        {"moon", rule(kZoneSky, S::Huge, 1)},
        {"birdfly", rule(kZoneSky, S::Small, 4)},
        {"hotair", rule(kZoneSky, S::Huge, 2)},
        {"bee", rule(kAnywhere, S::Tiny, 4, {}, true)},
        {"butterfly", rule(kAnywhere, S::Tiny, 4, {}, true)},
        {"balloon", rule(kAnywhere, S::Small, 5)},
        // What swims or floats.
        {"fish", rule(kZoneWater | kZoneSky, S::Small, 5)},
        {"bubbles", rule(kZoneWater | kZoneSky, S::Tiny)},
        {"duck", rule(kLand | kZoneWater, S::Small, 4)},
        {"turtle", rule(kLand | kZoneWater | kZoneSky, S::Small, 3)},
        {"frog", rule(kLand | kZoneWater, S::Tiny, 4)},
        {"lilypad", rule(kZoneWater, S::Small)},
        {"reeds", rule(kZoneWater | kZoneShore | kZoneNearGround | kZoneFarGround, S::Small, 4)},
        {"sailboat", rule(kZoneWater, S::Large, 3)},
        {"rowboat", rule(kZoneWater, S::Large, 3)},
        {"bridge", rule(kLand | kZoneWater, S::Huge, 1)},
        // Animals on land.
        {"cat", rule(kLand, S::Small, 3)},
        {"dog", rule(kLand, S::Medium, 3)},
        {"fox", rule(kLand, S::Medium, 3)},
        {"bear", rule(kLand, S::Large, 2)},
        {"rabbit", rule(kLand, S::Small, 4)},
        {"songbird", rule(kLand | kZoneSky, S::Tiny, 4)},
        {"chick", rule(kLand, S::Tiny, 4)},
        {"owl", rule(kLand | kZoneSky, S::Small, 3)},
        {"snail", rule(kLand, S::Tiny, 3)},
        {"elephant", rule(kLand, S::Huge, 2)},
        {"giraffe", rule(kLand, S::Huge, 2)},
        {"crab", rule(kLand, S::Tiny, 4)},
        {"starfish", rule(kLand, S::Tiny, 4)},
        {"shell", rule(kLand, S::Tiny, 4)},
        {"seaweed", rule(kLand, S::Medium, 6)},
        {"coral", rule(kLand, S::Medium, 6)},
        // Plants and the ground.
        {"tree", rule(kLand, S::Large, 14)},
        {"acacia", rule(kLand, S::Huge, 3)},
        {"bush", rule(kLand, S::Medium, 6)},
        {"flower", rule(kLand, S::Tiny, 5, {}, true)},
        {"flowerbed", rule(kLand, S::Small, 5, {}, true)},
        {"rock", rule(kLand, S::Small, 5)},
        {"mushroom", rule(kLand, S::Tiny, 5)},
        {"log", rule(kLand, S::Medium, 2)},
        {"haystack", rule(kLand, S::Large, 3)},
        {"fence", rule(kLand, S::Medium, 2)},
        // Buildings and the street.
        {"barn", rule(kLand, S::Huge, 1)},
        {"cottage", rule(kLand, S::Huge, 2)},
        {"tent", rule(kLand, S::Large, 2)},
        {"windmill", rule(kLand, S::Huge, 1)},
        {"lighthouse", rule(kLand, S::Huge, 1)},
        {"housefront", rule(kLand, S::Huge, 12)},
        {"shop", rule(kLand, S::Huge, 12)},
        {"skyscraper", rule(kLand, S::Huge, 12)},
        {"tower", rule(kLand, S::Huge, 1)},
        {"car", rule(kLand, S::Large, 4)},
        {"bus", rule(kLand, S::Huge, 1)},
        {"lamp", rule(kLand, S::Large, 3)},
        {"trafficlight", rule(kLand, S::Large, 2)},
        {"bench", rule(kLand, S::Medium, 2)},
        {"hydrant", rule(kLand, S::Small, 2)},
        {"mailbox", rule(kLand, S::Small, 2)},
        // Cartoon folk and toys: robots and rockets are toys indoors.
        {"robot", rule(kAnywhere, S::Medium, 2, kToy)},
        {"rocket", rule(kAnywhere, S::Large, 2, kToy)},
        {"ball", rule(kAnywhere & ~(kZoneWall | kZoneCounter | kZoneTableTop), S::Small, 2, kToy)},
        {"teddy", rule(kAnywhere & ~(kZoneWall | kZoneCounter | kZoneTableTop), S::Small, 2, kToy)},
        {"blocks", rule(kAnywhere & ~(kZoneWall | kZoneCounter | kZoneTableTop), S::Small, 2, kToy)},
        {"toybox", rule(kLand, S::Medium, 1, kToy)},
        {"bed", rule(kZoneFloor, S::Large, 1, kNotKitchen)},
        {"wardrobe", rule(kZoneFloor, S::Large, 1, kNotKitchen)},
        {"ufo", rule(kAnywhere, S::Large, 1)},
        {"partytable", rule(kAnywhere, S::Large, 1)},
        {"cake", rule(kAnywhere, S::Small, 2)},
        {"gift", rule(kLand | kZoneTableTop, S::Small, 5)},
        {"icecream", rule(kLand | kZoneTableTop, S::Small, 5)},
        {"clock", rule(kZoneWall | kZoneSky, S::Small, 1)},
        // Rooms: furniture stands on the floor, pictures hang on the wall, small things stand on
        // a counter, a shelf, a sill or a table.
        {"frame", rule(kZoneWall | kZoneSky, S::Small, 6)},
        {"shelf", rule(kZoneWall, S::Medium, 3)},
        {"window", rule(kZoneWall, S::Large, 2)},
        {"pendant", rule(kZoneWall, S::Medium, 1)},
        {"sofa", rule(kZoneFloor, S::Large, 1)},
        {"armchair", rule(kZoneFloor, S::Large, 2)},
        {"table", rule(kGround, S::Large, 1)},
        {"chair", rule(kGround, S::Medium, 3)},
        {"blanket", rule(kGround, S::Medium, 1, {"house/", "cartoon/space"})},
        {"cook", rule(kZoneFloor, S::Medium, 1, kNotCook)},
        {"floorlamp", rule(kZoneFloor, S::Large, 2)},
        {"bookshelf", rule(kZoneFloor, S::Large, 1)},
        {"rug", rule(kZoneFloor, S::Large, 1)},
        {"fridge", rule(kZoneFloor, S::Large, 1)},
        {"counter", rule(kZoneFloor, S::Large, 1)},
        {"stove", rule(kZoneFloor, S::Large, 1)},
        {"nightstand", rule(kZoneFloor, S::Medium, 1)},
        {"cup", rule(kSurfaces, S::Tiny)},
        {"teapot", rule(kSurfaces, S::Tiny)},
        {"vase", rule(kSurfaces, S::Tiny)},
        {"fruitbowl", rule(kSurfaces, S::Tiny)},
        {"tablelamp", rule(kSurfaces, S::Small, 3)},
        {"books", rule(kSurfaces | kZoneFloor, S::Tiny)},
        {"plant", rule(kSurfaces | kZoneFloor, S::Small)},
    };
}

const std::map<int, KindRule>& Rules() {
    static const std::map<int, KindRule> rules = [] {
        std::map<int, KindRule> out;
        for (auto& [name, r] : RuleTable()) out[KindId(name)] = r;
        for (const char* insect : {"bee", "butterfly"}) out[KindId(insect)].lowFlier = true;
        return out;
    }();
    return rules;
}

bool Starts(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool Outdoors(const Scene& scene) {
    return !Starts(scene.theme, "house/") && !Starts(scene.theme, "cartoon/party") &&
           !Starts(scene.theme, "cartoon/space");
}

// Real sizes matter in the scenes that show the real world; cartoon worlds keep their own.
bool RealScale(const Scene& scene) {
    return Starts(scene.theme, "animal/") || Starts(scene.theme, "building/") ||
           Starts(scene.theme, "scenery/");
}

bool SkyOnly(int kind) {
    return RuleOf(kind).zones == kZoneSky;
}

double OverlapShare(const Box& a, const Box& b) {
    const double ix = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const double iy = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    if (ix <= 0 || iy <= 0 || a.Empty()) return 0;
    return ix * iy / (a.Width() * a.Height());
}

// Objects drawn without their margins: what the eye takes as the object's extent.
Box Body(const Item& it) {
    return Box{it.x - it.w / 2, it.y - it.h, it.x + it.w / 2, it.y};
}

// How much smaller than a larger-class neighbour at the same depth a thing must be, by how many
// classes apart they are; at any depth a thing two classes smaller never outgrows the larger one.
double SizeLimit(int classesApart, bool sameDepth) {
    if (classesApart < 2 || (!sameDepth && classesApart < 4)) return 1e9;
    if (!sameDepth) return 1.0;
    return classesApart == 2 ? 0.7 : classesApart == 3 ? 0.5 : 0.35;
}

bool SameDepth(const Scene& scene, const Item& a, const Item& b) {
    return scene.horizon > 0 || std::abs(a.y - b.y) < scene.height * 0.15;
}

// A thing's height as if it stood at the picture's bottom edge: under a horizon, sizes compare
// at any depth once each is divided by the scale its depth gives it.
double NearHeight(const Scene& scene, const Item& it) {
    return it.h / DepthScale(scene, it.y);
}

// The height `small` may have next to `large` (classes apart), on the same footing of depth.
double HeightLimit(const Scene& scene, const Item& small, const Item& large) {
    const int apart = static_cast<int>(RuleOf(large.kind).size) - static_cast<int>(RuleOf(small.kind).size);
    const double limit = SizeLimit(apart, SameDepth(scene, small, large));
    if (limit > 1e8) return 1e9;
    const double byDepth = NearHeight(scene, large) * limit * DepthScale(scene, small.y);
    // Far or near, a tiny thing never looks taller than a huge one (a mushroom over a cottage).
    return apart >= 4 ? std::min(byDepth, large.h) : byDepth;
}

// Of two things of a kind, the one further back must look it: no taller than the near one shrunk
// by the depth between them, with room for the spread of sizes within a kind.
constexpr double kKindSpread = 1.45;
double FarLimit(const Scene& scene, const Item& far, const Item& near) {
    if (scene.horizon <= 0 || far.kind != near.kind || far.y >= near.y) return 1e9;
    const double ratio = DepthScale(scene, far.y) / DepthScale(scene, near.y);
    if (ratio > 0.75) return 1e9;
    return near.h * ratio * kKindSpread;
}

bool OnGround(const Scene& scene, const Item& it) {
    if (it.locked || it.y > scene.height) return false;
    const uint32_t z = ZoneAt(scene, it.x, it.y);
    return z != 0 && z != kZoneSky && z != kZoneWall;
}

// Water is for what swims or floats, and what only swims or floats keeps to the water.
bool OutOfZone(const Scene& scene, const Item& it) {
    if (it.y > scene.height) return false;
    const uint32_t z = ZoneAt(scene, it.x, it.y), zones = RuleOf(it.kind).zones;
    if (z == kZoneWater) return !(zones & kZoneWater);
    // Indoors every kind keeps to its own zones: a cup needs a surface, a sofa the floor.
    if (z & kIndoor) return !(zones & z);
    const bool waterOnly = (zones & ~(kZoneWater | kZoneSky)) == 0 && (zones & kZoneWater);
    return waterOnly && z != 0 && z != kZoneSky;
}

// Two things standing at one depth whose bodies cross: one runs through the other. Things resting on a
// surface, flat rugs, locked settings and the huge backdrops others stand before (buildings, barns)
// are left out; overlaps where one clearly stands in front are how depth reads.
bool RunsThrough(const Scene& scene, const Item& a, const Item& b) {
    static const int rug = KindId("rug"), blanket = KindId("blanket");
    constexpr uint32_t kStanding = kZoneFarGround | kZoneShore | kZoneNearGround | kZoneFloor | kZoneWater;
    for (const Item* it : {&a, &b}) {
        if (it->locked || it->kind == rug || it->kind == blanket || RuleOf(it->kind).size == SizeClass::Huge)
            return false;
        if (it->y > scene.height || !(ZoneAt(scene, it->x, it->y) & kStanding)) return false;
    }
    if (std::abs(a.y - b.y) > std::min(a.h, b.h) * 0.3) return false;
    const Box ba = Body(a), bb = Body(b);
    const double ix = std::min(ba.x1, bb.x1) - std::max(ba.x0, bb.x0);
    const double iy = std::min(ba.y1, bb.y1) - std::max(ba.y0, bb.y0);
    if (ix <= 0 || iy <= 0) return false;
    return ix * iy > 0.2 * std::min(ba.Width() * ba.Height(), bb.Width() * bb.Height());
}

// How many other objects look the same as this one: a third copy is one too many.
int IdenticalBefore(const std::vector<Item>& items, size_t i) {
    int n = 0;
    for (size_t j = 0; j < items.size(); ++j) n += j != i && Identical(items[j], items[i]) ? 1 : 0;
    return n;
}

}  // namespace

bool ZoneArea::Contains(double x, double y) const {
    if (x < box.x0 || x > box.x1 || y < box.y0 || y > box.y1) return false;
    if (!ellipse) return true;
    const double rx = box.Width() / 2, ry = box.Height() / 2;
    const double dx = (x - (box.x0 + rx)) / rx, dy = (y - (box.y0 + ry)) / ry;
    return dx * dx + dy * dy <= 1;
}

const KindRule& RuleOf(int kind) {
    static const KindRule kDefault{};
    const auto& rules = Rules();
    auto it = rules.find(kind);
    return it == rules.end() ? kDefault : it->second;
}

uint32_t ZoneAt(const Scene& scene, double x, double y) {
    for (auto it = scene.zones.rbegin(); it != scene.zones.rend(); ++it)
        if (it->Contains(x, y)) return it->zone;
    return 0;
}

bool Belongs(const Scene& scene, int kind) {
    const KindRule& r = RuleOf(kind);
    for (const auto& prefix : r.notIn)
        if (Starts(scene.theme, prefix)) return false;
    if (r.blooms && scene.palette.name == "winter" && Outdoors(scene)) return false;
    // Bees and butterflies sleep at night.
    static const int bee = KindId("bee"), butterfly = KindId("butterfly");
    if ((kind == bee || kind == butterfly) && scene.palette.night) return false;
    return true;
}

uint32_t AllowedDetails(const Scene& scene, const Item& it) {
    static const int tree = KindId("tree"), bush = KindId("bush");
    // A pine's bit 0 hangs baubles on it: a winter or party decoration.
    if (it.kind == tree && it.variant == 1 && scene.palette.name != "winter" &&
        !Starts(scene.theme, "cartoon/party"))
        return ~1u;
    // Another tree's bit 0 is its fruit and a bush's its blossom: not out in the snow.
    if ((it.kind == bush || (it.kind == tree && it.variant != 1)) && scene.palette.name == "winter" &&
        Outdoors(scene))
        return ~1u;
    return ~0u;
}

std::string LandmarkOf(const std::string& theme) {
    static const std::map<std::string, std::string> landmarks = {
        {"building/square", "tower"},    {"building/riverside", "bridge"}, {"animal/farm", "barn"},
        {"scenery/coast", "lighthouse"}, {"scenery/valley", "windmill"},   {"cartoon/party", "partytable"},
    };
    auto it = landmarks.find(theme);
    return it == landmarks.end() ? "" : it->second;
}

bool Identical(const Item& a, const Item& b) {
    if (a.kind != b.kind || a.variant != b.variant || a.flip != b.flip || a.detail != b.detail) return false;
    if (DeltaE(a.c[0], b.c[0]) >= 12) return false;
    // Symmetric, so that a look-alike of a look-alike counts the same from either side.
    return std::max(a.h, b.h) < std::min(a.h, b.h) * 1.15;
}

double LargestEmptyBand(const Scene& scene) {
    double worst = 0;
    for (const bool rows : {true, false}) {
        const int n = rows ? scene.height : scene.width;
        std::vector<bool> covered(static_cast<size_t>(n), false);
        for (const Item& it : scene.items) {
            if (it.hidden) continue;
            const Box b = Body(it);
            const int lo = std::max(0, static_cast<int>(rows ? b.y0 : b.x0));
            const int hi = std::min(n, static_cast<int>(std::ceil(rows ? b.y1 : b.x1)));
            for (int k = lo; k < hi; ++k) covered[static_cast<size_t>(k)] = true;
        }
        int run = 0;
        for (int k = 0; k < n; ++k) {
            run = covered[static_cast<size_t>(k)] ? 0 : run + 1;
            worst = std::max(worst, static_cast<double>(run) / n);
        }
    }
    return worst;
}

std::string ZoneName(uint32_t zone) {
    static const std::map<uint32_t, std::string> names = {
        {kZoneSky, "sky"},     {kZoneFarGround, "far ground"},   {kZoneWater, "water"},
        {kZoneShore, "shore"}, {kZoneNearGround, "near ground"}, {kZoneWall, "wall"},
        {kZoneFloor, "floor"}, {kZoneCounter, "counter"},        {kZoneShelf, "shelf"},
        {kZoneSill, "sill"},   {kZoneTableTop, "table top"},
    };
    auto it = names.find(zone);
    return it == names.end() ? "nowhere" : it->second;
}

void Conform(Scene& scene) {
    std::vector<Item>& items = scene.items;
    std::vector<bool> drop(items.size(), false);
    const std::string landmark = LandmarkOf(scene.theme);
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (!landmark.empty() && KindOf(it.kind).name == landmark) it.locked = true;
        it.detail &= AllowedDetails(scene, it);
        if (!Belongs(scene, it.kind)) drop[i] = true;
        if (!it.locked && OutOfZone(scene, it)) drop[i] = true;
    }
    // Flyers a building or a tree stands in front of are cut off: they go.
    for (size_t i = 0; i < items.size(); ++i) {
        if (drop[i] || !SkyOnly(items[i].kind)) continue;
        for (size_t j = i + 1; j < items.size() && !drop[i]; ++j)
            if (!drop[j] && !items[j].hidden && RuleOf(items[j].kind).size >= SizeClass::Large &&
                OverlapShare(Body(items[i]), Body(items[j])) > 0.08)
                drop[i] = true;
    }
    // Of two things running through each other the one drawn later goes.
    for (size_t i = 0; i < items.size(); ++i) {
        if (drop[i]) continue;
        for (size_t j = i + 1; j < items.size(); ++j)
            if (!drop[j] && RunsThrough(scene, items[i], items[j])) drop[j] = true;
    }
    // Past its count a kind loses its extras first, then its last-placed copies.
    std::map<int, int> count;
    for (size_t i = 0; i < items.size(); ++i)
        if (!drop[i]) ++count[items[i].kind];
    for (auto& [kind, n] : count) {
        const int most = RuleOf(kind).maxInView;
        for (int pass = 0; pass < 2 && n > most; ++pass)
            for (size_t i = items.size(); i-- > 0 && n > most;)
                if (!drop[i] && items[i].kind == kind && !items[i].locked && (pass == 1 || items[i].hidden)) {
                    drop[i] = true;
                    --n;
                }
    }
    std::vector<Item> kept;
    for (size_t i = 0; i < items.size(); ++i)
        if (!drop[i]) kept.push_back(items[i]);
    items = std::move(kept);

    // Shrinking keeps an object inside its old box, so it never runs into another; a shrunken thing
    // may in turn hold back a smaller one, so the passes repeat until nothing changes.
    for (int pass = 0; pass < 4; ++pass) {
        bool changed = false;
        for (Item& small : items) {
            if (!OnGround(scene, small)) continue;
            double limit = 1e9;
            for (const Item& other : items) {
                if (&other == &small || !OnGround(scene, other)) continue;
                if (RealScale(scene)) limit = std::min(limit, HeightLimit(scene, small, other));
                limit = std::min(limit, FarLimit(scene, small, other));
            }
            if (small.h > limit + 0.01) {
                // A little under the limit, by the object's own seed, so things shrunk to one limit
                // do not come out as copies of each other.
                const double f = limit / small.h * (0.88 + 0.1 * static_cast<double>(small.seed % 101) / 100);
                small.w *= f;
                small.h *= f;
                small.margin = std::max(small.margin * f, 8.0);
                changed = true;
            }
        }
        if (!changed) break;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (IdenticalBefore(items, i) < 2) continue;
        items[i].flip = !items[i].flip;
        if (IdenticalBefore(items, i) < 2) continue;
        items[i].w *= 0.8;
        items[i].h *= 0.8;
        items[i].margin *= 0.8;
    }
}

std::vector<std::string> GrammarFaults(const Scene& scene) {
    std::vector<std::string> faults;
    const std::vector<Item>& items = scene.items;
    auto name = [](const Item& it) { return KindOf(it.kind).name; };
    std::map<int, int> count;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        ++count[it.kind];
        if (!Belongs(scene, it.kind))
            faults.push_back(name(it) + " does not belong in " + scene.theme + " (" + scene.palette.name +
                             ")");
        if ((it.detail & AllowedDetails(scene, it)) != it.detail)
            faults.push_back(name(it) + " shows a detail out of season");
        if (!it.locked && OutOfZone(scene, it)) {
            const uint32_t z = ZoneAt(scene, it.x, it.y);
            faults.push_back(name(it) + (z == kZoneWater ? " stands in the water"
                                         : z & kIndoor   ? " stands where it cannot (" + ZoneName(z) + ")"
                                                         : " is out of the water"));
        }
        if (SkyOnly(it.kind))
            for (size_t j = i + 1; j < items.size(); ++j)
                if (!items[j].hidden && RuleOf(items[j].kind).size >= SizeClass::Large &&
                    OverlapShare(Body(it), Body(items[j])) > 0.08)
                    faults.push_back(name(it) + " is cut off by a " + name(items[j]));
        if (IdenticalBefore(items, i) >= 2) faults.push_back("three identical " + name(it) + "s");
        for (size_t j = i + 1; j < items.size(); ++j)
            if (RunsThrough(scene, it, items[j]))
                faults.push_back(name(items[j]) + " runs through a " + name(it));
    }
    for (const auto& [kind, n] : count)
        if (n > RuleOf(kind).maxInView)
            faults.push_back(std::to_string(n) + " of " + KindOf(kind).name + " (at most " +
                             std::to_string(RuleOf(kind).maxInView) + ")");
    const double band = LargestEmptyBand(scene);
    if (band > kMostEmptyBand)
        faults.push_back("an empty band across " + std::to_string(static_cast<int>(band * 100)) +
                         " % of the picture");
    const std::string landmark = LandmarkOf(scene.theme);
    if (!landmark.empty()) {
        const bool there = std::any_of(items.begin(), items.end(), [&](const Item& it) {
            return KindOf(it.kind).name == landmark && !it.hidden && it.locked;
        });
        if (!there) faults.push_back(scene.theme + " without its " + landmark);
    }
    for (const Item& small : items) {
        if (!OnGround(scene, small)) continue;
        for (const Item& other : items) {
            if (&other == &small || !OnGround(scene, other)) continue;
            if (RealScale(scene) && small.h > HeightLimit(scene, small, other) + 0.5)
                faults.push_back(name(small) + " outgrows the " + name(other) + " for its depth");
            if (small.h > FarLimit(scene, small, other) + 0.5)
                faults.push_back("a far " + name(small) + " as large as a near one");
        }
    }
    // A focal group: at least three things together, within half the picture's width.
    double fx0 = 1e9, fx1 = -1e9;
    int focal = 0;
    for (const Item& it : items) {
        if (!it.focal || it.hidden) continue;
        ++focal;
        fx0 = std::min(fx0, it.x);
        fx1 = std::max(fx1, it.x);
    }
    if (focal < kFocalMembers || fx1 - fx0 > scene.width * 0.5)
        faults.push_back("no focal group (" + std::to_string(focal) + " together)");
    return faults;
}

}  // namespace ts::stagegen
