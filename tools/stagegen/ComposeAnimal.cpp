// Animals in their habitats: meadow, forest, pond, farm, under the sea, savanna.
#include <cmath>

#include "Backdrop.h"
#include "Compose.h"

namespace ts::stagegen {

namespace {

// A table row with an animal's base size, its body colours and the range of its detail value.
// maxDetail is both the top of the random draw and a bit mask, so keep it one less than a power of
// two: with 7, a draw of 0 to 7 passes unchanged, while with 4 only 0 or 4 could come out.
struct Species {
    const char* kind;
    double w, h;
    std::vector<uint32_t> furs;  // natural colours; empty = palette accents
    uint32_t maxDetail;
};

// Searches the rows from the top, comparing text rather than pointers. An unknown kind falls back
// to the first row without any report, so a misspelt name gets the cat's size and colours, and
// moving the cat row changes that fallback. The table is static, so the returned reference stays
// valid after the call.
const Species& Find(const std::string& kind) {
    static const std::vector<Species> all = {
        {"cat", 86, 110, {0xF2A65A, 0x9AA5B8, 0xF5E1C0, 0x6E6688, 0xF8F4EE}, 7},
        {"dog", 90, 112, {0xC98B5B, 0xE8C79A, 0x8C6A5A, 0xF5F0E8}, 7},
        {"fox", 88, 108, {0xF0823C, 0xE66F2E}, 3},
        {"bear", 100, 118, {0xA8754F, 0x8C6A5A, 0xC9A27E}, 3},
        {"rabbit", 78, 120, {0xF5F0E8, 0xD9C2A8, 0xB8A8C8, 0xE6D2C0}, 3},
        {"songbird", 60, 56, {}, 1},
        {"chick", 50, 52, {0xFFD54A, 0xFFE07A}, 1},
        {"owl", 70, 90, {0xB08560, 0x9A7BB0, 0xA38A74}, 1},
        {"duck", 92, 76, {0xFFFFFF, 0xF5E6B8, 0xC9A27E}, 1},
        {"fish", 84, 56, {}, 1},
        {"turtle", 110, 66, {0x6DAA5A, 0x8C6A4A, 0x4FA39A}, 1},
        {"frog", 80, 70, {0x7DC55A, 0x5DB85A, 0x9CD36B}, 3},
        {"bee", 50, 40, {0xFFC83D}, 0},
        {"snail", 80, 60, {}, 1},
        {"elephant", 170, 132, {0x9BA8C0, 0xA7A2B8, 0x8FA3B8}, 1},
        {"giraffe", 120, 240, {0xF2C060, 0xF0B44C}, 1},
        {"crab", 84, 64, {0xF0604A, 0xFF7A59}, 1},
        {"starfish", 60, 60, {}, 1},
        {"shell", 56, 50, {0xFFC1A8, 0xF7D9C4, 0xF4A3B5}, 0},
    };
    for (const auto& s : all)
        if (kind == s.kind) return s;
    return all[0];
}

// Builds an animal without placing it: the zero position is a placeholder that the placing call
// replaces. Its size is the table size times `scale` times a draw of 1.2 to 1.4, so a cat at scale
// 1 with a draw of 1.3 measures 111.8 by 143.
Item Animal(SceneBuilder& b, const std::string& kind, double scale = 1) {
    const Species& s = Find(kind);
    Rng& rng = b.rng();
    const double f = scale * rng.Uniform(1.2, 1.4);
    Item it = b.Make(kind, 0, 0, s.w * f, s.h * f);
    // A species without listed colours keeps the accent that Make gave it. No colour is drawn in
    // that case, so filling or emptying a furs list also shifts the random draws that follow for
    // the same seed.
    if (!s.furs.empty())
        it.c[0] = Hex(s.furs[static_cast<size_t>(rng.Int(0, static_cast<int>(s.furs.size()) - 1))]);
    it.c[3] = Hex(0x9CCB78);
    if (kind == "giraffe") it.c[1] = Hex(0xB8733A);
    if (kind == "snail") it.c[1] = Hex(0xF2D6B3);
    it.detail = static_cast<uint32_t>(rng.Int(0, static_cast<int>(s.maxDetail))) & s.maxDetail;
    // A kind with 3 variants draws 0 to 2. The max keeps the upper bound at 0 for a kind whose
    // count is 0, where the subtraction would give -1.
    it.variant = rng.Int(0, std::max(0, KindOf(it.kind).variants - 1));
    it.flip = rng.Chance(0.5);
    return it;
}

// Makes n + extras attempts, each with its own pick from `kinds`, so a kind may repeat. Attempts
// from index n on are passed as hidden. The result of PlaceOnGround is ignored, so on crowded
// ground fewer animals appear than were asked for; both counts are upper limits.
void PlaceAnimals(SceneBuilder& b, const std::vector<std::string>& kinds, int n, double y0, double y1,
                  int extras, double scale = 1) {
    const double w = b.scene().width;
    for (int i = 0; i < n + extras; ++i) {
        Item it = Animal(b, b.rng().Pick(kinds), scale);
        b.PlaceOnGround(it, 40, w - 40, y0, y1, 0.3, i >= n, 0.15);
    }
}

// Scatters bees and butterflies between the heights y0 and y1 with a margin of 50 at the sides.
// The last of several is passed as hidden: with n = 4 that is index 3, while a lone flyer stays
// visible.
void Flyers(SceneBuilder& b, double y0, double y1, int n) {
    const double w = b.scene().width;
    for (int i = 0; i < n; ++i) {
        const bool bee = b.rng().Chance(0.45);
        Item it = bee ? Animal(b, "bee") : b.Make("butterfly", 0, 0, 58, 46);
        if (!bee) it.detail = b.rng().Int(0, 1);
        b.PlaceInSky(it, 50, w - 50, y0, y1, n > 1 && i == n - 1);
    }
}

// Candidates for the guests at the meadow's picnic. Guests are picked one at a time from the full
// list, so two of the same kind can sit together.
const std::vector<std::string> kFriends = {"rabbit", "fox", "bear", "dog", "cat"};

// Works from back to front: backdrop, zones, sky, trees and fences, then the picnic, loose animals
// and plants. Ground placement refuses crowded spots, so whatever is placed earlier gets the
// better choice of room; the picnic therefore has to come before the loose animals.
void Meadow(SceneBuilder& b, int w, int h) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    // Three meadows: rolling hills; a big hill at one side with a stream crossing below it; or flat
    // grass under a low horizon with a long fence line across it.
    const int setting = rng.Int(0, 2);
    static const char* kSettings[] = {"rolling meadow", "meadow with a stream", "meadow with a fence line"};
    b.scene().setting = kSettings[setting];
    const double hy = h * (setting == 2 ? rng.Uniform(0.32, 0.36) : rng.Uniform(0.36, 0.44));
    const uint32_t s1 = rng.Seed32(), s2 = rng.Seed32();
    // These edges of the stream are shared by the backdrop, the water zone and the limit for the
    // trees, so the three stay in step. With hy = 240 the stream runs from 298 to 324.
    const double sy0 = hy + 58, sy1 = hy + 84;
    const double hillX = rng.Chance(0.5) ? w * rng.Uniform(0.12, 0.25) : w * rng.Uniform(0.75, 0.88);
    // The painter is stored in the scene and outlives this call, so it captures copies; a
    // reference to a local here would dangle. The seeds are drawn beforehand and copied too, which
    // keeps the backdrop's shapes the same however often it is painted and leaves the scene's own
    // random sequence untouched.
    b.scene().backdrop = [=](Painter& p) {
        SkyGradient(p, w, 0, hy + 40, pal.skyTop, pal.skyBottom);
        if (pal.night) Stars(p, w, hy, s1, 60);
        if (setting == 1)
            p.ShapeLine(Ellipse(hillX, hy + 30, w * 0.32, 120), Mix(pal.ground, pal.far, 0.35),
                        Darker(pal.ground, 0.3), kOutline);
        Hills(p, w, hy, setting == 2 ? 14 : 45, hy + 40, Mix(pal.far, pal.skyBottom, 0.2), s1, true,
              setting == 2 ? 6 : 3);
        if (setting != 2) Hills(p, w, hy + 30, 25, h, pal.ground, s2, true, 4);
        GroundBand(p, w, setting == 2 ? hy + 20 : hy + 50, h, pal.ground, s2, true);
        if (setting == 1)
            Stream(p, w, sy0, sy1, pal.water, pal.waterDeep, Mix(Hex(0xD9C29A), pal.ground, 0.35), s1);
    };
    b.LandZones(hy + 30, hy + 100);
    // Must follow LandZones, because later zones lie over earlier ones. The stream, hy + 58 to hy
    // + 84, falls inside the far ground, which spans hy + 30 to hy + 100, and would be covered by
    // it in the other order.
    if (setting == 1) b.Zone(kZoneWater, 0, sy0, w, sy1);
    AddSky(b, hy, rng.Int(2, 3));
    for (int i = 0; i < rng.Int(2, 4); ++i) {
        const double s = rng.Uniform(80, 110);
        Item t = b.Make("tree", 0, 0, s, s * 1.45);
        t.variant = rng.Int(0, 3);
        t.c[0] = pal.Leaf(rng);
        t.c[1] = pal.wood;
        t.c[2] = Hex(0xE8503A);
        t.detail = rng.Int(0, 1);
        // With a stream the trees get the narrow strip from hy + 40 to hy + 54, ending 4 above the
        // water's upper edge, so that no trunk stands in it. Otherwise they may come forward to hy
        // + 80.
        b.PlaceOnGround(t, 30, w - 30, hy + 40, setting == 1 ? sy0 - 4 : hy + 80, 0.2);
    }
    if (setting == 2) {
        // The fence line: two long runs with a gate's gap between them.
        const double gap = rng.Uniform(w * 0.35, w * 0.65);
        for (int i = 0; i < 2; ++i) {
            // Leaves an opening 80 wide around `gap`. With w = 800 and gap = 400 the runs go from
            // 20 to 360 and from 440 to 780; Make takes the centre and the width, here 190 and 610
            // with a width of 340 each.
            const double x0 = i == 0 ? 20 : gap + 40, x1 = i == 0 ? gap - 40 : w - 20;
            Item f = b.Make("fence", (x0 + x1) / 2, hy + 70 + 6 * i, x1 - x0, 40);
            f.c[0] = Hex(0xF4EBDD);
            f.locked = true;
            b.Stand(f);
        }
    } else if (setting == 0 && rng.Chance(0.5)) {
        Item f = b.Make("fence", rng.Uniform(200, w - 200), hy + 85, rng.Uniform(180, 300), 42);
        f.c[0] = Hex(0xF4EBDD);
        f.locked = true;
        b.Stand(f);
    }
    // The focal group: friends at a picnic.
    {
        std::vector<Item> guests;
        for (int i = rng.Int(3, 4); i > 0; --i) guests.push_back(Animal(b, rng.Pick(kFriends)));
        b.scene().focus = "a picnic";
        // The range for the picnic's depth needs a tall enough picture. As hy can reach 0.44 h, hy
        // + 170 stays above h - 90 on the page only when h is greater than about 465.
        Picnic(b, rng.Uniform(w * 0.3, w * 0.7), rng.Uniform(hy + 170, h - 90), guests);
    }
    PlaceAnimals(b, {"cat", "dog", "rabbit", "fox", "bear", "songbird", "snail", "chick"}, rng.Int(7, 10),
                 hy + 110, h - 10, 2);
    Flyers(b, hy * 0.5, hy + 120, rng.Int(3, 6));
    AddPlants(b, hy + 90, h - 8, rng.Int(13, 18));
    // Each round offers one smaller animal and one plant. The callback captures by reference,
    // which is fine because FillTo runs it before returning; it must not be stored for later use.
    b.FillTo([&] {
        PlaceAnimals(b, {"rabbit", "songbird", "snail", "chick", "cat"}, 1, hy + 110, h - 10, 0, 0.8);
        AddPlants(b, hy + 60, h - 8, 1);
    });
}

// The horizon sits lower than in the meadow so that the tree wall has height to fill. The wall
// goes straight into the scene, while the log, the friends and the loose animals are queued and
// come out in depth order at Finish.
void Forest(SceneBuilder& b, int w, int h) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    // Three woods: a clearing ringed by trees; a dirt path winding in from the front through a gap in
    // the trees; or a brook crossing the wood in front of the tree wall.
    const int setting = rng.Int(0, 2);
    static const char* kSettings[] = {"forest clearing", "forest path", "forest brook"};
    b.scene().setting = kSettings[setting];
    const double hy = h * rng.Uniform(0.5, 0.56);
    const uint32_t s1 = rng.Seed32(), s2 = rng.Seed32();
    const double pathX = rng.Uniform(w * 0.3, w * 0.7), pathFoot = rng.Uniform(w * 0.25, w * 0.75);
    // Upper and lower edge of the brook, read by the backdrop, the water zone and the limit for
    // the looser trees, which stop 4 short of it.
    const double by0 = hy + 50, by1 = hy + 74;
    const Color floor = Mix(pal.ground, pal.foliage[1], 0.25);
    b.scene().backdrop = [=](Painter& p) {
        SkyGradient(p, w, 0, hy + 40, Mix(pal.skyTop, pal.foliage[1], 0.25), pal.skyBottom);
        Hills(p, w, hy - 10, 40, hy + 40, Mix(pal.foliage[1], pal.skyBottom, 0.45), s1, true, 5);
        GroundBand(p, w, hy + 20, h, floor, s2, true);
        if (setting == 1)
            Trail(p, pathX, hy + 22, pathFoot, h + 20, 40, 300, Mix(Hex(0xC9A27E), floor, 0.3), s1);
        if (setting == 2)
            Stream(p, w, by0, by1, Mix(pal.water, pal.foliage[2], 0.3),
                   Mix(pal.waterDeep, pal.foliage[1], 0.3), Mix(Hex(0x9A8A6A), floor, 0.4), s1);
    };
    b.LandZones(hy + 20, hy + 80);
    if (setting == 2) b.Zone(kZoneWater, 0, by0, w, by1);
    AddSky(b, hy * 0.7, rng.Int(2, 3));
    // A wall of trees at the back, then a looser row in front of it; the path leaves a gap.
    for (int i = 0; i < 9; ++i) {
        const double s = rng.Uniform(80, 120);
        // Nine evenly spaced places from 40 to w - 40, each shifted by up to 20. With w = 800 they
        // are 90 apart.
        const double tx = 40 + (w - 80) * i / 8.0 + rng.Uniform(-20, 20);
        // Drops trees whose centre is within 60 of the path's far end. With w = 800 and pathX =
        // 400, the middle tree lands between 380 and 420 and is left out, while its neighbours
        // come no closer than 70 and stay.
        if (setting == 1 && std::abs(tx - pathX) < 60) continue;
        Item t = b.Make("tree", tx, hy + 26, s, s * rng.Uniform(1.7, 2.1));
        t.variant = rng.Chance(0.5) ? 1 : rng.Int(0, 3);
        t.c[0] = Darker(pal.Leaf(rng), 0.12);
        t.c[1] = Darker(pal.wood, 0.1);
        t.locked = true;
        // Put appends at once, so the wall is already in the scene before Finish adds the queued
        // objects and stays behind them.
        b.Put(t);
    }
    for (int i = 0; i < rng.Int(2, 3); ++i) {
        const double s = rng.Uniform(100, 130);
        Item t = b.Make("tree", 0, 0, s, s * 1.6);
        t.variant = rng.Int(0, 3);
        t.c[0] = pal.Leaf(rng);
        t.c[1] = pal.wood;
        t.c[2] = Hex(0xE8503A);
        t.detail = rng.Int(0, 1);
        b.PlaceOnGround(t, 30, w - 30, hy + 40, setting == 2 ? by0 - 4 : hy + 80, 0.2);
    }
    // The focal group: forest friends round a fallen log.
    {
        const double lx = rng.Uniform(w * 0.3, w * 0.7), ly = rng.Uniform(hy + 150, h - 70);
        Item l = b.Make("log", 0, 0, 150, 54);
        l.c[0] = pal.wood;
        l.detail = rng.Int(0, 1);
        // The count is taken before the log is queued, so that FocalSince marks just what was
        // added after it. If the log finds no room, nothing is marked and the friends still gather
        // round the same spot.
        const size_t mark = b.StandingCount();
        if (b.PlaceOnGround(l, lx - 20, lx + 20, ly - 4, ly + 4, 0.3)) b.FocalSince(mark);
        std::vector<Item> friends;
        // The fox and the rabbit are certain, because the list is still shorter than two when
        // their turn comes; the bear and the owl each join with a chance of 0.8. The order of the
        // names therefore decides who is guaranteed.
        for (const char* k : {"fox", "rabbit", "bear", "owl"})
            if (rng.Chance(0.8) || friends.size() < 2) friends.push_back(Animal(b, k));
        b.scene().focus = "friends round a log";
        GatherRound(b, friends, lx, 210, ly - 40, ly + 50);
    }
    if (rng.Chance(0.5)) {
        Item l = b.Make("log", 0, 0, 120, 44);
        l.c[0] = pal.wood;
        l.detail = rng.Int(0, 1);
        b.PlaceOnGround(l, 40, w - 40, hy + 80, h - 10, 0.3);
    }
    PlaceAnimals(b, {"fox", "bear", "rabbit", "owl", "snail", "songbird", "owl"}, rng.Int(8, 11), hy + 90,
                 h - 10, 2);
    for (int i = 0; i < rng.Int(3, 5); ++i) {
        const double s = rng.Uniform(44, 60);
        Item m = b.Make("mushroom", 0, 0, s, s);
        m.c[0] = rng.Chance(0.6) ? Hex(0xE8503A) : b.Accent();
        m.c[1] = Hex(0xFFF1DC);
        m.variant = rng.Int(0, 2);
        m.detail = 1;
        b.PlaceOnGround(m, 40, w - 40, hy + 60, h - 8, 0.3, i == 4);
    }
    Flyers(b, hy * 0.4, hy + 60, rng.Int(1, 4));
    AddPlants(b, hy + 80, h - 8, rng.Int(6, 10));
    b.FillTo([&] {
        PlaceAnimals(b, {"owl", "snail", "songbird", "rabbit"}, 1, hy + 90, h - 10, 0, 0.8);
        AddPlants(b, hy + 60, h - 8, 1);
    });
}

