// Landscapes: mountain lakes, green valleys, coasts with lighthouses, flower fields.
#include "Backdrop.h"
#include "Compose.h"

namespace ts::stagegen {

namespace {

// One small animal of a landscape, not yet placed.
Item Critter(SceneBuilder& b, const std::string& kind) {
    // Four colours match Int(0, 3) below, whose upper bound is inclusive; a shorter table needs a
    // smaller bound.
    const uint32_t furs[] = {0xF5F0E8, 0xD9C2A8, 0xF0823C, 0xFFFFFF};
    const bool small = kind == "songbird" || kind == "snail";
    // A duck is wider than tall; drawn in a rabbit's box its head leaves the box.
    const bool duck = kind == "duck";
    // The position 0, 0 is a placeholder: Picnic, GatherRound or PlaceOnGround receives the item
    // afterwards. A songbird or snail gets a 70 by 64 box, a duck 100 by 82, anything else 95 by
    // 120.
    Item it = b.Make(kind, 0, 0, small ? 70 : duck ? 100 : 95, small ? 64 : duck ? 82 : 120);
    // Songbirds and snails keep the first colour Make gave them and skip this draw, so the kind
    // decides how many random numbers a critter uses up.
    if (kind != "songbird" && kind != "snail") it.c[0] = Hex(furs[b.rng().Int(0, 3)]);
    if (kind == "snail") it.c[1] = Hex(0xF2D6B3);
    if (kind == "duck") it.variant = 1;
    it.flip = b.rng().Chance(0.5);
    // The mask drops detail bits the kind does not have: a draw of 3 with a details mask of 1
    // leaves 1, and with a mask of 0 leaves 0.
    it.detail = static_cast<uint32_t>(b.rng().Int(0, 3)) & KindOf(it.kind).details;
    return it;
}

// The focal group of a landscape: a picnic of small animals between y0 and y1.
void LandscapePicnic(SceneBuilder& b, double y0, double y1) {
    Rng& rng = b.rng();
    std::vector<Item> guests;
    // Rabbit fills two of the five entries, so it comes up more often than the other guests.
    static const std::vector<std::string> kinds = {"rabbit", "fox", "rabbit", "songbird", "duck"};
    for (int i = rng.Int(3, 4); i > 0; --i) guests.push_back(Critter(b, rng.Pick(kinds)));
    b.scene().focus = "a picnic";
    Picnic(b, rng.Uniform(b.scene().width * 0.28, b.scene().width * 0.72), rng.Uniform(y0, y1), guests);
}

// A few small animals so a landscape is not empty of life.
void Critters(SceneBuilder& b, double y0, double y1, int n) {
    static const std::vector<std::string> kinds = {"rabbit", "songbird", "snail", "duck", "fox"};
    for (int i = 0; i < n; ++i) {
        Item it = Critter(b, b.rng().Pick(kinds));
        // The seventh argument is true just for the last animal of a group of two or more. The
        // FillTo callbacks below ask for one animal at a time, so theirs pass false. With n of 0
        // nothing is drawn or placed.
        b.PlaceOnGround(it, 40, b.scene().width - 40, y0, y1, 0.3, i == n - 1 && n > 1, 0.15);
    }
}

// Layout numbers are drawn first, then the backdrop is stored as a closure, zones are declared to
// match the painting, and items are added from the sky down to the meadow. The scene is built up
// inside b; the returned value is a copy of it.
Scene Lake(SceneBuilder& b, int w, int h) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    // Three lakes: under snowy peaks; with a wooded island in the middle; or among low wooded hills
    // with a wooden jetty running out from the near shore.
    const int setting = rng.Int(0, 2);
    static const char* kSettings[] = {"mountain lake", "lake with an island", "lake with a jetty"};
    b.scene().setting = kSettings[setting];
    // With h at 1000 the horizon lies between 400 and 480 and the near shore between 740 and 800,
    // so at least 260 units of lake separate them.
    const double hy = h * rng.Uniform(0.4, 0.48);
    const double shore = h * rng.Uniform(0.74, 0.8);
    const uint32_t s1 = rng.Seed32(), s2 = rng.Seed32(), s3 = rng.Seed32();
    const int peaks = rng.Int(3, 5);
    // The island and jetty numbers are drawn whatever the setting is, so the random stream stays
    // in step across the three lakes up to the backdrop. The island sits 42% of the way from
    // horizon to shore: for hy 440 and shore 760, iy is 574.4.
    const double ix = rng.Uniform(w * 0.3, w * 0.7), iy = hy + (shore - hy) * 0.42,
                 irx = rng.Uniform(110, 140);
    const double jx = rng.Chance(0.5) ? rng.Uniform(w * 0.15, w * 0.3) : rng.Uniform(w * 0.7, w * 0.85);
    const double jy = hy + (shore - hy) * 0.55;
    // The closure is kept in the scene and outlives this call, so it captures by value. It takes
    // seeds rather than rng, which keeps painting from disturbing the composition's random stream.
    // Layers go back to front, and a later one covers what it overlaps.
    b.scene().backdrop = [=](Painter& p) {
        SkyGradient(p, w, 0, hy + 20, pal.skyTop, pal.skyBottom);
        if (pal.night) Stars(p, w, hy, s1, 70);
        if (setting == 2)
            Hills(p, w, hy + 4, 40, hy + 30, Mix(pal.foliage[1], pal.skyBottom, 0.35), s1, true, 5);
        else
            Mountains(p, w, hy + 10, hy * 0.75, hy + 20, Mix(pal.far, pal.skyTop, 0.25),
                      Mix(kWhite, pal.skyBottom, 0.2), s1, setting == 1 ? 2 : peaks);
        Hills(p, w, hy + 4, 14, hy + 30, pal.mid, s2, true, 6);
        // The water reaches 10 units past shore, beneath the near bank painted later, so their
        // edges overlap instead of leaving a gap.
        WaterBand(p, w, hy + 22, shore + 10, pal.water, pal.waterDeep, s3);
        if (setting == 1) {
            // The island: a low green hump with a rocky rim and a clump of dark pines.
            p.ShapeLine(Ellipse(ix, iy, irx + 6, 20), Mix(Hex(0x9AA3B5), pal.far, 0.3), Darker(pal.mid, 0.3),
                        kOutline);
            // The grass is 6 units narrower at each side and its lower edge is 8 higher than the
            // rock's (iy + 12 against iy + 20), so the rock shows as a rim at the sides and front.
            // The top edges coincide at iy - 20.
            p.ShapeLine(Ellipse(ix, iy - 4, irx, 16), pal.mid, Darker(pal.mid, 0.3), kOutline);
            Rng r(s3);
            for (int i = 0; i < 5; ++i) {
                // Trees stand 0.32 of irx apart: for irx 125 that is 40 units, and with up to 8 of
                // jitter on each neighbour the spacing ranges from 24 to 56. The outermost feet
                // still fall inside the grass ellipse.
                const double x = ix + (i - 2) * irx * 0.32 + r.Uniform(-8, 8), th = r.Uniform(30, 44);
                // Five trees share three foliage colours, so the darkening grows with i: trees 0
                // and 3 use the same colour but are darkened by 0.15 and 0.30.
                const Color c = Darker(pal.foliage[i % 3], 0.15 + 0.05 * i);
                p.ShapeLine(Poly({{x - th * 0.28, iy - 2}, {x, iy - 2 - th}, {x + th * 0.28, iy - 2}}), c,
                            Darker(c, 0.3), kOutline);
            }
        }
        // The offset on s2 gives the near bank a different seed from the far hills, which use s2
        // itself.
        Hills(p, w, shore, 10, h, pal.ground, s2 + 7, true, 5);
        GroundBand(p, w, shore + 12, h, pal.ground, s3, true);
        if (setting == 2) {
            // The jetty: planks on posts from the shore out into the water, narrowing away.
            const Color wood = Mix(pal.wood, Hex(0xC9A27E), 0.4);
            // Posts are painted before the deck so that it lies over them. The shore pair runs
            // down to shore + 20, 6 units past the deck's near edge.
            for (const double side : {-1.0, 1.0}) {
                p.Fill(Rect(jx + side * 34 - 3, shore - 6, 6, 26), Darker(wood, 0.3));
                p.Fill(Rect(jx + side * 20 - 2, jy, 4, 16), Darker(wood, 0.3));
            }
            p.ShapeLine(Poly({{jx - 22, jy}, {jx + 22, jy}, {jx + 40, shore + 14}, {jx - 40, shore + 14}}),
                        wood, Darker(wood, 0.35), kOutline);
            for (double y = jy + 8; y < shore + 12; y += 9) {
                // The half width grows from 22 at jy to 40 at shore + 14, the same corners as the
                // deck polygon, so plank lines end on its sides; halfway along it is 31. Change
                // these numbers together with the polygon's.
                const double f = (y - jy) / (shore + 14 - jy), half = 22 + 18 * f;
                // Cairo keeps a current path between calls, so it is cleared first; otherwise
                // leftover segments would be stroked along with this plank.
                cairo_new_path(p.cr);
                cairo_move_to(p.cr, jx - half, y);
                cairo_line_to(p.cr, jx + half, y);
                cairo_set_line_width(p.cr, 1.5);
                SetColor(p.cr, Darker(wood, 0.25));
                cairo_stroke(p.cr);
            }
        }
    };
    // These zones repeat the y values the backdrop paints with: hy + 22 is the top of the water
    // band and shore the near waterline. Moving one without the other would let items be placed by
    // a waterline that is not where the picture shows it.
    b.LandZones(hy + 22, shore + 20);
    b.Zone(kZoneWater, 0, hy + 22, w, shore);
    b.Zone(kZoneShore, 0, shore, w, shore + 20);
    // Boats keep off the island and the jetty.
    if (setting == 1) b.Reserve(Box{ix - irx - 10, iy - 80, ix + irx + 10, iy + 22});
    // The box is the deck's widest extent, 40 to each side, plus 4 units of margin, and it starts
    // 4 above the far end.
    if (setting == 2) b.Reserve(Box{jx - 44, jy - 4, jx + 44, shore + 14});
    AddSky(b, hy, rng.Int(2, 4));
    AddFlyingBirds(b, hy, rng.Int(1, 3));
    if (rng.Chance(0.5)) AddHotAirBalloons(b, hy, 1);
    // Small pines along the far shore.
    for (int i = 0; i < rng.Int(4, 8); ++i) {
        const double s = rng.Uniform(26, 40);
        Item t = b.Make("tree", rng.Uniform(30, w - 30), hy + 14, s, s * 1.6);
        t.variant = 1;
        // Each in its own shade, so the row does not read as copies.
        t.c[0] = Darker(pal.foliage[i % 3], 0.1 + 0.07 * (i / 3));
        t.c[1] = pal.wood;
        t.locked = true;
        b.Put(t);
    }
    if (rng.Chance(0.6)) {
        Item c = b.Make("cottage", rng.Uniform(120, w - 120), hy + 16, 92, 84);
        c.c[0] = pal.wall;
        c.c[1] = pal.accents[rng.Int(0, 7)];
        c.detail = pal.night ? 2 : rng.Int(0, 1);
        b.Put(c);
    }
    // The bound is drawn again before every pass, so it consumes random numbers as the loop runs;
    // drawing it once up front would change everything later for a given seed. Between two and
    // four boats are attempted.
    for (int i = 0; i < rng.Int(2, 4); ++i) {
        const bool sail = rng.Chance(0.65);
        const double s = sail ? rng.Uniform(80, 110) : rng.Uniform(70, 90);
        // A sail of width 100 gives a 100 by 110 box, while a rowboat of width 80 is 80 by 40. The
        // position is left for PlaceOnGround.
        Item boat = b.Make(sail ? "sailboat" : "rowboat", 0, 0, s, sail ? s * 1.1 : s * 0.5);
        boat.c[1] = sail ? Hex(0xFFFDF5) : boat.c[1];
        boat.variant = rng.Int(0, 1);
        boat.detail = rng.Int(0, 3);
        boat.flip = rng.Chance(0.5);
        // The y range stays inside the water zone, which runs from hy + 22 to shore. The last
        // argument becomes true just for a fourth boat.
        b.PlaceOnGround(boat, 40, w - 40, hy + 50, shore - 5, 0.4, i == 3);
    }
    for (int i = 0; i < rng.Int(2, 3); ++i) {
        Item r = b.Make("reeds", 0, 0, 50, 60);
        r.c[0] = Darker(pal.foliage[2], 0.1);
        // The range straddles the waterline, from 4 units above shore to 8 below it, so reeds may
        // stand in the water or on the bank.
        b.PlaceOnGround(r, 20, w - 20, shore - 4, shore + 8, 0.1);
    }
    // The picnic goes in before the plants and critters, while the meadow still has room for a
    // group. Its range needs shore + 60 to stay above h - 50, which at the lowest shore, 0.8 of h,
    // means h must exceed 550.
    LandscapePicnic(b, shore + 60, h - 50);
    AddPlants(b, shore + 20, h - 8, rng.Int(11, 16));
    Critters(b, shore + 30, h - 8, rng.Int(0, 3));
    b.FillTo([&] {
        AddPlants(b, shore + 20, h - 8, 1);
        Critters(b, shore + 30, h - 8, 1);
    });
    return b.scene();
}

Scene Valley(SceneBuilder& b, int w, int h) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    // Three valleys: green slopes; a road winding down from the far hills to the front; or a river
    // running along the valley floor below the windmill.
    const int setting = rng.Int(0, 2);
    static const char* kSettings[] = {"green valley", "valley with a winding road", "river valley"};
    b.scene().setting = kSettings[setting];
    const double hy = h * rng.Uniform(0.42, 0.52);
    const uint32_t s1 = rng.Seed32(), s2 = rng.Seed32(), s3 = rng.Seed32();
    // The valley floor begins 28% of the way from the horizon to the bottom edge: for h 1000 and
    // hy 470, midY is 618.4. Everything on the ground below is measured from it.
    const double midY = hy + (h - hy) * 0.28;
    const double roadX = rng.Uniform(w * 0.3, w * 0.7), roadFoot = rng.Uniform(w * 0.2, w * 0.8);
    // The river is a strip 28 units high. The backdrop and the water zone both use this pair, so
    // the painted river and the placement rules agree.
    const double ry0 = midY + 44, ry1 = midY + 72;
    b.scene().backdrop = [=](Painter& p) {
        SkyGradient(p, w, 0, hy + 40, pal.skyTop, pal.skyBottom);
        if (pal.night) Stars(p, w, hy, s1, 70);
        // Three hill layers run from far to near, and each nearer one starts above the lower edge
        // of the one behind: hy + 15 against hy + 40, then midY against midY + 10. Keep that
        // overlap when changing heights, or the sky can show between the layers.
        Hills(p, w, hy - 10, 60, hy + 40, Mix(pal.far, pal.skyBottom, 0.3), s1, true, 3);
        Hills(p, w, hy + 15, 40, midY + 10, pal.mid, s2, true, 4);
        Hills(p, w, midY, 25, h, pal.ground, s3, true, 3);
        GroundBand(p, w, midY + 22, h, pal.ground, s3, true);
        // At most one of the road and river is painted, and green slopes get neither. Both go over
        // the finished ground. The road runs to h + 20, past the bottom edge, so its end stays out
        // of the picture.
        if (setting == 1)
            Trail(p, roadX, midY + 6, roadFoot, h + 20, 30, 240, Mix(Hex(0xC8C0B0), pal.ground, 0.2), s2);
        if (setting == 2)
            Stream(p, w, ry0, ry1, pal.water, pal.waterDeep, Mix(Hex(0xD9C29A), pal.ground, 0.35), s2);
    };
    b.LandZones(hy + 15, midY + 40);
    if (setting == 2) b.Zone(kZoneWater, 0, ry0, w, ry1);
    AddSky(b, hy, rng.Int(2, 4));
    AddFlyingBirds(b, hy, rng.Int(1, 3));
    AddHotAirBalloons(b, hy, rng.Int(1, 3));
    const double wx = rng.Uniform(150, w - 150);
    Item mill = b.Make("windmill", wx, midY + 8, 150, 200);
    mill.c[0] = pal.wall;
    mill.c[1] = pal.accents[0];
    mill.c[2] = Hex(0xF4EBDD);
    mill.variant = rng.Int(0, 1);
    mill.detail = pal.night ? 1 : 0;
    // The mill has one fixed spot, so it stands before the cottages, which can choose theirs
    // within a range that overlaps its base line.
    b.Stand(mill);
    for (int i = 0; i < rng.Int(1, 2); ++i) {
        Item c = b.Make("cottage", 0, 0, 110, 100);
        c.c[0] = pal.wall;
        c.c[1] = b.Accent();
        // The detail is made of bits: 2 is set at night and 1 by an even chance, so a night
        // cottage has 2 or 3 and a day cottage 0 or 1.
        c.detail = (pal.night ? 2 : 0) | (rng.Chance(0.5) ? 1 : 0);
        b.PlaceOnGround(c, 60, w - 60, midY - 10, midY + 20, 0.1);
    }
    // The fence stands at midY + 50, which in the river valley lies within the water (midY + 44 to
    // midY + 72), so that setting leaves it out and skips its draws.
    if (setting != 2 && rng.Chance(0.6)) {
        Item f = b.Make("fence", rng.Uniform(200, w - 200), midY + 50, rng.Uniform(160, 260), 40);
        f.c[0] = Hex(0xF4EBDD);
        f.locked = true;
        b.Stand(f);
    }
    // The picnic's range starts 18 units below the river's lower edge at midY + 72.
    LandscapePicnic(b, midY + 90, h - 50);
    AddPlants(b, midY + 40, h - 8, rng.Int(12, 17));
    Critters(b, midY + 60, h - 8, rng.Int(1, 4));
    b.FillTo([&] {
        AddPlants(b, midY + 40, h - 8, 1);
        Critters(b, midY + 60, h - 8, 1);
    });
    return b.scene();
}

