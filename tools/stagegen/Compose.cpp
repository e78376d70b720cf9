/*
 * Turns a category and a seed into a finished Scene, and holds the placing rules that composers
 * share. SceneBuilder sends sky objects straight to the scene's items but keeps ground objects in
 * standing_ until Finish sorts them from far to near and appends them, so Finish has to run before
 * the item list is complete. Each placed object also leaves its box in used_, against which later
 * ones are tested; whatever is placed first gets the best choice of room. The free functions make
 * items, adjust them and offer them to the builder, which may refuse. Compose then conforms the
 * scene and mirrors about half of them.
 */
#include "Compose.h"

#include <algorithm>
#include <stdexcept>

#include "Grammar.h"

namespace ts::stagegen {

// Draws the number of visible objects to aim for and one of five layouts. groups_ holds centres as
// fractions of the picture's width, and an empty list means objects are scattered evenly.
SceneBuilder::SceneBuilder(Scene& scene, Rng& rng) : scene_(scene), rng_(rng) {
    target_ = rng_.Int(27, 36);
    switch (rng_.Int(0, 4)) {
        case 0:  // spread
            break;
        case 1:
            groups_ = {rng_.Uniform(0.2, 0.32), rng_.Uniform(0.66, 0.8)};
            break;
        case 2:
            groups_ = {rng_.Uniform(0.14, 0.24), rng_.Uniform(0.45, 0.55), rng_.Uniform(0.76, 0.86)};
            groupSpread_ = 0.09;
            break;
        case 3:
            groups_ = {rng_.Uniform(0.22, 0.34)};
            groupSpread_ = 0.2;
            break;
        default:
            groups_ = {rng_.Uniform(0.4, 0.6)};
            groupSpread_ = 0.2;
            break;
    }
}

// Counts finished and still standing items alike, leaving out hidden ones, so the result is the
// same before and after Finish.
int SceneBuilder::Visible() const {
    int n = 0;
    for (const Item& it : scene_.items) n += it.hidden ? 0 : 1;
    for (const auto& entry : standing_) n += entry.second.hidden ? 0 : 1;
    return n;
}

// Calls addOne until the goal is reached or eight calls in a row add nothing visible, which ends
// the loop when the picture is full. A negative upTo means the builder's own target, and a larger
// one is cut to it. One call may add several items and pass the goal.
void SceneBuilder::FillTo(const std::function<void()>& addOne, int upTo, int perKind) {
    int stuck = 0;
    // Crowded applies perKind_ only while this is set, so direct placements outside FillTo are
    // held to the kind's own limit alone.
    filling_ = true;
    perKind_ = perKind;
    const int goal = upTo < 0 ? target_ : std::min(upTo, target_);
    while (Visible() < goal && stuck < 8) {
        const int before = Visible();
        addOne();
        stuck = Visible() > before ? 0 : stuck + 1;
    }
    filling_ = false;
}

// A room with six balls reads as a mistake: fillers stop at a few of a kind, and nothing is placed
// past the count its kind allows a picture.
bool SceneBuilder::Crowded(int kind) const {
    const int n = CountOf(kind);
    return n >= RuleOf(kind).maxInView || (filling_ && n >= perKind_);
}

// Hidden items count here, unlike in Visible, so they use up their kind's allowance too.
int SceneBuilder::CountOf(int kind) const {
    int n = 0;
    for (const Item& it : scene_.items) n += it.kind == kind ? 1 : 0;
    for (const auto& entry : standing_) n += entry.second.kind == kind ? 1 : 0;
    return n;
}

// Picks a centre that keeps an object of width w within x0 to x1; one too wide for the range is
// put in its middle.
double SceneBuilder::GroundX(double x0, double x1, double w) {
    const double lo = x0 + w / 2, hi = x1 - w / 2;
    if (hi <= lo) return (x0 + x1) / 2;
    // A third of the objects stay scattered so the groups do not leave bare ground between them.
    if (groups_.empty() || rng_.Chance(0.3)) return rng_.Uniform(lo, hi);
    const double centre = rng_.Pick(groups_) * scene_.width;
    // The sum of two random numbers less 1 lies in -1..1 and favours 0, so objects gather near the
    // centre and thin out. With spread 0.09 and width 1000 the offset reaches at most 180. The
    // clamp brings centres outside the range back to its nearer end.
    const double offset = (rng_.Unit() + rng_.Unit() - 1) * groupSpread_ * 2 * scene_.width;
    return std::clamp(centre + offset, lo, hi);
}

// x is the middle of the object and y its bottom edge, as Free and PlaceInSky rely on.
// Neighbouring accents differ, but c[2] is compared only with c[1] and may match c[0]. Every call
// draws from the shared Rng, so an extra Make changes everything composed after it.
Item SceneBuilder::Make(const std::string& kind, double x, double y, double w, double h) {
    Item it;
    it.kind = KindId(kind);
    it.x = x;
    it.y = y;
    it.w = w;
    it.h = h;
    it.seed = rng_.Seed32();
    it.c[0] = Accent();
    it.c[1] = AccentBut(it.c[0]);
    it.c[2] = AccentBut(it.c[1]);
    it.c[3] = AccentBut(it.c[0]);
    it.margin = 8 + std::max(w, h) * 0.04;
    return it;
}

// Gives up after 12 tries and turns the hue of other by 150 degrees, so a palette of near-equal
// accents cannot hang the loop.
Color SceneBuilder::AccentBut(const Color& other) {
    for (int i = 0; i < 12; ++i) {
        Color c = Accent();
        if (DeltaE(c, other) > 30) return c;
    }
    return HueShift(other, 150);
}

// Bypasses both standing_ and used_: the item keeps its place in the list and blocks nobody. The
// returned reference holds only until another item is added.
Item& SceneBuilder::Put(const Item& it) {
    scene_.items.push_back(it);
    return scene_.items.back();
}

// Does not test for room; callers without a fixed spot go through PlaceOnGround. The box is
// recorded as it is now, so moving or resizing the item afterwards leaves used_ out of date.
void SceneBuilder::Stand(const Item& it) {
    standing_.push_back({it.y, it});
    used_.push_back(Used{Bounds(it), it.kind, it.y});
}

// Entries with a negative kind mark reserved areas rather than objects. Boxes that merely touch do
// not count as overlapping.
bool SceneBuilder::ClearOfReserved(const Box& b) const {
    for (const Used& u : used_)
        if (u.kind < 0 && b.x0 < u.box.x1 && u.box.x0 < b.x1 && b.y0 < u.box.y1 && u.box.y0 < b.y1)
            return false;
    return true;
}

// Looks at area alone, ignoring kind and depth. With crowd 0.05 and a smaller box of 100 by 50, an
// overlap of up to 250 passes.
bool SceneBuilder::FreeBox(const Box& b, double crowd) const {
    for (const Used& u : used_) {
        const double ix = std::min(b.x1, u.box.x1) - std::max(b.x0, u.box.x0);
        const double iy = std::min(b.y1, u.box.y1) - std::max(b.y0, u.box.y0);
        if (ix <= 0 || iy <= 0) continue;
        const double smaller = std::min(b.Width() * b.Height(), u.box.Width() * u.box.Height());
        if (ix * iy > smaller * crowd) return false;
    }
    return true;
}

// Objects may overlap only where one clearly stands in front of the other; two of a kind never
// overlap (a bench drawn into another bench reads as a mistake).
bool SceneBuilder::Free(const Item& it, double crowd) const {
    // Keeps objects above a span's height limit out of that stretch of the picture, at any depth;
    // lower ones may still stand there.
    for (const Span& s : tallClear_)
        if (it.h > s.minHeight && it.x - it.w / 2 < s.x1 && s.x0 < it.x + it.w / 2) return false;
    const Box b = Bounds(it);
    for (const Used& u : used_) {
        const double ix = std::min(b.x1, u.box.x1) - std::max(b.x0, u.box.x0);
        const double iy = std::min(b.y1, u.box.y1) - std::max(b.y0, u.box.y0);
        if (ix <= 0 || iy <= 0) continue;
        if (u.kind < 0) return false;
        if (u.kind == it.kind) return false;
        const double smaller = std::min(b.Width() * b.Height(), u.box.Width() * u.box.Height());
        const double lower = std::min(b.Height(), u.box.Height());
        // Feet must differ by more than 30 percent of the lower box's height: 18 for boxes 100 and
        // 60 high.
        const bool inFront = std::abs(it.y - u.y) > lower * 0.3;
        // For crowd 0.12 an object clearly in front or behind may share 0.32 of the smaller box,
        // but one at about the same depth only 0.03.
        if (ix * iy > smaller * (inFront ? std::max(crowd * 2.5, 0.32) : crowd * 0.25)) return false;
    }
    return true;
}

// Tries up to 60 random spots and stands the item at the first that suits. On false nothing has
// been recorded, so callers can try another range or carry on without the object.
bool SceneBuilder::PlaceOnGround(Item it, double x0, double x1, double y0, double y1, double depthScale,
                                 bool hidden, double crowd) {
    if (Crowded(it.kind)) return false;
    // Slightly smaller than drawn alone, so a picture holds 25 to 40 things to look at.
    const double w0 = it.w * 0.88, h0 = it.h * 0.88, m0 = it.margin;
    const bool horizon = scene_.horizon > 0;
    for (int tries = 0; tries < 60; ++tries) {
        const double y = rng_.Uniform(y0, y1);
        const double depth = y1 > y0 ? (y - y0) / (y1 - y0) : 1;
        // With a horizon the scene's own perspective decides and depthScale is ignored. Without
        // one, depthScale is the shrinkage at the far edge: 0.3 gives 0.7 at y0, 0.85 halfway and
        // 1 at y1.
        const double s = horizon ? DepthScale(scene_, y) : 1 - depthScale * (1 - depth);
        // Starts from the saved size each time, or the shrinking would add up over the tries. The
        // size must be set before GroundX, which needs the scaled width to stay in range.
        it.w = w0 * s;
        it.h = h0 * s;
        it.margin = std::max(m0 * s, 12.0);  // outlines and hats keep their size on small objects
        it.x = GroundX(x0, x1, it.w);
        it.y = y;
        // A foot in a stream or a pond is for what swims or floats; Conform would drop it later.
        if (ZoneAt(scene_, it.x, it.y) == kZoneWater && !(RuleOf(it.kind).zones & kZoneWater)) continue;
        if (!Free(it, crowd)) continue;
        it.hidden = hidden;
        Stand(it);
        return true;
    }
    return false;
}

// Sky items join the scene at once, in call order, and therefore come before everything that
// Finish appends.
bool SceneBuilder::PlaceInSky(Item it, double x0, double x1, double y0, double y1, bool hidden) {
    if (Crowded(it.kind)) return false;
    // What flies low over the ground (bees, butterflies) shrinks with distance like what stands
    // there, and one seen against the far tree line is far off; the sky's own things (clouds, birds
    // on the wing, the sun, planets) keep their size.
    const bool flier = scene_.horizon > 0 && RuleOf(it.kind).lowFlier;
    const double w0 = it.w, h0 = it.h;
    for (int tries = 0; tries < 40; ++tries) {
        // y is the bottom edge, so adding the full height keeps the top from rising above y0. The
        // range must be at least as tall as the object.
        it.y = rng_.Uniform(y0 + h0, y1);
        if (flier) {
            const double s = DepthScale(scene_, it.y);
            it.w = w0 * s;
            it.h = h0 * s;
        }
        it.x = rng_.Uniform(x0 + it.w / 2, x1 - it.w / 2);
        if (!FreeBox(Bounds(it), 0.05)) continue;
        bool clear = true;
        // Any overlap with an avoided box rules the spot out, while other objects may be
        // overlapped by 5 percent.
        for (const Box& a : avoid_) {
            const Box bb = Bounds(it);
            if (bb.x0 < a.x1 && a.x0 < bb.x1 && bb.y0 < a.y1 && a.y0 < bb.y1) clear = false;
        }
        if (!clear) continue;
        it.hidden = hidden;
        used_.push_back(Used{Bounds(it), it.kind, it.y});
        scene_.items.push_back(it);
        return true;
    }
    return false;
}

void SceneBuilder::Finish() {
    // Smaller keys are farther away and come first, so nearer objects are painted over them.
    // Stability keeps items with equal keys in the order they were stood.
    std::stable_sort(standing_.begin(), standing_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : standing_) scene_.items.push_back(entry.second);
    // Emptying the list keeps a second call from adding the items twice, and Visible and CountOf
    // from counting them twice.
    standing_.clear();
}

// Places the moon or sun before the clouds, giving it first choice of room. Refusals are ignored,
// so a full sky simply ends up with fewer clouds.
void AddSky(SceneBuilder& b, double horizon, int clouds) {
    const Palette& pal = b.pal();
    const double w = b.scene().width;
    Rng& rng = b.rng();
    if (pal.night) {
        Item moon = b.Make("moon", 0, 0, 90, 90);
        moon.c[0] = pal.sun;
        moon.variant = rng.Int(0, 1);
        moon.detail = rng.Chance(0.4) ? 1 : 0;
        moon.margin = 4;
        b.PlaceInSky(moon, 60, w - 60, 10, horizon * 0.6);
    } else if (rng.Chance(0.75)) {
        const double s = rng.Uniform(90, 120);
        Item sun = b.Make("sun", 0, 0, s, s);
        sun.c[0] = pal.sun;
        sun.variant = rng.Int(0, 1);
        sun.detail = rng.Chance(0.5) ? 1 : 0;
        sun.margin = 4;
        b.PlaceInSky(sun, 50, w - 50, 10, horizon * 0.62);
    }
    for (int i = 0; i < clouds; ++i) {
        const double cw = rng.Uniform(90, 150);
        Item cloud = b.Make("cloud", 0, 0, cw, cw * rng.Uniform(0.42, 0.55));
        cloud.c[0] = pal.cloud;
        // Only the last cloud can be hidden.
        b.PlaceInSky(cloud, 20, w - 20, 20, horizon * 0.75, i >= clouds - 1 && rng.Chance(0.3));
    }
}

void AddFlyingBirds(SceneBuilder& b, double horizon, int n) {
    for (int i = 0; i < n; ++i) {
        const double s = b.rng().Uniform(44, 60);
        Item bird = b.Make("birdfly", 0, 0, s, s * 0.75);
        bird.variant = b.rng().Int(0, 1);
        bird.flip = b.rng().Chance(0.5);
        // The last bird is hidden only if there are others; a single one always stays visible.
        b.PlaceInSky(bird, 50, b.scene().width - 50, 50, horizon * 0.8, n > 1 && i == n - 1);
    }
}

void AddHotAirBalloons(SceneBuilder& b, double horizon, int n) {
    for (int i = 0; i < n; ++i) {
        const double s = b.rng().Uniform(64, 84);
        Item hb = b.Make("hotair", 0, 0, s, s * 1.35);
        hb.detail = b.rng().Chance(0.6) ? 1 : 0;
        hb.variant = b.rng().Int(0, 1);
        b.PlaceInSky(hb, 50, b.scene().width - 50, 45, horizon * 0.95, i == n - 1 && n > 1);
    }
}

// One random digit picks the plant: tree 3 in 10, flower bed and rock 2 each, bush, mushroom and
// flower 1 each. n is the number of attempts, since a plant that finds no room is dropped.
void AddPlants(SceneBuilder& b, double y0, double y1, int n) {
    const double w = b.scene().width;
    Rng& rng = b.rng();
    for (int i = 0; i < n; ++i) {
        const int pick = rng.Int(0, 9);
        // From four plants up the last two are hidden: for n = 5 these are i = 3 and 4.
        const bool extra = n >= 4 && i >= n - 2;
        if (pick < 3) {
            const double s = rng.Uniform(95, 140);
            Item t = b.Make("tree", 0, 0, s, s * rng.Uniform(1.3, 1.6));
            t.variant = rng.Int(0, 3);
            t.c[0] = b.pal().Leaf(rng);
            t.c[1] = b.pal().wood;
            t.detail = rng.Chance(0.4) ? 1 : 0;
            b.PlaceOnGround(t, 40, w - 40, y0, y1, 0.35, extra);
        } else if (pick < 5) {
            const double s = rng.Uniform(100, 140);
            Item f = b.Make("flowerbed", 0, 0, s, s * 0.6);
            f.variant = rng.Int(0, 2);
            f.c[2] = Darker(b.pal().foliage[0], 0.1);
            f.detail = rng.Chance(0.5) ? 1 : 0;
            b.PlaceOnGround(f, 40, w - 40, y0, y1, 0.3, extra);
        } else if (pick < 7) {
            const double s = rng.Uniform(75, 110);
            Item r = b.Make("rock", 0, 0, s, s * 0.6);
            r.c[0] = Mix(Hex(0x9AA3B5), b.pal().far, 0.3);
            r.variant = rng.Int(0, 1);
            r.detail = rng.Chance(0.4) ? 1 : 0;
            b.PlaceOnGround(r, 40, w - 40, y0, y1, 0.3, extra);
        } else if (pick < 8) {
            const double s = rng.Uniform(80, 110);
            Item bu = b.Make("bush", 0, 0, s, s * 0.7);
            bu.c[0] = b.pal().Leaf(rng);
            bu.variant = rng.Int(0, 1);
            bu.detail = rng.Chance(0.5) ? 1 : 0;
            b.PlaceOnGround(bu, 40, w - 40, y0, y1, 0.3, extra);
        } else if (pick < 9) {
            const double s = rng.Uniform(50, 64);
            Item m = b.Make("mushroom", 0, 0, s, s);
            m.c[0] = rng.Chance(0.6) ? Hex(0xE8503A) : b.Accent();
            m.c[1] = Hex(0xFFF1DC);
            m.variant = rng.Int(0, 2);
            m.detail = 1;
            b.PlaceOnGround(m, 40, w - 40, y0, y1, 0.3, extra);
        } else {
            const double s = rng.Uniform(44, 56);
            Item f = b.Make("flower", 0, 0, s, s * 1.7);
            f.variant = rng.Int(0, 2);
            f.c[1] = Hex(0xFFD54A);
            b.PlaceOnGround(f, 40, w - 40, y0, y1, 0.3, extra);
        }
    }
}

// Alternates between the two sides, starting with a random one, and stands the plants without
// testing for room because they are meant to overlap the scene's edge.
void AddForegroundPlants(SceneBuilder& b, int n) {
    Rng& rng = b.rng();
    const double w = b.scene().width, h = b.scene().height;
    const bool left = rng.Chance(0.5);
    for (int i = 0; i < n; ++i) {
        const bool side = (i % 2 == 0) == left;
        // Sizes are given for a picture 570 high and grow in proportion, doubling at 1140.
        const double s = rng.Uniform(150, 200) * h / 570;
        const bool tree = rng.Chance(0.35);
        Item it = tree ? b.Make("tree", 0, 0, s * 1.4, s * 2.3) : b.Make("bush", 0, 0, s * 1.3, s * 0.9);
        // Nearest and in the shade: darker than the same plant further back, so it frames the
        // picture instead of pulling the eye.
        it.c[0] = Darker(b.pal().Leaf(rng), 0.22);
        it.c[1] = Darker(b.pal().wood, 0.2);
        // Broad round crowns frame a picture anywhere; a pine would look lost on a savanna.
        it.variant = tree ? (rng.Chance(0.5) ? 0 : 3) : rng.Int(0, std::max(0, KindOf(it.kind).variants - 1));
        it.detail = rng.Chance(0.5) ? 1 : 0;
        // A tree stands at the very side, half out of the frame; bushes sit in the corners.
        it.x = tree ? (side ? rng.Uniform(-0.2, 0.05) * s : w + rng.Uniform(-0.05, 0.2) * s)
                    : (side ? rng.Uniform(0, w * 0.1) : rng.Uniform(w * 0.9, w));
        it.y = h + it.h * (tree ? rng.Uniform(0.02, 0.08) : rng.Uniform(0.15, 0.3));
        it.locked = true;  // cut by the frame: never a difference
        // The sort key lies far beyond any foot inside the picture, which puts these plants in
        // front once Finish sorts.
        b.StandOn(it, h * 10);
    }
}

// Places each member on its own, skips those that find no room and returns how many were placed.
// The second attempt widens the reach by half and lowers y1 by a quarter of the gain: spread 200
// becomes 300 and y1 moves down by 25.
int GatherRound(SceneBuilder& b, const std::vector<Item>& members, double cx, double spread, double y0,
                double y1, bool face) {
    int placed = 0;
    for (const Item& m : members) {
        // A member with no room close by stands a little further out.
        bool found = false;
        for (const double reach : {spread, spread * 1.5}) {
            const double x0 = std::max(40.0, cx - reach), x1 = std::min(b.scene().width - 40.0, cx + reach);
            if ((found = b.PlaceOnGround(m, x0, x1, y0, y1 + (reach - spread) * 0.25, 0.1, false, 0.12)))
                break;
        }
        if (!found) continue;
        // Valid because a successful PlaceOnGround has just stood this member last. Its flags can
        // still change here, as neither affects the box kept in used_.
        Item& it = b.LastStandingMutable();
        if (face) it.flip = it.x > cx;
        it.focal = true;
        ++placed;
    }
    return placed;
}

// The blanket is stood at the given spot without a test, so the caller must choose one with room.
// It goes first so that its box is known when the guests look for places.
void Picnic(SceneBuilder& b, double cx, double y, const std::vector<Item>& guests) {
    Rng& rng = b.rng();
    const double s = DepthScale(b.scene(), y);
    const double bw = rng.Uniform(260, 320) * s;
    Item blanket = b.Make("blanket", cx, y, bw, bw * 0.24);
    blanket.c[0] = b.Accent();
    blanket.c[1] = rng.Chance(0.5) ? kWhite : b.AccentBut(blanket.c[0]);
    blanket.variant = 1;
    blanket.detail = rng.Int(0, 1);
    blanket.focal = true;
    b.Stand(blanket);
    // Food and drink stand along the blanket's middle.
    const double top = y - blanket.h * 0.45;
    b.SurfaceZone(kZoneTableTop, cx - bw * 0.42, cx + bw * 0.42, top);
    static const char* kFood[] = {"fruitbowl", "teapot", "cup", "cup"};
    double x = cx - bw * 0.36;
    for (int i = 0; i < 3 && x < cx + bw * 0.3; ++i) {
        // The offset is drawn anew for every piece, so foods can repeat, and cup is listed twice
        // to come up more often.
        const std::string kind = kFood[(i + rng.Int(0, 3)) % 4];
        const double iw = (kind == "cup" ? 40 : 56) * s * 1.2, ih = (kind == "cup" ? 40 : 46) * s * 1.2;
        Item it = b.Make(kind, x + iw / 2, top, iw, ih);
        it.variant = rng.Int(0, KindOf(it.kind).variants - 1);
        // The mask drops the random bit for kinds that do not offer that detail.
        it.detail = static_cast<uint32_t>(rng.Int(0, 1)) & KindOf(it.kind).details;
        it.margin = 8;
        it.focal = true;
        // The food's foot lies higher in the picture than the blanket's. Sorted by its own y it
        // would be painted first and covered, so it takes a key just past the blanket's.
        b.StandOn(it, y + 0.5);
        x += iw + bw * 0.08;
    }
    GatherRound(b, guests, cx, bw * 0.5 + 90 * s, y - 30 * s, y + 50 * s);
}

// Throws for a category it does not know instead of returning an empty scene. The same seed,
// category and size lead to the same choice of mirroring, which uses an Rng of its own and leaves
// the composer's draws alone.
Scene Compose(const std::string& category, uint64_t seed, int width, int height) {
    Scene scene;
    if (category == "animal")
        scene = ComposeAnimal(seed, width, height);
    else if (category == "building")
        scene = ComposeBuilding(seed, width, height);
    else if (category == "cartoon")
        scene = ComposeCartoon(seed, width, height);
    else if (category == "house")
        scene = ComposeHouse(seed, width, height);
    else if (category == "scenery")
        scene = ComposeScenery(seed, width, height);
    else
        throw std::runtime_error("unknown category " + category);
    Conform(scene);
    for (Item& it : scene.items) it.night = scene.palette.night;
    // Half the pictures are the mirror image of their layout, backdrop included: the light then
    // comes from the other side, the same way for every object.
    if (Rng(seed ^ 0x5DEECE66Dull).Chance(0.5)) {
        const double w = scene.width;
        for (Item& it : scene.items) {
            // In a picture 1000 wide an object at 200 moves to 800, and toggling flip turns the
            // drawing itself around.
            it.x = w - it.x;
            it.flip = !it.flip;
        }
        // The edges swap roles so that x0 stays the smaller: 100 to 300 becomes 700 to 900 at
        // width 1000.
        for (ZoneArea& z : scene.zones) z.box = Box{w - z.box.x1, z.box.y0, w - z.box.x0, z.box.y1};
        if (scene.backdrop) {
            // The new function needs this copy of the old one; calling scene.backdrop from inside
            // it would call itself.
            auto drawn = scene.backdrop;
            scene.backdrop = [drawn, w](Painter& p) {
                // Together the shift and the negative scale send x to w - x, matching what was
                // done to the items and zones.
                cairo_translate(p.cr, w, 0);
                cairo_scale(p.cr, -1, 1);
                drawn(p);
            };
        }
    }
    return scene;
}

}  // namespace ts::stagegen
