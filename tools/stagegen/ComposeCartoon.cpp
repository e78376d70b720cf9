// Cartoon scenes: birthday parties, playgrounds, outer space, a candy land of friendly monsters.
#include <cmath>

#include "Backdrop.h"
#include "Compose.h"

namespace ts::stagegen {

namespace {

// Builds one figure without placing it: the zero position is filled in by whoever stands it. With
// scale 1 the factor s runs from 0.9 to 1.1, so figures come out 90 to 110 wide and 117 to 143
// tall. Draws come from the builder's generator in sequence, so adding or reordering one changes
// whatever is drawn after it for the same seed.
Item Character(SceneBuilder& b, const std::vector<std::string>& kinds, double scale = 1) {
    Rng& rng = b.rng();
    const std::string kind = rng.Pick(kinds);
    const double s = scale * rng.Uniform(0.9, 1.1);
    Item it = b.Make(kind, 0, 0, 100 * s, 130 * s);
    // Blends a fixed base tone with the colour the item came with, so robots and aliens stay
    // recognisable yet are not all alike.
    if (kind == "robot") it.c[0] = Mix(Hex(0xB8C4D8), it.c[0], 0.25);
    if (kind == "alien") it.c[0] = Mix(Hex(0x8FD86A), it.c[0], 0.2);
    // Int includes both ends, hence the minus one; a kind must have at least one variant for this
    // range to be valid.
    it.variant = rng.Int(0, KindOf(it.kind).variants - 1);
    // The mask drops detail bits the kind does not have: a draw of 14 (1110) against a details
    // mask of 5 (0101) leaves 4 (0100). Bits above the fourth are out of reach here.
    it.detail = static_cast<uint32_t>(rng.Int(0, 15)) & KindOf(it.kind).details;
    return it;
}

// Tries n ordinary figures and then extras hidden ones over the whole width, 40 in from each side.
// The result of each placement is ignored, so a figure that finds no room is dropped and the
// counts are upper limits.
void Cast(SceneBuilder& b, const std::vector<std::string>& kinds, int n, double y0, double y1, int extras,
          double scale = 1) {
    const double w = b.scene().width;
    // With n = 3 and extras = 1, passes 0 to 2 place ordinary figures and pass 3 a hidden one. The
    // ordinary ones go first and so have first choice of the ground.
    for (int i = 0; i < n + extras; ++i)
        b.PlaceOnGround(Character(b, kinds, scale), 40, w - 40, y0, y1, 0.25, i >= n, 0.12);
}

// The picture's focal group: a few characters gathered round one place (the cake table, the slide),
// each turned towards it, placed before the rest of the cast spreads out.
void Gather(SceneBuilder& b, const std::vector<std::string>& kinds, int n, double cx, double spread,
            double y0, double y1, double scale = 1) {
    // Each member is built once and the same item is offered at both distances, so a second try
    // changes its place but not its look or size.
    for (int i = 0; i < n; ++i) {
        Item it = Character(b, kinds, scale);
        // A member with no room close by stands a little further out.
        bool found = false;
        // For a spread of 190 the tries reach 190 and then 266. The second also lets the figure
        // stand lower, by (266 - 190) * 0.2 = 15.2; on the first try that term is zero.
        for (const double reach : {spread, spread * 1.4}) {
            // Clamped to 40 from the picture's edges, so a group near a side becomes lopsided: cx
            // = 240 in a width of 800 gives 50 to 430, then 40 to 506.
            const double x0 = std::max(40.0, cx - reach), x1 = std::min(b.scene().width - 40.0, cx + reach);
            // The single = is meant: it keeps the outcome for the test after the loop as well as
            // deciding the break.
            if ((found = b.PlaceOnGround(it, x0, x1, y0, y1 + (reach - spread) * 0.2, 0.1, false, 0.12)))
                break;
        }
        // Without this skip the lines below would turn and mark whatever was stood last before
        // this member, which may be the table or another guest.
        if (!found) continue;
        // Where the figure landed is known only after placement, so its direction is set on the
        // builder's own entry rather than before the search.
        Item& placed = b.LastStandingMutable();
        placed.flip = placed.x > cx;
        placed.focal = true;
    }
}

// Same scheme as Cast, for objects: n ordinary ones, then extras hidden ones, each dropped if it
// does not fit. Sizes are set per kind, since these objects differ far more in shape than the
// figures do.
void Props(SceneBuilder& b, const std::vector<std::string>& kinds, int n, double y0, double y1, int extras) {
    Rng& rng = b.rng();
    const double w = b.scene().width;
    for (int i = 0; i < n + extras; ++i) {
        const std::string kind = rng.Pick(kinds);
        // The fallback for a kind with no line below; a new kind added to a caller's list needs
        // its own size here unless a 60 by 60 square suits it.
        double iw = 60, ih = 60;
        // The comma joins both assignments under the one if, so the height follows the width just
        // drawn: 70 wide gives 63 tall.
        if (kind == "gift") iw = rng.Uniform(60, 80), ih = iw * 0.9;
        if (kind == "ball") iw = ih = rng.Uniform(44, 60);
        if (kind == "lollipop") iw = 50, ih = rng.Uniform(100, 130);
        if (kind == "icecream") iw = 48, ih = 90;
        if (kind == "mushroom") iw = ih = rng.Uniform(50, 66);
        if (kind == "flowerbed") iw = 100, ih = 56;
        if (kind == "crater") iw = rng.Uniform(80, 110), ih = 30;
        if (kind == "rocket") iw = 80, ih = 150;
        Item it = b.Make(kind, 0, 0, iw, ih);
        it.variant = rng.Int(0, KindOf(it.kind).variants - 1);
        // Only the two lowest detail bits can be switched on for props, against four for figures.
        it.detail = static_cast<uint32_t>(rng.Int(0, 3)) & KindOf(it.kind).details;
        if (kind == "mushroom") it.c[1] = Hex(0xFFF1DC);
        if (kind == "crater") it.c[0] = Hex(0xB8B4C8);
        if (kind == "rocket") it.c[1] = Hex(0xF5F5FA);
        b.PlaceOnGround(it, 40, w - 40, y0, y1, 0.25, i >= n, 0.15);
    }
}

// Scatters up to n balloons between y0 and y1; one that finds no room is left out.
void Balloons(SceneBuilder& b, double y0, double y1, int n) {
    const double w = b.scene().width;
    for (int i = 0; i < n; ++i) {
        Item it = b.Make("balloon", 0, 0, 46, 110);
        it.detail = b.rng().Int(0, 1);
        // The final flag goes to the last of a batch only: with n = 5 that is i = 4. A single
        // balloon, as the filler asks for, does not get it.
        b.PlaceInSky(it, 40, w - 40, y0, y1, n > 1 && i == n - 1);
    }
}

// Draws all random choices for the room first, stores the painting as a function, then adds items
// from the most important down: bunting, balloons, table and cake, pictures, guests, and last the
// loose props. Earlier items get first claim on the space, so moving a step changes what still
// fits after it.
void Party(SceneBuilder& b, int w, int h) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    // Three party rooms: bunting over a striped or dotted wall and a plank floor; crepe streamers
    // looping under the ceiling over a two-tone wall and a chequered floor; paper lanterns on strings
    // over a starry wallpaper and a carpet with a border.
    const int setting = rng.Int(0, 2);
    static const char* kSettings[] = {"bunting party", "streamer party", "lantern party"};
    b.scene().setting = kSettings[setting];
    const double floorY = h * rng.Uniform(0.6, 0.66);
    const bool stripes = rng.Chance(0.5);
    Color ribbons[4];
    // The palette must offer at least eight accents. The four picks are independent, so two
    // ribbons may share a colour.
    for (auto& c : ribbons) c = pal.accents[rng.Int(0, 7)];
    // Drawn for all three settings although only the lanterns use it, which keeps the later draws
    // in step whichever room was chosen.
    const uint32_t s1 = rng.Seed32();
    // The function is kept in the scene and can outlive this call, so it captures by value. It
    // uses no shared generator: choices are made above or come from a seed, so painting it again
    // gives the same wall.
    b.scene().backdrop = [=](Painter& p) {
        if (setting == 1) {
            SkyGradient(p, w, 0, floorY, Lighter(pal.wall, 0.1), pal.wall);
            // The lower wall starts at 0.55 of the floor line and the two parts add up to it: for
            // floorY = 360 it runs from 198 to 360. The rail painted next, from 192 to 200, covers
            // the seam.
            p.Fill(Rect(0, floorY * 0.55, w, floorY * 0.45), Mix(pal.wallAlt, pal.wall, 0.3));
            p.Fill(Rect(0, floorY * 0.55 - 6, w, 8), Mix(pal.wood, kWhite, 0.4));
        } else {
            SkyGradient(p, w, 0, floorY, pal.wall, Mix(pal.wall, pal.wallAlt, 0.7));
        }
        // Twenty columns are painted whatever the width; at 60 apart the last stripe ends at 19 *
        // 60 + 30 = 1170, so the count has to grow with any wider picture.
        for (int i = 0; i < 20; ++i) {
            if (setting == 2) {
                // The rows ignore the floor line: the last is centred on 8 * 52 + 26 = 442. The
                // floor is painted later over its full area and hides those that fall below it, so
                // wall patterns must stay ahead of it.
                for (int j = 0; j < 9; ++j)
                    p.Fill(Star(i * 56 + (j % 2) * 28 + 14, j * 52 + 26, 8, 3.5, 5),
                           WithAlpha(pal.wallAlt, 0.9));
            } else if (setting == 1) {
                // These dots keep to the lower wall: with floorY = 360 the rows lie at 222, 258,
                // 294 and 330, above the skirting that starts at 346.
                for (int j = 0; j < 4; ++j)
                    p.Fill(Circle(i * 60 + (j % 2) * 30 + 15, floorY * 0.55 + 24 + j * floorY * 0.1, 4),
                           WithAlpha(pal.wall, 0.8));
            } else if (stripes) {
                p.Fill(Rect(i * 60, 0, 30, floorY), WithAlpha(pal.wallAlt, 0.55));
            } else {
                for (int j = 0; j < 8; ++j)
                    p.Fill(Circle(i * 60 + (j % 2) * 30 + 10, j * 60 + 20, 7), WithAlpha(pal.wallAlt, 0.9));
            }
        }
        if (setting == 1) {
            // Crepe streamers in loops along the ceiling, twisted ribbons in four colours.
            for (int k = 0; k < 4; ++k) {
                // Each streamer starts 5 lower and hangs deeper than the one before. A curve whose
                // two control points both lie at y + sag dips three quarters of that, so the
                // first, at y = 6 with sag 34, reaches 31.5.
                const double sag = 34 + 12 * k, y = 6 + 5 * k;
                cairo_new_path(p.cr);
                cairo_move_to(p.cr, -20, y);
                // Each curve begins where the last one ended, so the step must equal the 170 added
                // in the end point. Starting at -20 and running past w keeps the ribbon's ends out
                // of the picture.
                for (double x = -20; x < w + 20; x += 170)
                    cairo_curve_to(p.cr, x + 40, y + sag, x + 130, y + sag, x + 170, y);
                cairo_set_line_width(p.cr, 7);
                SetColor(p.cr, ribbons[k]);
                cairo_stroke(p.cr);
            }
        }
        if (setting == 2) {
            // Paper lanterns hang on strings from the ceiling.
            Rng r(s1);
            // Lanterns are at most 44 wide and their centres at least 110 apart, so neighbours
            // stay clear of each other.
            for (double x = 40; x < w; x += r.Uniform(110, 150)) {
                const double y = r.Uniform(40, 80), rr = r.Uniform(16, 22);
                // The string ends inside the lantern, whose top is at y - 1.15 * rr, and is
                // painted first, so no gap shows: for rr = 20 it stops at y - 20 under a top at y
                // - 23.
                p.Line(x, 0, x, y - rr, Darker(pal.wall, 0.4), 1.5);
                const Color c = ribbons[r.Int(0, 3)];
                p.Shape(Ellipse(x, y, rr, rr * 1.15), c);
                for (int k = -1; k <= 1; ++k)
                    p.Line(x + k * rr * 0.5, y - rr, x + k * rr * 0.5, y + rr, Darker(c, 0.15), 1.2);
                p.Fill(Rect(x - rr * 0.5, y - rr * 1.25, rr, 5), Darker(c, 0.35));
            }
        }
        p.Fill(Rect(0, floorY - 14, w, 14), Mix(pal.wood, kWhite, 0.55));
        if (setting == 1) {
            p.Fill(Rect(0, floorY, w, h - floorY), Lighter(pal.floor, 0.1));
            for (double y = floorY; y < h; y += 40)
                for (double x = (static_cast<int>((y - floorY) / 40) % 2) * 40; x < w; x += 80)
                    p.Fill(Rect(x, y, 40, 40), Darker(pal.floor, 0.12));
        } else if (setting == 2) {
            const Color carpet = Mix(pal.wallAlt, pal.floor, 0.5);
            p.Fill(Rect(0, floorY, w, h - floorY), Darker(carpet, 0.1));
            p.Fill(Rect(30, floorY + 14, w - 60, h - floorY), carpet);
            // The border is as tall as the floor but starts 26 lower, so its bottom edge falls
            // below the picture and the carpet seems to run on towards the viewer.
            p.Stroke(Rect(44, floorY + 26, w - 88, h - floorY), Lighter(carpet, 0.3), 4);
        } else {
            p.Fill(Rect(0, floorY, w, h - floorY), pal.floor);
            for (double y = floorY + 22; y < h; y += 34) p.Fill(Rect(0, y, w, 3), Darker(pal.floor, 0.12));
        }
    };
    // The bunting party's bunting across the wall or in two swags; the table in the middle or to a side.
    b.RoomZones(floorY);
    const bool across = rng.Chance(0.5);
    if (setting == 0 && across) {
        Item bunt = b.Make("bunting", w / 2, 70, w - 40, 70);
        bunt.locked = true;
        b.Put(bunt);
    } else if (setting == 0) {
        for (int i = 0; i < 2; ++i) {
            // Two swags side by side, the right one 24 lower. In a width of 800 they span 15 to
            // 385 and 415 to 785, leaving 30 between them.
            Item bunt = b.Make("bunting", w * (0.25 + 0.5 * i), 60 + 24 * i, w / 2 - 30, 60);
            bunt.locked = true;
            b.Put(bunt);
        }
    }
    // Balloons float free, or the streamer party ties them in two bunches at the ends of the room.
    if (setting == 1) {
        for (int i = 0; i < 2; ++i) {
            const double bx = i == 0 ? rng.Uniform(60, 200) : rng.Uniform(w - 200, w - 60);
            // The count is drawn once, as the loop starts, and then counted down.
            for (int k = rng.Int(2, 3); k > 0; --k) {
                Item it = b.Make("balloon", 0, 0, 46, 110);
                it.detail = rng.Int(0, 1);
                b.PlaceInSky(it, bx - 90, bx + 90, 40, floorY - 40);
            }
        }
    }
    // The streamer party has already tried for four to six balloons in its bunches, so it gets
    // only one or two loose ones. The bunting party's begin lower, to leave room for the flags.
    Balloons(b, setting == 0 ? 60 : 30, floorY - 60, setting == 1 ? rng.Int(1, 2) : rng.Int(4, 6));
    const int tableAt = rng.Int(0, 2);
    // For a width of 800 the table's centre falls in 304 to 496, 160 to 240 or 560 to 640.
    const double tx = tableAt == 0   ? rng.Uniform(w * 0.38, w * 0.62)
                      : tableAt == 1 ? rng.Uniform(w * 0.2, w * 0.3)
                                     : rng.Uniform(w * 0.7, w * 0.8);
    Item table = b.Make("partytable", tx, floorY + 30, 260, 110);
    // The surface lies 107 above the table's base while the table is 110 tall, so things rest 3
    // below its upper edge. The cake, gift and ice cream repeat this sum and must change along
    // with it.
    b.SurfaceZone(kZoneTableTop, tx - 130, tx + 130, floorY + 30 - 107);
    table.c[0] = pal.accents[rng.Int(0, 7)];
    table.focal = true;
    b.Stand(table);
    b.scene().focus = "a birthday round the cake";
    // At most 60 off centre and 48 to either side, the cake reaches 108 from the middle of a top
    // that extends 130.
    Item cake = b.Make("cake", tx + rng.Uniform(-60, 60), floorY + 30 - 107, 96, 96);
    cake.detail = rng.Int(0, 1);
    b.StandOn(cake, floorY + 31);
    for (int i = 0; i < 2; ++i) {
        Item g = b.Make(i == 0 ? "gift" : "icecream", tx + (i == 0 ? -95 : 100), floorY + 30 - 107,
                        i == 0 ? 50 : 38, i == 0 ? 46 : 70);
        g.variant = rng.Int(0, 1);
        g.detail = rng.Int(0, 1);
        b.StandOn(g, floorY + 31);
    }
    // Pictures on the party room's wall, under the bunting and clear of the cake.
    b.Avoid(Box{tx - 140, floorY - 190, tx + 140, floorY + 40});
    for (int i = rng.Int(1, 2); i > 0; --i) {
        const double s = rng.Uniform(60, 84);
        Item fr = b.Make("frame", 0, 0, s, s * rng.Uniform(0.8, 1.2));
        fr.c[0] = pal.wood;
        fr.variant = rng.Int(0, 3);
        fr.margin = 6;
        b.PlaceInSky(fr, 40, w - 40, 120, floorY - 70);
    }
    // The box was meant for the pictures alone, so it is lifted before guests are placed round the
    // same table.
    b.ClearAvoid();
    // The guests gather in front of the cake table.
    Gather(b, {"blob", "blob", "robot", "monster"}, rng.Int(3, 4), tx, 190, floorY + 60, floorY + 120);
    Cast(b, {"blob", "blob", "robot", "monster"}, rng.Int(2, 4), floorY + 40, h - 8, 1);
    Props(b, {"gift", "gift", "ball", "lollipop"}, rng.Int(5, 7), floorY + 30, h - 8, 1);
    // Each call offers one prop and one balloon, none of them hidden. Unlike the backdrop, this
    // function captures by reference and is meant to be used only while FillTo runs.
    b.FillTo([&] {
        Props(b, {"gift", "ball", "lollipop", "icecream"}, 1, floorY + 30, h - 8, 0);
        Balloons(b, 60, floorY - 60, 1);
    });
}

// Paints one of three grounds below a shared sky and hills, then places the large play equipment
// before the smaller things, since it needs the most room. Heights hang on hy, the far edge of the
// ground, so items follow when it moves.
void Playground(SceneBuilder& b, int w, int h) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    // Three playgrounds: in the park on grass round a sandpit; a schoolyard behind a brick wall, on a
    // paved yard with a hopscotch; or a woodland playground on bark chips before a wall of trees.
    const int setting = rng.Int(0, 2);
    static const char* kSettings[] = {"park playground", "schoolyard", "woodland playground"};
    b.scene().setting = kSettings[setting];
    const double hy = h * rng.Uniform(0.38, 0.44);
    const uint32_t s1 = rng.Seed32(), s2 = rng.Seed32();
    const double hop = rng.Uniform(w * 0.3, w * 0.7);
    b.scene().backdrop = [=](Painter& p) {
        // The sky runs to hy + 40 although the ground starts at hy + 20; the overlap leaves no
        // unpainted strip between them.
        SkyGradient(p, w, 0, hy + 40, pal.skyTop, pal.skyBottom);
        Hills(p, w, hy, 40, hy + 40, Mix(pal.far, pal.skyBottom, 0.25), s1, true, 3);
        if (setting == 1) {
            const Color brick = Hex(0xC8735A), yard = Hex(0xB8B4C0);
            GroundBand(p, w, hy + 20, h, yard, s2, false);
            // The wall is wider than the picture by 10 on each side, which puts its end outlines
            // out of sight, and its foot at hy + 24 overlaps the yard.
            p.ShapeLine(Rect(-10, hy - 16, w + 20, 40), brick, Darker(brick, 0.3), kOutline);
            // Bricks are 30 by 11 on a grid of 32 by 13, so the wall's own colour shows through as
            // joints 2 wide. Odd rows shift by 16, half a brick.
            for (int row = 0; row < 3; ++row)
                for (double x = (row % 2) * 16 - 10; x < w; x += 32)
                    p.Fill(Rect(x + 1, hy - 15 + row * 13, 30, 11),
                           Mix(brick, Hex(0xE89A7A), 0.2 * ((row + static_cast<int>(x)) % 3)));
            p.Fill(Rect(-10, hy - 22, w + 20, 6), Darker(brick, 0.2));
            // The hopscotch: chalk squares up the yard.
            const double y0 = h * 0.93;
            for (int i = 0; i < 6; ++i) {
                // Squares shrink as they climb, to suggest distance: from 34 wide at the bottom to
                // 24 at the sixth. For h = 600 the first stands on 558 and the last on 438.
                const double y = y0 - i * 24, sq = 34 - i * 2;
                cairo_new_path(p.cr);
                Rect(hop - sq / 2, y - 22, sq, 22)(p.cr);
                cairo_set_line_width(p.cr, 3);
                SetColor(p.cr, WithAlpha(kWhite, 0.85));
                cairo_stroke(p.cr);
            }
            // Leaves only the painting function; the park's grass and sandpit further down would
            // otherwise cover the yard.
            return;
        }
        if (setting == 2) {
            const Color chips = Mix(Hex(0xB88A5A), pal.ground, 0.25);
            GroundBand(p, w, hy + 20, h, pal.ground, s2, true);
            p.ShapeLine(Ellipse(w * 0.5, h * 0.8, w * 0.46, h * 0.16), chips, Darker(chips, 0.3), kOutline);
            // A generator of its own, restarted from the same seed at each painting, so the flecks
            // stay where they are.
            Rng r(s2);
            for (int i = 0; i < 60; ++i)
                p.Fill(
                    Ellipse(w * 0.5 + r.Uniform(-0.4, 0.4) * w, h * 0.8 + r.Uniform(-0.12, 0.12) * h, 5, 2),
                    Darker(chips, 0.15));
            return;
        }
        GroundBand(p, w, hy + 20, h, pal.ground, s2, true);
        p.ShapeLine(Ellipse(w * 0.5, h * 0.86, w * 0.3, h * 0.09), Hex(0xF2D49B), Darker(Hex(0xF2D49B), 0.3),
                    kOutline);
    };
    b.LandZones(hy + 20, hy + 80);
    AddSky(b, hy, rng.Int(2, 3));
    if (setting == 2)
        for (int i = 0; i < 8; ++i) {
            const double s = rng.Uniform(60, 90);
            // Eight trunks spread evenly and then shifted by up to 20: in a width of 800 they are
            // about 103 apart, from 40 to 760. They are put at these spots directly, with no
            // search for free ground.
            Item t = b.Make("tree", 40 + (w - 80) * i / 7.0 + rng.Uniform(-20, 20), hy + 24, s,
                            s * rng.Uniform(1.6, 2.0));
            // Variant 1 comes up in half the cases outright and in a quarter of the rest, so about
            // five trees in eight have it.
            t.variant = rng.Chance(0.5) ? 1 : rng.Int(0, 3);
            t.c[0] = Darker(pal.Leaf(rng), 0.1);
            t.c[1] = pal.wood;
            t.locked = true;
            b.Put(t);
        }
    for (int i = 0; i < rng.Int(2, 4); ++i) {
        const double s = rng.Uniform(80, 110);
        Item t = b.Make("tree", 0, 0, s, s * 1.5);
        t.variant = rng.Int(0, 3);
        t.c[0] = pal.Leaf(rng);
        t.c[1] = pal.wood;
        t.c[2] = Hex(0xE8503A);
        t.detail = rng.Int(0, 1);
        b.PlaceOnGround(t, 20, w - 20, hy + 30, hy + 60, 0.2);
    }
    std::vector<std::string> big = {"slide", "swing", "seesaw"};
    rng.Shuffle(big);
    const double slots[3] = {w * 0.2, w * 0.5, w * 0.8};
    // Two of the three shuffled pieces are used, and i * 2 picks the outer slots: in a width of
    // 800 they stand within 40 of 160 and 640.
    for (int i = 0; i < 2; ++i) {
        const bool slide = big[static_cast<size_t>(i)] == "slide";
        const bool swing = big[static_cast<size_t>(i)] == "swing";
        Item it = b.Make(big[static_cast<size_t>(i)], slots[i * 2] + rng.Uniform(-40, 40),
                         hy + rng.Uniform(120, 150),
                         slide   ? 190
                         : swing ? 170
                                 : 200,
                         slide   ? 170
                         : swing ? 160
                                 : 80);
        it.variant = rng.Int(0, 1);
        it.detail = rng.Int(0, 1);
        b.Stand(it);
        // Friends queue and watch at the first piece: the picture's focal group.
        if (i == 0) b.scene().focus = "friends at the " + big[0];
        // Runs before the second piece is stood, so the friends choose their ground first. The
        // centre comes from the first piece's own x, which already includes its random shift.
        if (i == 0)
            Gather(b, {"blob", "blob", "robot", "monster"}, rng.Int(3, 4), it.x, 170, it.y + 10, it.y + 90,
                   0.9);
    }
    Cast(b, {"blob", "blob", "blob", "robot", "monster"}, rng.Int(3, 4), hy + 130, h - 8, 1, 0.9);
    Props(b, {"ball", "ball", "flowerbed", "mushroom"}, rng.Int(4, 8), hy + 80, h - 8, 1);
    Balloons(b, 40, hy + 60, rng.Int(1, 2));
    b.FillTo([&] {
        Props(b, {"ball", "flowerbed", "mushroom"}, 1, hy + 80, h - 8, 0);
        Cast(b, {"blob", "robot"}, 1, hy + 130, h - 8, 0, 0.8);
    });
}