// The pond's ellipse is worked out once and then steers the backdrop, the shore and water zones,
// the duck family, the lily pads, the reeds and where the land in front begins. Changing py0, py1,
// pcx or prx moves these together.
void Pond(SceneBuilder& b, int w, int h) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    // Three kinds of pond: out in a meadow with a sandy rim, in a wood (a tree line behind, mossy
    // stones round still green water) or a mountain tarn off to one side under the peaks.
    const int setting = rng.Int(0, 2);
    static const char* kSettings[] = {"meadow pond", "woodland pond", "mountain tarn"};
    b.scene().setting = kSettings[setting];
    const double hy = h * (setting == 2 ? rng.Uniform(0.36, 0.42) : rng.Uniform(0.32, 0.38));
    // Back and front edge of the water. With h = 600 and hy = 210, a meadow pond runs from 210 +
    // 390 * 0.25 = 307.5 down to 516.
    const double py0 = hy + (h - hy) * (setting == 2 ? 0.2 : 0.25), py1 = h * (setting == 1 ? 0.82 : 0.86);
    const double side = rng.Chance(0.5) ? -1 : 1;
    // Centre and half-width are limited together so that the water stays within the frame: the
    // tarn reaches at most 0.66 + 0.34 = 1.0 of the width, the other ponds 0.58 + 0.42 = 1.0.
    // Widen one range only by narrowing the other.
    const double pcx = setting == 2 ? w * (0.5 + side * rng.Uniform(0.1, 0.16)) : w * rng.Uniform(0.42, 0.58);
    const double prx = w * (setting == 2 ? rng.Uniform(0.3, 0.34) : rng.Uniform(0.36, 0.42));
    const uint32_t s1 = rng.Seed32(), s2 = rng.Seed32();
    const Color water = setting == 1 ? Mix(pal.water, pal.foliage[2], 0.4) : pal.water;
    const Color deep = setting == 1   ? Mix(pal.waterDeep, pal.foliage[1], 0.45)
                       : setting == 2 ? Mix(pal.waterDeep, Hex(0x1A3F7A), 0.35)
                                      : pal.waterDeep;
    const Color stone = Mix(Hex(0x9AA3B5), pal.far, 0.3);
    b.scene().backdrop = [=](Painter& p) {
        SkyGradient(p, w, 0, hy + 40, pal.skyTop, pal.skyBottom);
        if (pal.night) Stars(p, w, hy, s1, 60);
        if (setting == 2)
            Mountains(p, w, hy + 10, hy * 0.7, hy + 30, Mix(pal.far, pal.skyTop, 0.25),
                      Mix(kWhite, pal.skyBottom, 0.2), s1, 4);
        Hills(p, w, hy, setting == 1 ? 55 : 35, hy + 40,
              setting == 1 ? Darker(Mix(pal.foliage[1], pal.skyBottom, 0.3), 0.1)
                           : Mix(pal.far, pal.skyBottom, 0.2),
              s1, true, setting == 1 ? 9 : 3);
        GroundBand(p, w, hy + 20, h, setting == 1 ? Mix(pal.ground, pal.foliage[1], 0.3) : pal.ground, s2,
                   true);
        const double cy = (py0 + py1) / 2, ry = (py1 - py0) / 2;
        // Drawn before the water and slightly larger, so just a rim of sand shows. The margins of
        // 8 and 6 match those of the shore zone below.
        if (setting == 0)
            p.ShapeLine(Ellipse(pcx, cy, prx + 8, ry + 6), Hex(0xD9C29A), Darker(pal.ground, 0.3), kOutline);
        // WaterBand is given the full width, so the clip cuts it to the pond's ellipse. Clearing
        // the path first keeps leftovers out of the clip, and the restore lifts it again; without
        // that the stones on the rim would be cut off too.
        cairo_save(p.cr);
        cairo_new_path(p.cr);
        Ellipse(pcx, cy, prx, ry)(p.cr);
        cairo_clip(p.cr);
        WaterBand(p, w, py0, py1, water, deep, s2);
        cairo_restore(p.cr);
        if (setting != 0) {
            // A rim of stones round the water, larger towards the viewer.
            Rng r(s2);
            // Steps of 0.12 to 0.2 radians put 32 to 53 stones round the full circle. The local
            // generator starts from s2, so a repaint lays the same stones.
            for (double a = 0; a < 2 * M_PI; a += r.Uniform(0.12, 0.2)) {
                const double x = pcx + std::cos(a) * (prx + 4), y = cy + std::sin(a) * (ry + 3);
                // Scales a stone by its depth: about 0.6 at the back edge and 1.1 at the front,
                // which makes the half-width grow from 6.6 to 12.1.
                const double k = 0.6 + 0.5 * (y - py0) / (py1 - py0);
                const Color c = setting == 1 ? Mix(stone, pal.foliage[0], 0.35) : stone;
                p.Shape(Ellipse(x, y, 11 * k, 7 * k), Mix(c, kWhite, r.Uniform(0, 0.15)), kShade | kOutline);
            }
        }
    };
    b.LandZones(hy + 20, py0);
    // The shore goes in before the water. The water zone then covers its middle and leaves a ring
    // 8 wide at the sides and 6 at the top and bottom.
    b.Zone(kZoneShore, pcx - prx - 8, py0 - 6, pcx + prx + 8, py1 + 6, true);
    b.Zone(kZoneWater, pcx - prx, py0, pcx + prx, py1, true);
    AddSky(b, hy, rng.Int(2, 3));
    for (int i = 0; i < rng.Int(3, 5); ++i) {
        const double s = rng.Uniform(70, 100);
        Item t = b.Make("tree", 0, 0, s, s * 1.5);
        t.variant = rng.Int(0, 3);
        t.c[0] = pal.Leaf(rng);
        t.c[1] = pal.wood;
        t.c[2] = Hex(0xE8503A);
        t.detail = rng.Int(0, 1);
        b.PlaceOnGround(t, 20, w - 20, hy + 30, py0 + 10, 0.2);
    }
    const double cy = (py0 + py1) / 2, ry = (py1 - py0) / 2;
    // The focal group: a mother duck leading her ducklings across the water.
    {
        const bool east = rng.Chance(0.5);
        // The mother starts on the side she is heading for, leaving room on the water behind her
        // for the line of ducklings.
        const double mx = pcx + (east ? 1 : -1) * prx * rng.Uniform(0.05, 0.3);
        std::vector<Item> family = {Animal(b, "duck", 1.3)};
        for (int i = rng.Int(2, 3); i > 0; --i) family.push_back(Animal(b, "duck", rng.Uniform(0.6, 0.75)));
        b.scene().focus = "a duck and her ducklings";
        for (size_t i = 0; i < family.size(); ++i) {
            Item& d = family[i];
            d.flip = !east;
            d.variant = 0;
            // Ducklings trail opposite to the heading, 126, 212 and 298 behind the mother's
            // intended place for i = 1, 2 and 3. Each then gets a window of 30 either way, so the
            // line stays loose but in order.
            const double x = mx - (east ? 1 : -1) * (i == 0 ? 0 : 40.0 + 86.0 * static_cast<double>(i));
            // A failed placement must skip the next line: nothing was queued, so the last standing
            // object would be some earlier one and would wrongly become focal.
            if (!b.PlaceOnGround(d, x - 30, x + 30, cy - ry * 0.2, cy + ry * 0.4, 0.1, false, 0.12)) continue;
            b.LastStandingMutable().focal = true;
        }
    }
    // Lily pads and swimmers inside the water ellipse.
    for (int i = 0; i < rng.Int(3, 5); ++i) {
        Item pad = b.Make("lilypad", 0, 0, 88, 42);
        pad.c[0] = Mix(pal.foliage[2], Hex(0x5DB85A), 0.5);
        pad.detail = rng.Int(0, 1);
        // The corners of this range still lie inside the ellipse: 0.75 squared plus 0.6 squared is
        // 0.9225, below 1. A pad's centre therefore stays on the water, though its edge may come
        // close to the rim.
        b.PlaceOnGround(pad, pcx - prx * 0.75, pcx + prx * 0.75, cy - ry * 0.4, cy + ry * 0.6, 0.2, i == 4);
    }
    PlaceAnimals(b, {"duck", "turtle", "frog", "fish"}, rng.Int(4, 5), cy - ry * 0.3, cy + ry * 0.6, 1, 1.2);
    for (int i = 0; i < rng.Int(2, 4); ++i) {
        Item r = b.Make("reeds", 0, 0, 56, 70);
        r.c[0] = Darker(pal.foliage[2], 0.1);
        // Even indices go to the left bank and odd ones to the right, in mirrored windows across
        // the water's edge. With pcx = 400 and prx = 320 these are 50 to 140 and 660 to 750.
        const bool left = i % 2 == 0;
        b.PlaceOnGround(r, left ? pcx - prx - 30 : pcx + prx - 60, left ? pcx - prx + 60 : pcx + prx + 30,
                        cy - ry * 0.2, cy + ry * 0.6, 0.1);
    }
    PlaceAnimals(b, {"frog", "rabbit", "snail", "duck", "songbird"}, rng.Int(3, 5), py1 - 10, h - 8, 1);
    Flyers(b, hy * 0.5, py0, rng.Int(1, 4));
    AddPlants(b, py1 - 10, h - 8, rng.Int(3, 6));
    b.FillTo([&] {
        PlaceAnimals(b, {"frog", "duck", "turtle"}, 1, cy - ry * 0.3, cy + ry * 0.6, 0, 0.8);
        PlaceAnimals(b, {"frog", "snail", "songbird"}, 1, py1 - 10, h - 8, 0, 0.8);
        AddPlants(b, py1 - 10, h - 8, 1);
    });
}