Scene Coast(SceneBuilder& b, int w, int h) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    // Three coasts: a grassy cliff at one side carrying the lighthouse; a sandy bay between two low
    // headlands, the lighthouse out on the far one; or a rocky shore of dark stones and rock pools.
    const int setting = rng.Int(0, 2);
    static const char* kSettings[] = {"cliff coast", "sandy bay", "rocky shore"};
    b.scene().setting = kSettings[setting];
    const double hy = h * rng.Uniform(0.4, 0.5);
    // The bay's sand begins higher up: for h 1000 at 680 to 740, against 720 to 800 for the cliff
    // and rocky coasts.
    const double beach = h * (setting == 1 ? rng.Uniform(0.68, 0.74) : rng.Uniform(0.72, 0.8));
    const bool left = rng.Chance(0.5);
    const uint32_t s1 = rng.Seed32(), s2 = rng.Seed32();
    // One cliff outline serves both sides. Its x values are offsets from this edge times dir,
    // which points inward: an offset of 230 is x 230 on the left, or w - 230 on the right.
    const double cliffX = left ? 0 : w;
    const Color sand = setting == 2 ? Hex(0xC9BBA0) : Hex(0xF2D49B);
    b.scene().backdrop = [=](Painter& p) {
        SkyGradient(p, w, 0, hy + 4, pal.skyTop, pal.skyBottom);
        if (pal.night) Stars(p, w, hy, s1, 70);
        WaterBand(p, w, hy, beach + 10, Mix(pal.water, pal.skyBottom, 0.2), pal.waterDeep, s2);
        const double dir = left ? 1 : -1;
        if (setting == 1) {
            // The bay: the sand curves up to a low green headland at each side.
            for (const double side : {-1.0, 1.0}) {
                const double x0 = side < 0 ? -30 : w + 30, d = -side;
                // The comparison is true for the lighthouse's side whichever way the coast faces,
                // giving that headland 250 units of reach and the other 160. With left true, side
                // -1 gets 250 and side 1 gets 160.
                const double reach = (side < 0) == left ? 250 : 160;
                p.Shape(Smooth({{x0, hy + 14},
                                {x0 + d * reach, hy + 40},
                                {x0 + d * reach * 1.3, beach},
                                {x0, beach + 20}}),
                        Mix(Hex(0xA08C7A), pal.far, 0.2), kShade | kOutline);
                p.Shape(Smooth({{x0, hy + 8},
                                {x0 + d * reach * 0.9, hy + 32},
                                {x0 + d * reach * 0.95, hy + 46},
                                {x0, hy + 44}}),
                        pal.mid, kOutline);
            }
            // The sand is painted after the headlands and covers their feet. Its edge rises from
            // about beach + 4 in the middle to beach - 40 at the sides, which is why the boats in
            // this setting stop at beach - 45.
            p.ShapeLine(Smooth({{-40, beach - 40},
                                {w * 0.5, beach + 4},
                                {w + 40.0, beach - 40},
                                {w + 40.0, h + 20.0},
                                {-40, h + 20.0}}),
                        sand, Darker(sand, 0.25), kOutline);
            GroundBand(p, w, beach + 10, h, sand, s2, false);
            // The bay has painted its own sand, so it must leave before the straight beach below
            // is painted over it.
            return;
        }
        Hills(p, w, beach, 8, h, sand, s1, true, 5);
        GroundBand(p, w, beach + 10, h, sand, s2, false);
        if (setting == 2) {
            // Dark stones along the tide line and rock pools on the sand.
            Rng r(s1);
            // Steps of 36 to 70 against stone widths of 36 to 68 let neighbours overlap or leave
            // small gaps. The lower step bound also guarantees that the loop ends.
            for (double x = 10; x < w; x += r.Uniform(36, 70))
                p.Shape(Ellipse(x, beach + r.Uniform(2, 12), r.Uniform(18, 34), r.Uniform(10, 16)),
                        Mix(Hex(0x6E6A7A), sand, r.Uniform(0, 0.25)), kShade | kOutline);
            for (int i = 0; i < 3; ++i) {
                const double x = r.Uniform(w * 0.1, w * 0.9), y = r.Uniform(beach + 40, h - 30);
                p.ShapeLine(Ellipse(x, y, r.Uniform(40, 60), 9), Mix(pal.water, sand, 0.2), Darker(sand, 0.3),
                            kOutline);
            }
            return;
        }
        // A grassy cliff at one side carries the lighthouse.
        p.Shape(Smooth({{cliffX - dir * 40, hy + 30},
                        {cliffX + dir * 230, hy + 60},
                        {cliffX + dir * 270, beach + 20},
                        {cliffX - dir * 40, beach + 30}}),
                Mix(Hex(0xA08C7A), pal.far, 0.2), kShade | kOutline);
        // The grass lies over the top of the rock, so it has to follow it. The lighthouse base at
        // hy + 60 falls on this cap.
        p.Shape(Smooth({{cliffX - dir * 40, hy + 24},
                        {cliffX + dir * 200, hy + 48},
                        {cliffX + dir * 235, hy + 66},
                        {cliffX - dir * 40, hy + 60}}),
                pal.mid, kOutline);
    };
    b.LandZones(hy, beach + 20);
    b.Zone(kZoneWater, 0, hy, w, beach);
    // The width of 270 is the furthest inward point of the painted cliff, so the zone follows the
    // rock on whichever side it stands.
    if (setting == 0) b.Zone(kZoneShore, left ? 0 : w - 270, hy + 20, left ? 270 : w, beach + 20);
    if (setting == 1) b.Zone(kZoneShore, left ? 0 : w - 230, hy + 20, left ? 230 : w, hy + 60);
    AddSky(b, hy, rng.Int(2, 4));
    AddFlyingBirds(b, hy, rng.Int(2, 4));
    // On the cliff top, out on the far headland, or on the stones at one end of the shore.
    const double lhY = setting == 0 ? hy + 60 : setting == 1 ? hy + 42 : beach + 16;
    const double lhS = setting == 1 ? 0.6 : 1;
    // The zone is centred on the lighthouse: it spans 40 to 180 around x 110, mirrored on the
    // right, and beach - 4 to beach + 24 contains its base at beach + 16.
    if (setting == 2) b.Zone(kZoneShore, left ? 40 : w - 180, beach - 4, left ? 180 : w - 40, beach + 24);
    Item lh = b.Make("lighthouse", left ? (setting == 1 ? 100 : 110) : w - (setting == 1 ? 100 : 110), lhY,
                     90 * lhS, 230 * lhS);
    lh.c[0] = Hex(0xE8503A);
    lh.c[1] = Hex(0xFFFDF5);
    lh.c[2] = Hex(0x3D5A80);
    lh.variant = rng.Int(0, 1);
    lh.detail = pal.night ? 1 : 0;
    lh.margin = 6;
    b.Stand(lh);
    for (int i = 0; i < rng.Int(2, 4); ++i) {
        const bool sail = rng.Chance(0.7);
        const double s = sail ? rng.Uniform(80, 110) : rng.Uniform(70, 90);
        Item boat = b.Make(sail ? "sailboat" : "rowboat", 0, 0, s, sail ? s * 1.1 : s * 0.5);
        // White sails go to about 60% of sailboats; the rest keep the colour Make gave them.
        // Rowboats stop at the first test and use no draw here.
        boat.c[1] = sail && rng.Chance(0.6) ? Hex(0xFFFDF5) : boat.c[1];
        boat.variant = rng.Int(0, 1);
        boat.detail = rng.Int(0, 3);
        boat.flip = rng.Chance(0.5);
        // Boats stay 300 units from the lighthouse's edge of the picture, 30 beyond the cliff's
        // furthest reach.
        b.PlaceOnGround(boat, left ? 300 : 40, left ? w - 40 : w - 300, hy + 45,
                        beach - (setting == 1 ? 45 : 5), 0.4, i == 3);
    }
    LandscapePicnic(b, beach + 50, h - 40);
    for (int i = 0; i < rng.Int(5, 8); ++i) {
        // The values stand for rock, tent, bush and shell. The pick can change before the item is
        // made, and the colour tests below rely on the changed value: a third tent becomes a shell
        // and gets a shell colour.
        int pick = rng.Int(0, 3);
        // Two tents make a camp; more make a campsite that crowds the beach.
        if (pick == 1 && b.CountOf(KindId("tent")) >= 2) pick = 3;
        Item it = pick == 0   ? b.Make("rock", 0, 0, rng.Uniform(60, 90), 46)
                  : pick == 1 ? b.Make("tent", 0, 0, 90, 76)
                  : pick == 2 ? b.Make("bush", 0, 0, 70, 50)
                              : b.Make("shell", 0, 0, 50, 44);
        if (pick == 3) it.c[0] = Hex(rng.Chance(0.5) ? 0xFFC1A8 : 0xF7D9C4);
        if (pick == 0) it.c[0] = Hex(0xA9A4B5);
        if (pick == 2) it.c[0] = b.pal().Leaf(rng);
        it.detail = rng.Int(0, 1);
        // The last argument is true for the seventh and eighth items, which the loop does not
        // always reach.
        b.PlaceOnGround(it, 40, w - 40, beach + 25, h - 10, 0.3, i >= 6);
    }
    AddPlants(b, beach + 25, h - 8, rng.Int(5, 8));
    // Unlike the other landscapes' fillers, this one also adds a bird, so some of the filling goes
    // to the sky.
    b.FillTo([&] {
        AddPlants(b, beach + 25, h - 8, 1);
        Critters(b, beach + 25, h - 8, 1);
        AddFlyingBirds(b, hy, 1);
    });
    return b.scene();
}