// Chooses the landing and its colours, stores the painting, then fills the sky before the ground.
// The rocket and its crew are placed ahead of the loose rocks, craters and remaining cast, to have
// the open ground they need.
void Space(SceneBuilder& b, int w, int h) {
    Rng& rng = b.rng();
    // Three landings: grey moon dust under open stars; a low horizon under a huge ringed planet
    // rising behind it; or a red planet of jagged ridges.
    const int setting = rng.Int(0, 2);
    static const char* kSettings[] = {"moon under the stars", "under a ringed planet", "red planet"};
    b.scene().setting = kSettings[setting];
    // The ringed planet gets a lower horizon, so more sky is left for it: for h = 600 the ground
    // starts at 420 to 444 rather than 384 to 420.
    const double groundY = h * (setting == 1 ? rng.Uniform(0.7, 0.74) : rng.Uniform(0.64, 0.7));
    const uint32_t s1 = rng.Seed32(), s2 = rng.Seed32();
    // The red planet takes its lower sky and ground colours without a draw, while the other two
    // settings draw for both, so the random sequence runs differently from here on.
    const Color top = rng.Chance(0.5) ? Hex(0x1B1640) : Hex(0x0F2340), bottom = setting == 2 ? Hex(0x7A3A4A)
                                                                                : rng.Chance(0.5)
                                                                                    ? Hex(0x4A3A7A)
                                                                                    : Hex(0x2E4E7A);
    const Color moon = setting == 2 ? Hex(0xD88A64) : rng.Chance(0.5) ? Hex(0xC9C4D8) : Hex(0xD8C4B8);
    const double bigX = rng.Uniform(w * 0.3, w * 0.7);
    b.scene().backdrop = [=](Painter& p) {
        SkyGradient(p, w, 0, h, top, bottom);
        Stars(p, w, groundY, s1, setting == 0 ? 160 : 90);
        if (setting == 1) {
            // Its ring behind it, the planet, then the ring's near half over it.
            const double r = w * 0.22, cy = groundY + r * 0.3;
            const Color ring = Hex(0xF2D49B), body = Hex(0x8FB8E8);
            cairo_save(p.cr);
            cairo_translate(p.cr, bigX, cy);
            // Squashing the vertical axis turns the circle into a flat ellipse, here about 282 by
            // 62 in half-widths for w = 800. Angles from pi to two pi are the upper half, as y
            // points down.
            cairo_scale(p.cr, 1, 0.22);
            cairo_new_path(p.cr);
            cairo_arc(p.cr, 0, 0, r * 1.6, M_PI, 2 * M_PI);
            // Restored before the stroke on purpose: the path keeps its squashed shape, but the
            // pen does not, so the ring's line is equally thick all round.
            cairo_restore(p.cr);
            cairo_set_line_width(p.cr, 14);
            SetColor(p.cr, WithAlpha(ring, 0.8));
            cairo_stroke(p.cr);
            p.Shape(Circle(bigX, cy, r), body, kShade | kOutline);
            for (int i = 1; i < 4; ++i)
                p.Fill(Rect(bigX - r, cy - r + r * 0.45 * i, 2 * r, r * 0.12),
                       WithAlpha(Darker(body, 0.15), 0.4));
            cairo_save(p.cr);
            cairo_translate(p.cr, bigX, cy);
            cairo_scale(p.cr, 1, 0.22);
            cairo_new_path(p.cr);
            cairo_arc(p.cr, 0, 0, r * 1.6, 0, M_PI);
            cairo_restore(p.cr);
            cairo_set_line_width(p.cr, 14);
            SetColor(p.cr, WithAlpha(ring, 0.9));
            cairo_stroke(p.cr);
        }
        // Painted before the hills, which then hide the feet of the ridges.
        if (setting == 2)
            Mountains(p, w, groundY + 10, 120, groundY + 30, Darker(moon, 0.25), Darker(moon, 0.1), s2, 5);
        Hills(p, w, groundY, setting == 1 ? 12 : 30, h, moon, s2, true, 4);
        GroundBand(p, w, groundY + 25, h, moon, s2, false);
    };
    b.LandZones(groundY, groundY + 60);
    for (int i = 0; i < rng.Int(2, 3); ++i) {
        const double s = rng.Uniform(90, 130);
        Item pl = b.Make("planet", 0, 0, s * (1 + 0.5), s);
        pl.variant = rng.Int(0, 1);
        pl.detail = rng.Int(0, 1);
        b.PlaceInSky(pl, 30, w - 30, 20, groundY - 60);
    }
    // Small moons far off.
    for (int i = 0; i < rng.Int(1, 2); ++i) {
        const double s = rng.Uniform(46, 62);
        Item pl = b.Make("planet", 0, 0, s * 1.5, s);
        pl.variant = 1;
        b.PlaceInSky(pl, 30, w - 30, 20, groundY - 80);
    }
    for (int i = 0; i < rng.Int(5, 7); ++i) {
        Item sp = b.Make("sparkle", 0, 0, 40, 40);
        sp.c[0] = Hex(0xFFE98A);
        sp.variant = rng.Int(0, 1);
        b.PlaceInSky(sp, 30, w - 30, 20, groundY - 30, i == 6);
    }
    Item ufo = b.Make("ufo", 0, 0, 130, 80);
    ufo.detail = rng.Int(0, 3);
    b.PlaceInSky(ufo, 40, w - 40, 30, groundY - 40);
    Item flying = b.Make("rocket", 0, 0, 80, 150);
    flying.c[1] = Hex(0xF5F5FA);
    flying.variant = 1;
    flying.detail = 1;
    b.PlaceInSky(flying, 40, w - 40, 30, groundY - 20);
    // Moon rocks among the craters.
    auto moonRock = [&](bool hidden) {
        Item r = b.Make("rock", 0, 0, rng.Uniform(60, 90), 46);
        r.c[0] = Mix(moon, setting == 2 ? Hex(0x6E3A3A) : Hex(0x6E6688), 0.35);
        r.variant = rng.Int(0, 1);
        r.detail = rng.Int(0, 1);
        b.PlaceOnGround(r, 40, w - 40, groundY + 20, h - 10, 0.3, hidden);
    };
    // The focal group: the crew gathered round their landed rocket.
    {
        // The range for ry needs groundY + 90 to stay above h - 40; with the ground at its lowest,
        // 0.74 of h, that takes a height of at least 500.
        const double rx = rng.Uniform(w * 0.25, w * 0.75), ry = rng.Uniform(groundY + 90, h - 40);
        Item rocket = b.Make("rocket", 0, 0, 96, 180);
        rocket.c[1] = Hex(0xF5F5FA);
        rocket.detail = 0;
        // Taken before the rocket is placed, so that FocalSince starts at the rocket and leaves
        // out whatever stood earlier. The crew needs no such mark, because Gather sets focal on
        // each member.
        const size_t mark = b.StandingCount();
        if (b.PlaceOnGround(rocket, rx - 20, rx + 20, ry - 4, ry + 4, 0.25, false, 0.15)) b.FocalSince(mark);
        b.scene().focus = "the crew at their rocket";
        Gather(b, {"alien", "alien", "robot"}, 3, rx, 200, ry - 20, ry + 40, 0.9);
    }
    for (int i = rng.Int(2, 4); i > 0; --i) moonRock(false);
    Props(b, {"crater", "crater", "rocket"}, rng.Int(4, 6), groundY + 20, h - 10, 0);
    Cast(b, {"alien", "alien", "robot", "robot", "blob"}, rng.Int(3, 4), groundY + 40, h - 8, 1, 0.9);
    b.FillTo([&] {
        Props(b, {"crater", "rocket"}, 1, groundY + 20, h - 10, 0);
        moonRock(false);
        Item s = b.Make("sparkle", 0, 0, 34, 34);
        s.variant = rng.Int(0, 1);
        s.c[0] = Hex(0xFFE27A);
        b.PlaceInSky(s, 40, w - 40, 30, groundY - 30);
    });
}