// `left` puts the barn on the left and pushes the pond, the fence and the haystack group towards
// the other side, to balance the picture. With a pond, the fence moves back across the middle to
// the barn's side.
void Farm(SceneBuilder& b, int w, int h) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    // Three farms: a yard with a dirt path to the barn; a yard with a duck pond across from the
    // barn; or the barn before striped crop fields reaching to the hills.
    const int setting = rng.Int(0, 2);
    static const char* kSettings[] = {"farmyard", "farm with a duck pond", "farm by the crop fields"};
    b.scene().setting = kSettings[setting];
    const double hy = h * rng.Uniform(0.38, 0.44);
    const uint32_t s1 = rng.Seed32(), s2 = rng.Seed32();
    // The dirt path runs straight to the front or sweeps in from one side.
    const double pathTop = rng.Uniform(0.3, 0.6), pathFoot = rng.Chance(0.5) ? pathTop : 1.2 - pathTop;
    const bool left = rng.Chance(0.5);
    const double pcx = left ? w * rng.Uniform(0.66, 0.74) : w * rng.Uniform(0.26, 0.34), pcy = hy + 118;
    const double prx = rng.Uniform(120, 150), pry = 30;
    const Color crops[3] = {Hex(0xE8C85A), Mix(pal.ground, pal.foliage[0], 0.5), Hex(0xB08A5A)};
    b.scene().backdrop = [=](Painter& p) {
        SkyGradient(p, w, 0, hy + 40, pal.skyTop, pal.skyBottom);
        if (pal.night) Stars(p, w, hy, s1, 60);
        Hills(p, w, hy, 40, hy + 40, Mix(pal.far, pal.skyBottom, 0.2), s1, true, 3);
        Hills(p, w, hy + 25, 15, h, pal.ground, s2, true, 3);
        GroundBand(p, w, hy + 40, h, pal.ground, s2, true);
        if (setting == 2) {
            // Strips of wheat, greens and ploughed earth between the hills and the yard.
            Rng r(s1);
            // Starts and ends 40 outside the frame so that no bare edge shows at the top of the
            // strips. Each strip begins where the last one's top ended, and widths of 140 to 220
            // give four to seven strips for w = 800.
            double x = -40;
            for (int i = 0; x < w + 40; ++i) {
                const double sw = r.Uniform(140, 220), lean = r.Uniform(-60, 60);
                const Color c = Mix(crops[i % 3], pal.ground, 0.2);
                p.ShapeLine(
                    Poly({{x, hy + 28}, {x + sw, hy + 28}, {x + sw + lean, hy + 96}, {x + lean, hy + 96}}), c,
                    Darker(c, 0.25), kOutline);
                for (int k = 1; k < 4; ++k) {
                    // Three furrows at a quarter, half and three quarters of the strip, shifted by
                    // the same lean as its sides so that they run parallel to them.
                    const double f = k / 4.0;
                    cairo_new_path(p.cr);
                    cairo_move_to(p.cr, x + sw * f, hy + 30);
                    cairo_line_to(p.cr, x + sw * f + lean, hy + 94);
                    cairo_set_line_width(p.cr, 2);
                    SetColor(p.cr, Darker(c, 0.15));
                    cairo_stroke(p.cr);
                }
                x += sw;
            }
        }
        if (setting == 1) {
            OvalPool(p, w, pcx, pcy, prx, pry, 8, pal.ground, pal.water, pal.waterDeep, s2);
        } else {
            p.ShapeLine(Smooth({{w * (pathTop - 0.05), hy + 60},
                                {w * (pathTop + 0.05), hy + 60},
                                {w * (pathFoot + 0.18), h + 30.0},
                                {w * (pathFoot - 0.18), h + 30.0}}),
                        Mix(Hex(0xE3C69A), pal.ground, 0.2), Darker(Hex(0xE3C69A), 0.25), kOutline);
        }
    };
    b.LandZones(hy + 40, hy + 110);
    if (setting == 1) {
        b.Zone(kZoneShore, pcx - prx - 8, pcy - pry - 6, pcx + prx + 8, pcy + pry + 6, true);
        b.Zone(kZoneWater, pcx - prx, pcy - pry, pcx + prx, pcy + pry, true);
    }
    AddSky(b, hy, rng.Int(2, 3));
    Item barn =
        b.Make("barn", left ? rng.Uniform(140, 240) : rng.Uniform(w - 240, w - 140), hy + 70, 190, 170);
    barn.c[0] = rng.Chance(0.7) ? Hex(0xD9483B) : b.Accent();
    barn.detail = pal.night ? 1 : 0;
    // StandBehind is used because the barn is large and sits far back; animals and plants may
    // overlap its front.
    b.StandBehind(barn);
    Item f = b.Make("fence",
                    setting == 1 ? (left ? w * 0.38 : w * 0.62)
                    : left       ? w * 0.7
                                 : w * 0.3,
                    hy + 100, rng.Uniform(220, 300), 44);
    f.c[0] = Hex(0xF4EBDD);
    f.locked = true;
    b.Stand(f);
    // The focal group: the chicks and the dog at feeding time by a haystack.
    {
        const double fx = left ? rng.Uniform(w * 0.45, w * 0.75) : rng.Uniform(w * 0.25, w * 0.55);
        const double fy = rng.Uniform(hy + 170, h - 70);
        Item hs = b.Make("haystack", 0, 0, 130, 96);
        hs.c[0] = Hex(0xF2C94C);
        hs.detail = rng.Int(0, 1);
        const size_t mark = b.StandingCount();
        // The haystack gets a window of just 20 by 4 either way, since the flock is gathered round
        // fx and fy whether or not it was placed. It is marked focal only when it found room.
        if (b.PlaceOnGround(hs, fx - 20, fx + 20, fy - 4, fy + 4, 0.3)) b.FocalSince(mark);
        std::vector<Item> flock = {Animal(b, "chick"), Animal(b, "chick"), Animal(b, "dog")};
        if (rng.Chance(0.6)) flock.push_back(Animal(b, "duck"));
        b.scene().focus = "feeding time at the haystack";
        GatherRound(b, flock, fx, 200, fy - 30, fy + 50);
    }
    if (setting == 1)
        for (int i = rng.Int(1, 2); i > 0; --i) {
            Item d = Animal(b, "duck", 0.9);
            d.variant = 0;
            // Keeps the centres on the pond: at the corners of the range, 0.6 squared twice gives
            // 0.72, inside the ellipse.
            b.PlaceOnGround(d, pcx - prx * 0.6, pcx + prx * 0.6, pcy - pry * 0.2, pcy + pry * 0.6, 0.1);
        }
    for (int i = 0; i < rng.Int(0, 2); ++i) {
        Item hs = b.Make("haystack", 0, 0, 100, 76);
        hs.c[0] = Hex(0xF2C94C);
        hs.detail = rng.Int(0, 1);
        b.PlaceOnGround(hs, 40, w - 40, hy + 90, h - 20, 0.3);
    }
    // Naming the chick twice gives it two of the seven entries, a cheap way to make it turn up
    // more often.
    PlaceAnimals(b, {"dog", "cat", "duck", "chick", "chick", "rabbit", "songbird"}, rng.Int(8, 11), hy + 120,
                 h - 8, 2);
    Flyers(b, hy * 0.5, hy + 60, rng.Int(1, 3));
    AddPlants(b, hy + 110, h - 8, rng.Int(6, 10));
    b.FillTo([&] {
        PlaceAnimals(b, {"chick", "duck", "cat", "rabbit", "songbird"}, 1, hy + 120, h - 8, 0, 0.8);
        AddPlants(b, hy + 90, h - 8, 1);
    });
}