Scene Fields(SceneBuilder& b, int w, int h) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    // Three flower fields: rolling bands of flowers across the slopes; straight rows running away
    // from the viewer to a point on the horizon; or a patchwork of square fields between hedges.
    const int setting = rng.Int(0, 2);
    static const char* kSettings[] = {"rolling flower fields", "flower rows to the horizon",
                                      "patchwork fields"};
    b.scene().setting = kSettings[setting];
    const double hy = h * rng.Uniform(0.38, 0.46);
    const uint32_t s1 = rng.Seed32(), s2 = rng.Seed32();
    // The three colours are drawn independently and may repeat, so two flower rows can match. The
    // palette must hold at least eight accents.
    const Color rows[3] = {pal.accents[rng.Int(0, 7)], pal.accents[rng.Int(0, 7)],
                           pal.accents[rng.Int(0, 7)]};
    const double vx = rng.Uniform(w * 0.3, w * 0.7);
    b.scene().backdrop = [=](Painter& p) {
        SkyGradient(p, w, 0, hy + 30, pal.skyTop, pal.skyBottom);
        if (pal.night) Stars(p, w, hy, s1, 70);
        Hills(p, w, hy, setting == 1 ? 20 : 50, hy + 40, Mix(pal.far, pal.skyBottom, 0.25), s1, true, 3);
        GroundBand(p, w, hy + 20, h, pal.ground, s2, false);
        if (setting == 2) {
            // Three rows of fields, nearer rows deeper and their fields wider, hedges between them.
            Rng r(s2);
            // The rows deepen towards the viewer: for h 1000 and hy 420 the edges are 444, 536.8,
            // 687.6 and 1010, giving depths of about 93, 151 and 322. The last edge lies below the
            // picture.
            const double ys[4] = {hy + 24, hy + 24 + (h - hy) * 0.16, hy + 24 + (h - hy) * 0.42, h + 10.0};
            for (int row = 0; row < 3; ++row) {
                const int n = 5 - row;
                const double shift = r.Uniform(-0.4, 0.4);
                // One extra field at each end covers the strip the shift opens. A shift of 0.4
                // moves field 0 right by 0.4 of a field, and field -1 fills that space.
                for (int i = -1; i <= n; ++i) {
                    const double x0 = w * (i + shift) / n, x1 = w * (i + 1 + shift) / n;
                    // Fields lean away from the centre, more so in nearer rows: with w 1000, a
                    // left edge at x 0 moves out by 75 in row 0 and by 225 in row 2.
                    const double lean = (x0 - w * 0.5) * 0.15 * (row + 1);
                    // Flowers and plain ground alternate like a chessboard. In row 1, field 0 is
                    // ground, while field 1 has an even sum and takes rows[(1 + 3 + 1) % 3], which
                    // is rows[2].
                    const Color c =
                        (i + row) % 2 == 0 ? Mix(rows[(i + 3 + row) % 3], pal.ground, 0.3) : pal.ground;
                    p.ShapeLine(Poly({{x0, ys[row]},
                                      {x1, ys[row]},
                                      {x1 + lean, ys[row + 1]},
                                      {x0 + lean, ys[row + 1]}}),
                                c, Darker(pal.foliage[1], 0.2), kOutline);
                }
                const Color hedge = Darker(pal.foliage[1], 0.1);
                // Hedges are 6, 8 and 10 units high and reach 2 units below the row's edge, where
                // the next row is painted over them. The third starts at h + 2, outside the
                // picture.
                p.ShapeLine(Rect(-10, ys[row + 1] - 4 - 2 * row, w + 20, 6 + 2 * row), hedge,
                            Darker(hedge, 0.3), kOutline);
            }
            return;
        }
        if (setting == 1) {
            // Rows fanning out from the vanishing point, flower rows and green rows by turns.
            const double top = hy + 24;
            const int n = 14;
            for (int i = 0; i < n; ++i) {
                // The bottom edge is split into 14 bands of 0.2 w, running from -0.9 w to 1.9 w so
                // the fan extends past both sides wherever vx falls. At the top the distances from
                // vx shrink to 4%: for w 1000 a band narrows from 200 units to 8.
                const double a = -w * 0.9 + (w * 2.8) * i / n, b2 = -w * 0.9 + (w * 2.8) * (i + 1) / n;
                const Color c =
                    i % 2 == 0 ? Mix(rows[(i / 2) % 3], pal.ground, 0.3) : Darker(pal.ground, 0.06);
                p.ShapeLine(Poly({{vx + (a - vx) * 0.04, top},
                                  {vx + (b2 - vx) * 0.04, top},
                                  {b2, h + 10.0},
                                  {a, h + 10.0}}),
                            c, Darker(c, 0.2), kOutline);
            }
            return;
        }
        // Rolling bands of flowers, each dotted with blossoms, nearer bands wider.
        Rng dots(s1);
        for (int i = 0; i < 4; ++i) {
            const double y0 = hy + 30 + (h - hy) * (0.08 + 0.22 * i);
            const Color band = Mix(rows[i % 3], pal.ground, 0.35);
            // Flowers are painted down to the bottom, then the ground layer cuts them to a band.
            // With h - hy at 580 the bands are nominally 58, 62, 66 and 70 deep, so nearer ones
            // are wider.
            Hills(p, w, y0, 14 + 6 * i, h, band, s2 + static_cast<uint32_t>(i), true, 3);
            Hills(p, w, y0 + (h - hy) * 0.1 + 4 * i, 10 + 4 * i, h, pal.ground,
                  s2 + 11 + static_cast<uint32_t>(i), true, 3);
            for (int k = 0; k < 40; ++k) {
                // Blossoms are painted after the ground layer, so their depth must stay within the
                // band: for h - hy at 580 the lowest offset in band 0 is 46.4, above the ground
                // line at 58.
                const double x = dots.Uniform(0, w), y = y0 + dots.Uniform(4, (h - hy) * 0.08 + 2 * i);
                p.Fill(Circle(x, y, 2.2 + i * 0.8), Lighter(rows[i % 3], 0.25));
            }
        }
    };
    b.LandZones(hy + 20, hy + 90);
    AddSky(b, hy, rng.Int(2, 4));
    AddFlyingBirds(b, hy, rng.Int(1, 2));
    AddHotAirBalloons(b, hy, rng.Int(1, 3));
    Item mill = b.Make("windmill", rng.Uniform(120, w - 120), hy + 40, 130, 180);
    mill.c[0] = pal.wall;
    mill.c[1] = pal.accents[rng.Int(0, 7)];
    mill.c[2] = Hex(0xF4EBDD);
    mill.variant = rng.Int(0, 1);
    mill.detail = pal.night ? 1 : 0;
    b.Stand(mill);
    for (int i = 0; i < rng.Int(2, 4); ++i) {
        const double s = rng.Uniform(40, 60);
        Item t = b.Make("tree", 0, 0, s, s * 1.5);
        t.variant = rng.Int(0, 3);
        t.c[0] = pal.Leaf(rng);
        t.c[1] = pal.wood;
        b.PlaceOnGround(t, 30, w - 30, hy + 20, hy + 50, 0.1);
    }
    // The focal group: the harvest's last haystack, with the field's animals come to look.
    {
        const double fx = rng.Uniform(w * 0.3, w * 0.7), fy = rng.Uniform(hy + 170, h - 60);
        Item hs = b.Make("haystack", 0, 0, 130, 96);
        hs.c[0] = Hex(0xF2C94C);
        hs.detail = rng.Int(0, 1);
        // The mark is taken before the haystack is placed, so FocalSince can pick out what was
        // added after it. A later mark would miss the haystack.
        const size_t mark = b.StandingCount();
        if (b.PlaceOnGround(hs, fx - 20, fx + 20, fy - 4, fy + 4, 0.3)) b.FocalSince(mark);
        std::vector<Item> crowd;
        for (const char* k : {"rabbit", "fox", "songbird"}) crowd.push_back(Critter(b, k));
        b.scene().focus = "animals at the haystack";
        // With fy between hy + 170 and h - 60, the animals' range stays within hy + 140 and h -
        // 10.
        GatherRound(b, crowd, fx, 200, fy - 30, fy + 50);
    }
    AddPlants(b, hy + 90, h - 8, rng.Int(12, 17));
    Critters(b, hy + 110, h - 8, rng.Int(1, 3));
    b.FillTo([&] {
        AddPlants(b, hy + 90, h - 8, 1);
        Critters(b, hy + 110, h - 8, 1);
    });
    return b.scene();
}

}  // namespace