// Works like the playground but with sweets: hy sets the far edge, the painting is stored first,
// and the ball game is placed before the sweets and the other monsters.
void CandyLand(SceneBuilder& b, int w, int h) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    // Three candy lands: rainbow hills; a chocolate river winding across below pink sugar mountains;
    // or a candy-striped path winding up to a gumdrop hill.
    const int setting = rng.Int(0, 2);
    static const char* kSettings[] = {"rainbow hills", "chocolate river", "candy path"};
    b.scene().setting = kSettings[setting];
    const double hy = h * rng.Uniform(0.42, 0.48);
    const uint32_t s1 = rng.Seed32(), s2 = rng.Seed32();
    // One x serves the rainbow's centre, the gumdrop hill and the start of the path, so the path
    // sets out from the hill.
    const double rcx = rng.Uniform(w * 0.3, w * 0.7);
    // The river's banks are fixed once and used both for painting it and for the water zone below,
    // so the two cannot drift apart.
    const double cy0 = hy + 64, cy1 = hy + 94;
    b.scene().backdrop = [=](Painter& p) {
        SkyGradient(p, w, 0, hy + 40, pal.skyTop, pal.skyBottom);
        if (setting == 1) {
            Mountains(p, w, hy + 10, hy * 0.6, hy + 40, Hex(0xF4A3C8), Hex(0xFFF6FA), s1, 4);
            Hills(p, w, hy + 40, 20, h, pal.ground, s2, true, 4);
            GroundBand(p, w, hy + 60, h, pal.ground, s2, true);
            Stream(p, w, cy0, cy1, Hex(0x9A5A3A), Hex(0x6E3A22), Hex(0xF2D0A0), s1);
            return;
        }
        if (setting == 2) {
            // The hill is a full ellipse with its top at hy - 70; its lower half disappears under
            // the ground painted after it.
            p.ShapeLine(Ellipse(rcx, hy + 40, 220, 110), Hex(0xB890E8), Darker(Hex(0xB890E8), 0.3), kOutline);
            for (int i = 0; i < 5; ++i)
                p.Fill(Circle(rcx - 150 + 75 * i, hy - 20 - 30 * (i % 2), 12),
                       Hex(i % 2 ? 0xFF8A8A : 0x8FE3A0));
            Hills(p, w, hy + 40, 20, h, pal.ground, s2, true, 4);
            GroundBand(p, w, hy + 60, h, pal.ground, s2, true);
            // The path ends at the mirrored x, 20 below the bottom edge: from 300 in a width of
            // 800 it leads to 500.
            Trail(p, rcx, hy + 50, w - rcx, h + 20, 30, 220, Hex(0xFFF0F4), s1);
            return;
        }
        const Color bands[5] = {Hex(0xFF8A8A), Hex(0xFFC46B), Hex(0xFFF08A), Hex(0x8FE3A0), Hex(0x8FC8FF)};
        // Each arc's radius is 16 smaller than the last, from 300 to 236, matching the line width,
        // so the bands touch without gaps. The hills are painted afterwards and cover the
        // rainbow's feet.
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(p.cr);
            cairo_arc(p.cr, rcx, hy + 40, 300 - i * 16, M_PI, 2 * M_PI);
            cairo_set_line_width(p.cr, 16);
            SetColor(p.cr, WithAlpha(bands[i], 0.75));
            cairo_stroke(p.cr);
        }
        Hills(p, w, hy, 50, hy + 50, Mix(pal.far, pal.skyBottom, 0.2), s1, true, 3);
        Hills(p, w, hy + 40, 20, h, pal.ground, s2, true, 4);
        GroundBand(p, w, hy + 60, h, pal.ground, s2, true);
    };
    b.LandZones(hy + 40, hy + 100);
    if (setting == 1) b.Zone(kZoneWater, 0, cy0, w, cy1);
    AddSky(b, hy, rng.Int(2, 3));
    // The focal group: a game of ball.
    {
        const double gx = rng.Uniform(w * 0.3, w * 0.7), gy = rng.Uniform(hy + 170, h - 50);
        Item ball = b.Make("ball", 0, 0, 54, 54);
        ball.variant = rng.Int(0, 1);
        ball.detail = rng.Int(0, 1);
        const size_t mark = b.StandingCount();
        // The ball lies 20 to 30 above gy and the players stand from gy - 20 down to gy + 30, so
        // none of them stands behind the ball.
        if (b.PlaceOnGround(ball, gx - 10, gx + 10, gy - 30, gy - 20, 0.25, false, 0.15)) b.FocalSince(mark);
        b.scene().focus = "a game of ball";
        Gather(b, {"monster", "blob", "monster"}, 3, gx, 220, gy - 20, gy + 30);
    }
    // Sweets go before the cast here, so they have first choice of the ground and the figures fit
    // in between.
    Props(b, {"lollipop", "lollipop", "icecream", "mushroom"}, rng.Int(9, 12), hy + 50, h - 10, 1);
    Cast(b, {"monster", "monster", "blob", "alien"}, rng.Int(4, 6), hy + 110, h - 8, 1);
    Balloons(b, 40, hy, rng.Int(1, 2));
    b.FillTo([&] {
        Props(b, {"lollipop", "icecream", "mushroom", "ball"}, 1, hy + 50, h - 10, 0);
        Cast(b, {"monster", "blob"}, 1, hy + 110, h - 8, 0, 0.8);
    });
}

}  // namespace