// Has no horizon, as LandZones is not called here, so the depthScale passed to PlaceOnGround sets
// how far things shrink towards the back. Swimmers go through PlaceInSky, with the water taking
// the place of the sky.
void Sea(SceneBuilder& b, int w, int h) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    // Three seas: a sunlit reef over white sand, a kelp forest over dark rock, and a deep lagoon
    // with a rock ledge rising at one side.
    const int setting = rng.Int(0, 2);
    static const char* kSettings[] = {"sunlit reef", "kelp forest", "deep lagoon"};
    b.scene().setting = kSettings[setting];
    const double floorY = h * (setting == 2 ? rng.Uniform(0.76, 0.82) : rng.Uniform(0.72, 0.8));
    const uint32_t s1 = rng.Seed32(), s2 = rng.Seed32();
    const Color top = setting == 1   ? Mix(pal.water, Hex(0x5FB8A0), 0.5)
                      : setting == 2 ? Mix(pal.water, Hex(0x3F7FD0), 0.5)
                                     : Mix(pal.water, Hex(0x7FD3F0), 0.4);
    const Color deep = setting == 1   ? Mix(pal.waterDeep, Hex(0x12404A), 0.55)
                       : setting == 2 ? Mix(pal.waterDeep, Hex(0x10245A), 0.6)
                                      : Mix(pal.waterDeep, Hex(0x1A4F8A), 0.4);
    const Color sand = setting == 1 ? Hex(0x8F8A9A) : setting == 2 ? Hex(0xD8BC8A) : Hex(0xF2D49B);
    const bool ledgeLeft = rng.Chance(0.5);
    b.scene().backdrop = [=](Painter& p) {
        SkyGradient(p, w, 0, h, top, deep);
        Rng r(s1);
        for (int i = 0; i < (setting == 0 ? 5 : 2); ++i) {
            const double x = r.Uniform(0, w);
            p.Fill(Poly({{x, 0}, {x + 60, 0}, {x + 160, floorY}, {x + 60, floorY}}),
                   WithAlpha(kWhite, setting == 0 ? 0.08 : 0.05));
        }
        if (setting == 1) {
            // Kelp stands far off: tall dim ribbons swaying up from the floor.
            for (int i = 0; i < 9; ++i) {
                // Each ribbon keeps to its own ninth of the width, so the kelp is spread out and
                // still irregular.
                const double x = w * (i + r.Uniform(0.1, 0.9)) / 9,
                             top2 = r.Uniform(floorY * 0.15, floorY * 0.5);
                const double sway = r.Uniform(-30, 30);
                cairo_new_path(p.cr);
                cairo_move_to(p.cr, x, floorY);
                cairo_curve_to(p.cr, x + sway, floorY * 0.7, x - sway, top2 + 60, x + sway * 0.5, top2);
                cairo_set_line_width(p.cr, r.Uniform(10, 16));
                cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
                SetColor(p.cr, WithAlpha(Mix(deep, Hex(0x3F8A50), 0.5), 0.7));
                cairo_stroke(p.cr);
            }
        }
        Hills(p, w, floorY - 40, setting == 1 ? 50 : 30, floorY + 20, Mix(deep, top, 0.35), s2, true, 4);
        if (setting == 2) {
            // A rock ledge at one side, its face stepping down to the floor.
            const double x0 = ledgeLeft ? -20 : w + 20, dir = ledgeLeft ? 1 : -1;
            p.Shape(Smooth({{x0, floorY * 0.25},
                            {x0 + dir * 150, floorY * 0.32},
                            {x0 + dir * 190, floorY * 0.62},
                            {x0 + dir * 260, floorY + 10},
                            {x0, floorY + 30}}),
                    Mix(deep, Hex(0x6E6688), 0.45), kShade | kOutline);
        }
        Hills(p, w, floorY, 18, h, sand, s1, true, 5);
        GroundBand(p, w, floorY + 15, h, sand, s2, false);
    };
    b.Zone(kZoneWater, 0, 0, w, floorY - 30);
    b.Zone(kZoneNearGround, 0, floorY - 30, w, h);
    // Seaweed and corals along the sea floor, the ones further back smaller.
    auto plant = [&](double y0, double y1, bool hidden) {
        const bool weed = rng.Chance(0.5);
        Item it = b.Make(weed ? "seaweed" : "coral", 0, 0, weed ? 70 : 90,
                         weed ? rng.Uniform(110, 160) : rng.Uniform(80, 110));
        it.c[0] = weed ? Mix(pal.foliage[rng.Int(0, 2)], Hex(0x3FB08A), 0.4) : b.Accent();
        it.variant = rng.Int(0, 1);
        b.PlaceOnGround(it, 30, w - 30, y0, y1, 0.4, hidden, 0.3);
    };
    // Counts down so that i == 1 is the last plant, the one that may be hidden. The chance is
    // drawn for that plant alone, because the test before it fails for the others.
    for (int i = rng.Int(5, 7); i > 0; --i) plant(floorY - 25, floorY + 35, i == 1 && rng.Chance(0.3));
    for (int i = 0; i < rng.Int(2, 3); ++i) {
        Item r = b.Make("rock", 0, 0, rng.Uniform(70, 100), 55);
        r.c[0] = Mix(Hex(0x8F9AB8), deep, 0.2);
        r.variant = rng.Int(0, 1);
        b.PlaceOnGround(r, 30, w - 30, floorY + 10, h - 10, 0.2);
    }
    PlaceAnimals(b, {"crab", "starfish", "shell", "starfish", "turtle", "shell"}, rng.Int(6, 8), floorY + 30,
                 h - 8, 1);
    // The focal group: a school of fish swimming one way, largest in the lead.
    {
        Item lead = Animal(b, "fish", 1.15);
        const double sx = rng.Uniform(w * 0.3, w * 0.7), sy = rng.Uniform(floorY * 0.35, floorY * 0.6);
        b.scene().focus = "a school of fish";
        const double dir = lead.flip ? -1 : 1;
        for (int i = 0; i < 4; ++i) {
            // Copying the leader gives the school one colour, heading and variant; size, seed and
            // detail are then set per fish. The factors are 1, 0.83, 0.66 and 0.49.
            Item f = lead;
            const double k = 1 - 0.17 * i;
            f.w = lead.w * k;
            f.h = lead.h * k;
            f.seed = rng.Seed32();
            f.detail = static_cast<uint32_t>(rng.Int(0, 1));
            // Followers fall back by 0.95 of the leader's width each and alternate below and above
            // it: the height offsets are 0, +30, -60 and +90.
            const double x = sx - dir * lead.w * 0.95 * i, y = sy + (i % 2 == 0 ? -1 : 1) * 30.0 * i;
            // The window is just 12 wider than the fish on each side, so the search for room
            // cannot break up the formation. On failure nothing was added, and going on would mark
            // an unrelated item as focal.
            if (!b.PlaceInSky(f, x - f.w / 2 - 12, x + f.w / 2 + 12, y - 12, y + f.h + 12)) continue;
            b.scene().items.back().focal = true;
        }
    }
    // Fish at every depth: large ones near the viewer, small ones further off, up to the surface.
    for (int i = 0, n = rng.Int(8, 10); i < n; ++i) {
        const bool turtle = i == 0 && rng.Chance(0.5);
        // The first half are the large near fish and the rest the small far ones; with n = 9 that
        // makes four and five. Far fish may rise to 30 from the top but keep 50 above the floor
        // line, near ones 60 and 20.
        const bool far = i >= n / 2;
        Item fish =
            Animal(b, turtle ? "turtle" : "fish", far ? rng.Uniform(0.6, 0.8) : rng.Uniform(0.9, 1.3));
        b.PlaceInSky(fish, 40, w - 40, far ? 30 : 60, floorY - (far ? 50 : 20), i == n - 1);
    }
    for (int i = 0, n = rng.Int(3, 5); i < n; ++i) {
        const double s = rng.Uniform(0.75, 1.1);
        Item bu = b.Make("bubbles", 0, 0, 40 * s, 90 * s);
        b.PlaceInSky(bu, 40, w - 40, 30, floorY - 20);
    }
    b.FillTo([&] {
        PlaceAnimals(b, {"crab", "starfish", "shell"}, 1, floorY + 30, h - 8, 0, 0.8);
        b.PlaceInSky(Animal(b, "fish", rng.Uniform(0.6, 1.0)), 40, w - 40, 40, floorY - 20);
        plant(floorY - 20, floorY + 40, false);
    });
}

