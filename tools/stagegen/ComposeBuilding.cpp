// Towns: shopping streets, night skylines, riversides with bridges, squares with a clock tower.
#include "Backdrop.h"
#include "Compose.h"

namespace ts::stagegen {

namespace {

// Builds town pictures from a seed. ComposeBuilding picks a theme and a palette, then lets Street
// or Riverside lay out the scene through a SceneBuilder. Each of those fixes a few horizontal
// lines, stores a painter for the backdrop, and then stands the row of buildings, the café and the
// loose furniture against the same lines. The helpers take their random numbers from the builder
// in a fixed order, so adding, dropping or moving one draw changes what follows it for the same
// seed.
const uint32_t kWalls[] = {0xF6D7A7, 0xF2B8A0, 0xBFD8E8, 0xD8E8C0, 0xF5E6C8, 0xE8C7D8, 0xFFE3A3, 0xC9D3E8};
const uint32_t kRoofs[] = {0xC9503F, 0x5A6B9E, 0x7A5A8C, 0x3F7F6E, 0xB86B4B, 0x4A5A7A};

Color Wood(Rng& rng) {
    const uint32_t woods[] = {0xB5793F, 0xC98B5B, 0x9C6B43};
    return Hex(woods[rng.Int(0, 2)]);
}

// One draw picks the kind: 0 to 3 a housefront, 4 to 6 a shop, 7 to 9 a skyscraper. Row passes x
// as 0 and sets the real position once it knows the width.
Item Building(SceneBuilder& b, double x, double groundY, bool night) {
    Rng& rng = b.rng();
    const int pick = rng.Int(0, 9);
    Item it;
    if (pick < 4) {
        const double w = rng.Uniform(120, 150);
        it = b.Make("housefront", x, groundY, w, rng.Uniform(190, 250));
        it.variant = rng.Int(0, 2);
        // Three independent bits: 1 for night, 2 and 4 by chance. At night, with the first chance
        // failing and the second succeeding, this gives 1 | 0 | 4 = 5.
        it.detail = (night ? 1 : 0) | (rng.Chance(0.5) ? 2 : 0) | (rng.Chance(0.4) ? 4 : 0);
    } else if (pick < 7) {
        it = b.Make("shop", x, groundY, rng.Uniform(140, 170), rng.Uniform(150, 180));
        it.variant = rng.Int(0, 3);
        it.detail = rng.Int(0, 3);
    } else {
        it = b.Make("skyscraper", x, groundY, rng.Uniform(110, 140), rng.Uniform(280, 360));
        it.variant = rng.Int(0, 1);
        it.detail = rng.Int(0, 3);
    }
    // The bounds 0 to 7 are the first and last index of kWalls, as 0 to 5 are for kRoofs; change
    // them together with the arrays.
    it.c[0] = Hex(kWalls[rng.Int(0, 7)]);
    // A skyscraper replaces the wall colour just drawn with a second draw mixed towards a cool
    // blue-grey, so it uses one more random number than the other kinds.
    if (it.kind == KindId("skyscraper")) it.c[0] = Mix(Hex(kWalls[rng.Int(0, 7)]), Hex(0x7F93B8), 0.35);
    it.c[1] = it.kind == KindId("shop") ? b.Accent() : Hex(kRoofs[rng.Int(0, 5)]);
    // Needs the final wall colour, so it has to stay below the skyscraper's change to c[0].
    it.c[2] = b.AccentBut(it.c[0]);
    it.c[3] = night ? kWhite : Hex(0x000000);
    it.margin = 8;
    return it;
}

// Buildings side by side along the back of the street.
// A row of buildings along the street; the row leaves [gap0, gap1) open (a small park) when asked.
double Row(SceneBuilder& b, double groundY, bool night, bool tower, double gap0 = -1, double gap1 = -1) {
    Rng& rng = b.rng();
    const double w = b.scene().width;
    // The first building may start up to 40 left of the picture, so the row doesn't always begin
    // with a whole house at the edge.
    double x = rng.Uniform(-40, 10);
    // Index of the building that becomes the tower, from the third to the fifth. With -1 it never
    // matches, as i counts up from 0; a row that fills the width before reaching the index gets no
    // tower.
    const int towerAt = tower ? rng.Int(2, 4) : -1;
    int i = 0;
    while (x < w + 20) {
        // The default gap of -1 to -1 fails the first test and is ignored. Otherwise a building
        // whose left edge is less than 60 short of the gap is not begun: with a gap from 300 to
        // 550, x = 250 jumps to between 550 and 560. The jump lands at or past gap1, so it can't
        // repeat, and it leaves i alone, so towerAt counts buildings only.
        if (gap1 > gap0 && x + 60 > gap0 && x < gap1) {
            x = gap1 + rng.Uniform(0, 10);
            continue;
        }
        Item it;
        if (i == towerAt) {
            it = b.Make("tower", 0, groundY, 110, rng.Uniform(300, 360));
            it.c[0] = Hex(0xE8D5B5);
            it.c[1] = Hex(kRoofs[rng.Int(0, 5)]);
            it.variant = rng.Int(0, 3);
            it.detail = rng.Int(0, 3);
            it.margin = 8;
        } else {
            it = Building(b, 0, groundY, night);
        }
        // x is the left edge of the next building while an item is positioned by its centre. Set
        // this before the calls below, which all work from it.x.
        it.x = x + it.w / 2;
        b.StandBehind(it);
        b.Avoid(Bounds(it));  // no cloud or bird cut off by a roof
        // No lamp post, traffic light or tree stands in front of a door: they keep to the walls.
        double door0 = 0, door1 = 0;
        // Door edges as fractions of the width, measured from the centre. A housefront 125 wide at
        // x = 400 has its door from 380 to 420, and the 4 added on either side keeps 376 to 424
        // clear. Other kinds leave both at 0 and reserve nothing.
        if (it.kind == KindId("housefront")) door0 = -0.16, door1 = 0.16;
        if (it.kind == KindId("shop")) door0 = 0.1, door1 = 0.38;
        if (door1 > door0) b.KeepTallClear(it.x + it.w * door0 - 4, it.x + it.w * door1 + 4, 90);
        x += it.w + rng.Uniform(0, 12);
        ++i;
    }
    return x;
}

// Away from a road (a canal's towpath) benches stand where traffic lights would.
void StreetFurniture(SceneBuilder& b, double y0, double y1, int n, bool night, bool road = true) {
    Rng& rng = b.rng();
    const double w = b.scene().width;
    for (int i = 0; i < n; ++i) {
        // Lamps and trees get two of the eight values, the rest one each. Without a road, 6 is
        // caught by the bench branch before the traffic light is reached, so benches then get two.
        const int pick = rng.Int(0, 7);
        Item it;
        if (pick < 2) {
            it = b.Make("lamp", 0, 0, 80, rng.Uniform(130, 160));
            it.c[1] = Hex(0x4A5A7A);
            it.c[0] = Hex(0x4A5A7A);
            it.variant = rng.Int(0, 1);
            it.detail = night ? 1 : 0;
            it.margin = 6;
        } else if (pick < 4) {
            // One draw sets both sides, so each tree is 1.6 times as tall as it is wide: 80 gives
            // 128.
            const double s = rng.Uniform(70, 100);
            it = b.Make("tree", 0, 0, s, s * 1.6);
            it.variant = rng.Int(0, 3);
            it.c[0] = b.pal().Leaf(rng);
            it.c[1] = b.pal().wood;
            it.detail = rng.Chance(0.3) ? 1 : 0;
        } else if (pick == 4 || (pick == 6 && !road)) {
            it = b.Make("bench", 0, 0, 100, 52);
        } else if (pick == 5) {
            it = b.Make(rng.Chance(0.5) ? "hydrant" : "mailbox", 0, 0, 44, 60);
            if (it.kind == KindId("hydrant")) it.c[0] = Hex(0xE8503A);
            it.detail = rng.Int(0, 1);
            it.flip = rng.Chance(0.5);
        } else if (pick == 6) {
            it = b.Make("trafficlight", 0, 0, 40, 130);
            it.variant = rng.Int(0, 2);
        } else {
            it = b.Make("flowerbed", 0, 0, 100, 54);
            it.variant = rng.Int(0, 2);
            it.c[2] = Hex(0xB86B4B);
            it.detail = rng.Int(0, 1);
        }
        // The items are made at 0, 0 because their place is found here. The flag is set for the
        // last two of a batch of four or more: with n = 8 for i = 6 and 7, and never for the
        // single items added by FillTo. The result isn't checked, so a batch may add fewer than n.
        b.PlaceOnGround(it, 30, w - 30, y0, y1, 0.1, n >= 4 && i >= n - 2, 0.12);
    }
}

// Cars and buses in two lanes, the near lane as full as the far one, so the road has no bare band.
void Traffic(SceneBuilder& b, double y0, double y1, int n) {
    Rng& rng = b.rng();
    const double w = b.scene().width;
    const double mid = (y0 + y1) / 2;
    for (int i = 0; i < n; ++i) {
        // Even indexes take the far lane and odd ones the near lane, so the two differ by at most
        // one vehicle.
        const bool near = i % 2 == 1;
        const bool bus = rng.Chance(0.2);
        Item it = bus ? b.Make("bus", 0, 0, 230, 110) : b.Make("car", 0, 0, rng.Uniform(130, 150), 76);
        it.variant = rng.Int(0, 2);
        // The mask keeps only the detail bits this kind declares: a draw of 3 with a mask of 1
        // becomes 1.
        it.detail = rng.Int(0, 3) & KindOf(it.kind).details;
        it.flip = rng.Chance(0.5);
        // The lanes stay 8 clear of the middle on each side. For y0 = 500 and y1 = 620 the far
        // lane runs from 500 to 552 and the near one from 568 to 620.
        b.PlaceOnGround(it, 20, w - 20, near ? mid + 8 : y0, near ? y1 : mid - 8, 0.05, n > 1 && i == n - 1,
                        0.05);
    }
}

// The focal group: a café table out on the pavement, a chair to either side turned to it and
// coffee on the table.
void Cafe(SceneBuilder& b, double x0, double x1, double y0, double y1) {
    Rng& rng = b.rng();
    b.scene().focus = "a street café";
    Item table = b.Make("table", 0, 0, 120, 70);
    table.c[0] = rng.Chance(0.5) ? Hex(0xF5F0E8) : b.Accent();
    table.c[1] = b.Accent();
    table.detail = rng.Int(0, 1);
    // Taken before the table is placed, so that FocalSince counts the table in the focal group.
    const size_t mark = b.StandingCount();
    // Without room for the table there are no cups or chairs either, as all of them are positioned
    // from it.
    if (!b.PlaceOnGround(table, x0, x1, y0, y1, 0.1, false, 0.12)) return;
    // Read back from the builder, since the local table still has its position of 0, 0. It is a
    // copy, so the items stood below don't disturb it.
    const Item t = b.LastStanding();
    b.FocalSince(mark);
    // y is the base line and grows downwards, so the top is y - h; the 2 sets the cups slightly
    // into the table top. With y = 400 and h = 70 this is 332.
    const double top = t.y - t.h + 2;
    b.SurfaceZone(kZoneTableTop, t.x - t.w / 2, t.x + t.w / 2, top);
    // Scale of the placed table against the height of 70 it was made with. Cups and chairs are
    // multiplied by it to stay in proportion: at a height of 63, k is 0.9 and a chair is 95.4
    // tall.
    const double k = t.h / 70;
    for (int i = 0; i < 2; ++i) {
        const bool cup = i == 0 || rng.Chance(0.5);
        Item it = b.Make(cup ? "cup" : "teapot", t.x + (i == 0 ? -0.22 : 0.22) * t.w, top,
                         (cup ? 36 : 50) * k, (cup ? 36 : 40) * k);
        it.detail = rng.Int(0, 1);
        it.flip = i == 1;
        it.margin = 8;
        it.focal = true;
        // The cup's own y is the table top, so the table's base line is passed separately, with
        // 0.5 added: past the table at t.y and short of the chairs at t.y + 2.
        b.StandOn(it, t.y + 0.5);
    }
    const Color seat = rng.Chance(0.5) ? Hex(0x4A5A7A) : Wood(rng);
    // Left chair, then right, the right one flipped. For a table 120 wide at k = 1 the chairs are
    // centred 80 away and 62 wide, so each overlaps the table edge by 11.
    for (int s = -1; s <= 1; s += 2) {
        Item chair = b.Make("chair", t.x + s * (t.w / 2 + 20 * k), t.y + 2, 62 * k, 106 * k);
        chair.c[0] = seat;
        chair.variant = rng.Int(0, 1);
        chair.flip = s > 0;
        chair.focal = true;
        b.Stand(chair);
    }
}

// ComposeBuilding chooses the night palette exactly when it passes night, and the code below reads
// both night and pal.night, so the two must agree.
void Street(SceneBuilder& b, int w, int h, bool night, bool square = false) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    // Streets differ in layout, not only in colour: a high street with a dashed centre line; an
    // avenue with a grass verge along the kerb and a double line; a street with a zebra crossing and
    // paving slabs. A square is paved in cobbles.
    const int setting = square ? 3 : rng.Int(0, 2);
    static const char* kSettings[] = {"high street", "avenue", "street with a crossing", "cobbled square"};
    b.scene().setting = kSettings[setting];
    const double ground = h * rng.Uniform(0.54, 0.58);
    // The avenue gets a deeper pavement to make room for its verge. With h = 600 and ground = 330,
    // a factor of 0.13 puts the road at 408 and the grass from 382 to 406.
    const double roadY = ground + h * (setting == 1 ? rng.Uniform(0.12, 0.14) : rng.Uniform(0.09, 0.12));
    // The painter gets its own seed instead of the shared generator, so painting takes no draws
    // from the layout and can be repeated with the same result.
    const uint32_t s1 = rng.Seed32();
    const Color road = night ? Hex(0x4A4A66) : setting == 2 ? Hex(0x76768A) : Hex(0x8C8CA0);
    const Color paving = setting == 3 ? Hex(0xD8C8B0) : setting == 1 ? Hex(0xE8DCC8) : Hex(0xE3DCD0);
    const double crossX = rng.Uniform(w * 0.2, w * 0.8);
    // Captures by value because the scene is returned with this painter after Street's locals are
    // gone. Fills go from back to front, later ones covering earlier ones.
    b.scene().backdrop = [=](Painter& p) {
        SkyGradient(p, w, 0, ground, pal.skyTop, pal.skyBottom);
        if (pal.night) Stars(p, w, ground * 0.6, s1, 70);
        Skyline(p, w, ground - 20, ground * 0.7, Mix(pal.far, pal.skyBottom, 0.35), s1, pal.night,
                Hex(0xFFE9A8));
        const Color pave = night ? Hex(0x8C8AA8) : paving;
        // Runs 2 past roadY; the road is painted over the excess afterwards, which leaves no seam
        // between them.
        p.Fill(Rect(0, ground - 4, w, roadY - ground + 6), pave);
        p.Fill(Rect(0, ground - 4, w, 5), Darker(paving, 0.25));
        if (setting == 2) {
            for (double x = 0; x < w; x += 60) p.Fill(Rect(x, ground, 2, roadY - ground), Darker(pave, 0.12));
            p.Fill(Rect(0, (ground + roadY) / 2, w, 2), Darker(pave, 0.12));
        }
        if (setting == 3) {
            Rng r(s1);
            for (double y = ground + 6; y < roadY - 2; y += 11)
                for (double x = r.Uniform(0, 12); x < w; x += 22)
                    p.Fill(Ellipse(x, y, 8, 3.5), Darker(pave, r.Uniform(0.06, 0.14)));
        }
        if (setting == 1)
            p.Fill(Rect(0, roadY - 26, w, 24), night ? Hex(0x2E5A52) : Mix(pal.ground, Hex(0x7BC47F), 0.4));
        p.Fill(Rect(0, roadY, w, h - roadY), road);
        p.Fill(Rect(0, roadY, w, 5), Darker(road, 0.3));
        const double mid = (roadY + h) / 2;
        if (setting == 1) {
            // Two stripes of 4 with 4 of road between them, centred on mid.
            p.Fill(Rect(0, mid - 6, w, 4), Hex(0xF2C94C));
            p.Fill(Rect(0, mid + 2, w, 4), Hex(0xF2C94C));
        } else if (setting == 2) {
            p.Fill(Rect(0, mid - 2, w, 4), Hex(0xF5F0E0));
            for (double y = roadY + 8; y < h; y += 22) p.Fill(Rect(crossX - 60, y, 120, 12), Hex(0xF5F0E0));
        } else {
            for (double x = 20; x < w; x += 110) p.Fill(RoundRect(x, mid - 3, 60, 7, 3), Hex(0xF5F0E0));
        }
    };
    b.LandZones(ground - 4, roadY, 0.8);
    // Half the streets open onto a small park between the houses, with the city seen behind it.
    if (rng.Chance(0.5)) {
        // The bounds keep the park between 15% and 85% of the width: with w = 1000 and gw = 250,
        // g0 lies from 150 to 600. The range needs 0.7 * w to be at least gw.
        const double gw = rng.Uniform(220, 300), g0 = rng.Uniform(w * 0.15, w * 0.85 - gw);
        Row(b, ground, night, square || rng.Chance(0.3), g0, g0 + gw);
        for (int i = 0; i < 3; ++i) {
            const double s = rng.Uniform(95, 125);
            Item t = b.Make("tree", g0 + gw * (0.2 + 0.3 * i) + rng.Uniform(-12, 12), ground - 2, s, s * 1.6);
            t.variant = rng.Int(0, 3);
            t.c[0] = pal.Leaf(rng);
            t.c[1] = pal.wood;
            t.detail = rng.Chance(0.4) ? 1 : 0;
            b.Stand(t);
        }
        // The park bench stands on the lawn in front of the trees, never through a trunk.
        Item bench = b.Make("bench", g0 + gw * rng.Uniform(0.35, 0.65), ground + 34, 100, 52);
        b.Stand(bench);
    } else {
        Row(b, ground, night, square || rng.Chance(0.3));
    }
    // The sky fills in around the roofs once they stand.
    AddSky(b, ground * 0.5, rng.Int(1, 3));
    AddFlyingBirds(b, ground * 0.45, rng.Int(1, 2));
    if (setting == 2) {
        // The crossing's lights stand at the kerb on either side of it.
        for (int i = 0; i < 2; ++i) {
            Item tl = b.Make("trafficlight", 0, 0, 40, 130);
            tl.variant = rng.Int(0, 2);
            // The zebra stripes reach 60 to either side of crossX, so the lights stand outside
            // them. For crossX = 400 the stripes cover 340 to 460 and the lights are sought in 296
            // to 324 and 476 to 504.
            const double x = crossX + (i == 0 ? -90 : 90);
            b.PlaceOnGround(tl, x - 14, x + 14, roadY - 6, roadY + 4, 0.1, false, 0.12);
        }
    }
    // Goes before the loose furniture, while the pavement still has room: a table that can't be
    // placed costs the scene its whole focal group.
    Cafe(b, 80, w - 80, roadY - 10, roadY + 4);
    StreetFurniture(b, ground + 12, roadY + 6, rng.Int(8, 11), night);
    Traffic(b, roadY + 70, h - 8, rng.Int(4, 6));
    // Adds little at a time so that filling can stop close to its target. It captures by
    // reference, so it must not be kept beyond this call.
    b.FillTo([&] {
        StreetFurniture(b, ground + 12, roadY + 6, 1, night);
        AddFlyingBirds(b, ground * 0.45, 1);
    });
}

void Riverside(SceneBuilder& b, int w, int h) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    // Two riversides: a wide river between a paved quay and a grass bank; or a narrow canal with
    // stone walls and a brick towpath along the front.
    const int setting = rng.Int(0, 1);
    static const char* kSettings[] = {"river quay", "canal"};
    b.scene().setting = kSettings[setting];
    const double ground = h * rng.Uniform(0.46, 0.5);
    // The far quay is always 50 deep, while the river's lower edge depends on the setting. With h
    // = 600 and ground = 288 the water runs from 338 to 456 for the canal and to 504 for the quay.
    const double riverY0 = ground + 50, riverY1 = setting == 1 ? h * 0.76 : h * 0.84;
    const uint32_t s1 = rng.Seed32(), s2 = rng.Seed32();
    b.scene().backdrop = [=](Painter& p) {
        SkyGradient(p, w, 0, ground, pal.skyTop, pal.skyBottom);
        if (pal.night) Stars(p, w, ground * 0.6, s1, 70);
        Skyline(p, w, ground - 10, ground * 0.7, Mix(pal.far, pal.skyBottom, 0.35), s1, pal.night,
                Hex(0xFFE9A8));
        p.Fill(Rect(0, ground - 4, w, riverY0 - ground + 8), Hex(0xD8CBB8));
        p.Fill(Rect(0, ground - 4, w, 5), Darker(Hex(0xD8CBB8), 0.3));
        WaterBand(p, w, riverY0, riverY1, pal.water, pal.waterDeep, s2);
        if (setting == 1) {
            // Stone walls at both edges of the water, the towpath's bricks in rows.
            const Color stone = Hex(0xA8A0A8), brick = Hex(0xB8705A);
            p.Fill(Rect(0, riverY0, w, 8), stone);
            p.Fill(Rect(0, riverY1 - 8, w, 8), stone);
            p.Fill(Rect(0, riverY1, w, h - riverY1), brick);
            for (double y = riverY1 + 14; y < h; y += 14) p.Fill(Rect(0, y, w, 2), Darker(brick, 0.2));
            p.Fill(Rect(0, riverY1, w, 5), Darker(stone, 0.25));
            // The canal is finished here and skips the grass bank below; anything both settings
            // share has to be painted above the branch.
            return;
        }
        p.Fill(Rect(0, riverY1, w, h - riverY1), pal.ground);
        p.Fill(Rect(0, riverY1, w, 5), Darker(pal.ground, 0.25));
    };
    b.LandZones(ground - 4, riverY1, 0.8);
    // Same edges as the WaterBand in the painter; move them together.
    b.Zone(kZoneWater, 0, riverY0, w, riverY1);
    Row(b, ground, pal.night, rng.Chance(0.5));
    AddSky(b, ground * 0.5, rng.Int(1, 3));
    AddFlyingBirds(b, ground * 0.45, rng.Int(1, 3));
    Item bridge = b.Make("bridge", rng.Uniform(w * 0.3, w * 0.7), riverY1 - (setting == 1 ? 10 : 30),
                         rng.Uniform(380, 460), 80);
    bridge.c[0] = Hex(0xC9B79C);
    bridge.locked = true;
    b.Stand(bridge);
    // The bound is drawn again at each test. The first two tests pass with either value and the
    // third decides between two and three boats, so storing the bound in a variable would shift
    // the later draws.
    for (int i = 0; i < rng.Int(2, 3); ++i) {
        const bool sail = rng.Chance(0.4);
        Item boat = b.Make(sail ? "sailboat" : "rowboat", 0, 0, sail ? 90 : 90, sail ? 100 : 46);
        boat.c[1] = sail ? Hex(0xFFFDF5) : boat.c[1];
        boat.variant = rng.Int(0, 1);
        boat.detail = rng.Int(0, 3);
        boat.flip = rng.Chance(0.5);
        b.PlaceOnGround(boat, 30, w - 30, riverY0 + 40, riverY1 - 10, 0.2, i == 2);
    }
    // Only the strip just above the water is used, and again the café comes before the furniture
    // that competes for the quay.
    Cafe(b, 80, w - 80, riverY0 - 8, riverY0 - 2);
    StreetFurniture(b, ground + 10, riverY0 - 2, rng.Int(7, 8), pal.night);
    // A canal's towpath is paved: lamps and benches along it instead of plants.
    if (setting == 1)
        StreetFurniture(b, riverY1 + 30, h - 6, rng.Int(3, 4), pal.night, false);
    else
        AddPlants(b, riverY1 + 30, h - 6, rng.Int(5, 8));
    b.FillTo([&] {
        StreetFurniture(b, ground + 10, riverY0 - 2, 1, pal.night);
        if (setting == 1)
            StreetFurniture(b, riverY1 + 30, h - 6, 1, pal.night, false);
        else
            AddPlants(b, riverY1 + 30, h - 6, 1);
        AddFlyingBirds(b, ground * 0.45, 1);
    });
}

}  // namespace

Scene ComposeBuilding(uint64_t seed, int w, int h) {
    Rng rng(seed);
    Scene scene;
    scene.width = w;
    scene.height = h;
    // The number indexes kNames and also selects the palette and the layout below, so a new theme
    // has to be added in each place.
    const int theme = rng.Int(0, 3);
    static const char* kNames[] = {"street", "night street", "riverside", "square"};
    if (theme == 1)
        scene.palette = PickPalette(rng, {"night"});
    else
        scene.palette =
            PickPalette(rng, {"summer", "spring meadow", "sunset", "autumn", "dawn", "winter", "seaside"});
    scene.theme = std::string("building/") + kNames[theme];
    // Built once size and palette are set, since the layout functions read both through the
    // builder.
    SceneBuilder b(scene, rng);
    if (theme == 0 || theme == 3)
        Street(b, w, h, false, theme == 3);
    else if (theme == 1)
        Street(b, w, h, true);
    else
        Riverside(b, w, h);
    // Only the riverside gets foreground plants, added after its own filling is done and before
    // Finish.
    if (theme == 2) AddForegroundPlants(b, rng.Int(1, 2));
    b.Finish();
    return scene;
}

}  // namespace ts::stagegen