// Turns a seed and a size into a finished scene. One generator, started from the seed, drives
// everything in order: theme, palette, the theme's own composer, then the foreground plants. Size,
// palette and theme name are set before the builder receives the scene, because the composers read
// them through it.
Scene ComposeCartoon(uint64_t seed, int w, int h) {
    Rng rng(seed);
    Scene scene;
    scene.width = w;
    scene.height = h;
    const int theme = rng.Int(0, 3);
    static const char* kNames[] = {"party", "playground", "space", "candy land"};
    // One row per theme, in the same order as the names above and the cases below; a new theme
    // needs an entry in each, and a wider draw. Candy land lists candy twice, giving it two
    // chances in four.
    static const std::vector<std::vector<std::string>> kPalettes = {
        {"candy", "spring meadow", "summer", "autumn", "dawn"},
        {"summer", "spring meadow", "dawn", "tropical", "autumn"},
        {"night"},
        {"candy", "candy", "tropical", "dawn"}};
    scene.palette = PickPalette(rng, kPalettes[static_cast<size_t>(theme)]);
    scene.theme = std::string("cartoon/") + kNames[theme];
    SceneBuilder b(scene, rng);
    switch (theme) {
        case 0:
            Party(b, w, h);
            break;
        case 1:
            Playground(b, w, h);
            break;
        case 2:
            Space(b, w, h);
            break;
        default:
            CandyLand(b, w, h);
            break;
    }
    // Only the playground and candy land, the two settings with growing ground, get plants in
    // front. They are added after the composer has run, and Finish has to follow as the last step
    // on the builder.
    if (theme == 1 || theme == 3) AddForegroundPlants(b, rng.Int(1, 2));
    b.Finish();
    return scene;
}

}  // namespace ts::stagegen