// The water hole is the anchor: its centre and radii feed the backdrop, the water zone and the two
// bands where the focal animals stand. In the kopje setting it is placed on the side away from the
// boulders.
void Savanna(SceneBuilder& b, int w, int h) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    // Three savannas: open grass to the horizon; a kopje, a hill of piled boulders, at one side with
    // the water hole off to the other; or a lone snow-capped mountain over a lower horizon.
    const int setting = rng.Int(0, 2);
    static const char* kSettings[] = {"open savanna", "savanna with a kopje", "savanna under the mountain"};
    b.scene().setting = kSettings[setting];
    const double hy = h * (setting == 2 ? rng.Uniform(0.5, 0.54) : rng.Uniform(0.45, 0.52));
    const uint32_t s1 = rng.Seed32(), s2 = rng.Seed32();
    const Color grass = Mix(Hex(0xE3C468), pal.ground, 0.25);
    const bool kopjeLeft = rng.Chance(0.5);
    // The water hole the animals come to drink at.
    const double wcx = setting == 1
                           ? (kopjeLeft ? rng.Uniform(w * 0.58, w * 0.68) : rng.Uniform(w * 0.32, w * 0.42))
                           : rng.Uniform(w * 0.32, w * 0.68),
                 wcy = rng.Uniform(hy + 120, hy + 170);
    const double wrx = rng.Uniform(140, 180), wry = rng.Uniform(24, 32);
    b.scene().backdrop = [=](Painter& p) {
        SkyGradient(p, w, 0, hy + 30, pal.skyTop, Mix(pal.skyBottom, Hex(0xFFD9A0), 0.4));
        if (pal.night) Stars(p, w, hy, s1, 60);
        if (setting == 2)
            Mountains(p, w, hy + 10, hy * 0.62, hy + 30, Mix(pal.far, Hex(0x8A7A9A), 0.4),
                      Mix(kWhite, pal.skyBottom, 0.15), s2, 1);
        Hills(p, w, hy, setting == 2 ? 10 : 22, hy + 40, Mix(pal.far, Hex(0xC9A27E), 0.4), s1, true, 3);
        GroundBand(p, w, hy + 14, h, grass, s2, true);
        if (setting == 1) {
            // The kopje: boulders piled on the horizon, the biggest at the bottom.
            Rng r(s1);
            const double kx = kopjeLeft ? w * 0.16 : w * 0.84;
            const Color rock = Mix(Hex(0xB59A80), pal.far, 0.25);
            for (int i = 0; i < 7; ++i) {
                // Seven boulders in rows of 3, 2, 1 and 1, each row 48 higher and 18 percent
                // smaller than the one below. Offsets are -90, 0 and 90, then -40 and 40, then
                // random within 30. Painting from the bottom up lets each row overlap the one
                // beneath.
                const double row = i < 3 ? 0 : i < 5 ? 1 : i < 6 ? 2 : 3;
                const double rx = r.Uniform(40, 70) * (1 - 0.18 * row);
                const double x = kx + (i < 3 ? (i - 1) * 90 : i < 5 ? (i - 3.5) * 80 : r.Uniform(-30, 30));
                p.Shape(Ellipse(x, hy + 20 - row * 48, rx, rx * 0.72), Mix(rock, kWhite, r.Uniform(0, 0.12)),
                        kShade | kOutline);
            }
        }
        OvalPool(p, w, wcx, wcy, wrx, wry, 10, grass, pal.water, pal.waterDeep, s2);
    };
    b.LandZones(hy + 14, hy + 60);
    b.Zone(kZoneWater, wcx - wrx, wcy - wry, wcx + wrx, wcy + wry, true);
    // The focal group: big animals drinking on the far side, smaller ones on the near side.
    b.scene().focus = "animals at the water hole";
    {
        std::vector<Item> far = {Animal(b, rng.Chance(0.5) ? "elephant" : "giraffe"),
                                 Animal(b, rng.Chance(0.5) ? "giraffe" : "elephant")};
        // The two bands lie just outside the water. With wcy = hy + 140 and wry = 28, the big
        // animals stand between hy + 86 and hy + 108 and the small ones between hy + 172 and hy +
        // 198. They are only queued here, so the sky added afterwards is still drawn behind them.
        GatherRound(b, far, wcx, wrx * 0.9, wcy - wry - 26, wcy - wry - 4);
        std::vector<Item> near = {Animal(b, "turtle"), Animal(b, rng.Chance(0.5) ? "rabbit" : "songbird")};
        GatherRound(b, near, wcx, wrx * 0.9, wcy + wry + 4, wcy + wry + 30);
    }
    AddSky(b, hy, rng.Int(1, 3));
    for (int i = 0; i < rng.Int(2, 3); ++i) {
        const double s = rng.Uniform(150, 200);
        Item a = b.Make("acacia", 0, 0, s, s * 0.8);
        a.c[0] = Mix(pal.foliage[0], Hex(0x7AA84A), 0.4);
        a.c[1] = pal.wood;
        b.PlaceOnGround(a, 20, w - 20, hy + 20, hy + 70, 0.3);
    }
    PlaceAnimals(b, {"elephant", "giraffe"}, rng.Int(1, 3), hy + 60, h - 40, 0);
    PlaceAnimals(b, {"songbird", "turtle", "snail", "rabbit"}, rng.Int(3, 5), hy + 100, h - 8, 1);
    for (int i = 0; i < rng.Int(3, 5); ++i) {
        Item it = b.Make(rng.Chance(0.5) ? "rock" : "bush", 0, 0, rng.Uniform(60, 90), 50);
        // The kind was drawn inside Make, so it is read back from the item to choose the matching
        // colour.
        it.c[0] = it.kind == KindId("rock") ? Hex(0xB5A48C) : Mix(pal.foliage[1], Hex(0x8AA04A), 0.4);
        it.detail = rng.Int(0, 1);
        b.PlaceOnGround(it, 40, w - 40, hy + 50, h - 8, 0.3, i == 4);
    }
    AddFlyingBirds(b, hy, rng.Int(2, 3));
    // Savanna fillers: rocks, dry bushes and now and then a young acacia; no pines or fruit trees.
    b.FillTo([&] {
        PlaceAnimals(b, {"songbird", "turtle", "snail", "rabbit"}, 1, hy + 100, h - 8, 0, 0.8);
        // Out of five equal draws, 0 gives an acacia, 1 and 2 a rock, 3 and 4 a bush. The trees
        // stay rarer and are smaller than those placed above.
        const int pick = rng.Int(0, 4);
        if (pick == 0) {
            const double s = rng.Uniform(110, 150);
            Item a = b.Make("acacia", 0, 0, s, s * 0.8);
            a.c[0] = Mix(pal.foliage[0], Hex(0x7AA84A), 0.4);
            a.c[1] = pal.wood;
            b.PlaceOnGround(a, 20, w - 20, hy + 40, h - 8, 0.3);
        } else {
            Item it = b.Make(pick < 3 ? "rock" : "bush", 0, 0, rng.Uniform(60, 90), 50);
            it.c[0] = pick < 3 ? Hex(0xB5A48C) : Mix(pal.foliage[1], Hex(0x8AA04A), 0.4);
            it.detail = rng.Int(0, 1);
            b.PlaceOnGround(it, 40, w - 40, hy + 50, h - 8, 0.3);
        }
    });
}

}  // namespace