Scene ComposeScenery(uint64_t seed, int w, int h) {
    // One generator serves the palette, the theme and the composers in turn, so a seed fixes the
    // scene. Adding, removing or moving a draw changes everything drawn after it.
    Rng rng(seed);
    Scene scene;
    scene.width = w;
    scene.height = h;
    scene.palette = PickPalette(rng, {"spring meadow", "summer", "autumn", "sunset", "night", "seaside",
                                      "winter", "dawn", "misty morning", "tropical"});
    // The palette is set before the builder is used, because the composers copy it through b.pal()
    // at their start.
    SceneBuilder b(scene, rng);
    const int theme = rng.Int(0, 3);
    static const char* kNames[] = {"lake", "valley", "coast", "fields"};
    scene.theme = std::string("scenery/") + kNames[theme];
    // The scenes these calls return are dropped. The result comes from b working on the local
    // scene, so b must refer to that object and not to a copy.
    if (theme == 0)
        Lake(b, w, h);
    else if (theme == 1)
        Valley(b, w, h);
    else if (theme == 2)
        Coast(b, w, h);
    else
        Fields(b, w, h);
    // The coast goes without foreground plants and also skips the draw for their number.
    if (theme != 2) AddForegroundPlants(b, rng.Int(1, 2));
    // Finish comes last, after the foreground plants, so that it sees the complete set of items
    // before the scene is returned.
    b.Finish();
    return scene;
}

}  // namespace ts::stagegen