// Builds a complete scene from one generator, so the same seed and size give the same picture.
// Each draw shifts the ones after it: adding, removing or reordering one changes the pictures of
// existing seeds.
Scene ComposeAnimal(uint64_t seed, int w, int h) {
    Rng rng(seed);
    Scene scene;
    scene.width = w;
    scene.height = h;
    // The theme number indexes kNames and kPalettes and selects the case below, so the three must
    // keep the same order, and a new theme needs an entry in each as well as a wider draw.
    const int theme = rng.Int(0, 5);
    static const char* kNames[] = {"meadow", "forest", "pond", "farm", "sea", "savanna"};
    static const std::vector<std::vector<std::string>> kPalettes = {
        {"spring meadow", "summer", "dawn", "candy", "sunset"},
        {"autumn", "misty morning", "spring meadow", "summer"},
        {"spring meadow", "summer", "dawn", "night", "misty morning"},
        {"spring meadow", "summer", "autumn", "sunset", "dawn"},
        {"seaside", "tropical", "summer", "candy"},
        {"sunset", "autumn", "summer", "dawn"}};
    // The palette has to be in place before a composer runs, because each one copies it at its
    // start and Make takes its accents from it.
    scene.palette = PickPalette(rng, kPalettes[static_cast<size_t>(theme)]);
    scene.theme = std::string("animal/") + kNames[theme];
    SceneBuilder b(scene, rng);
    switch (theme) {
        case 0:
            Meadow(b, w, h);
            break;
        case 1:
            Forest(b, w, h);
            break;
        case 2:
            Pond(b, w, h);
            break;
        case 3:
            Farm(b, w, h);
            break;
        case 4:
            Sea(b, w, h);
            break;
        default:
            Savanna(b, w, h);
            break;
    }
    // Skipped for the sea, which has its own plants and no land in front.
    if (theme != 4) AddForegroundPlants(b, rng.Int(1, 2));
    // Has to come last: standing objects are only queued until then and would be missing from the
    // returned scene.
    b.Finish();
    return scene;
}

}  // namespace ts::stagegen
