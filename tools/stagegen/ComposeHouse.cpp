// Rooms: living rooms, kitchens, bedrooms and play rooms, furnished along the back wall with
// things on the furniture and toys on the floor.
#include "Backdrop.h"
#include "Compose.h"
#include "Grammar.h"

namespace ts::stagegen {

namespace {

// Fabric draws an index from 0 to 7 and Wood one from 0 to 3, so those bounds must change along
// with the lengths of these tables.
const uint32_t kFabrics[] = {0x5B8DD9, 0xE8735A, 0x7BC47F, 0xF2B84B, 0x9C7BD1, 0x3FB8AF, 0xE86A92, 0x8C9BB0};
const uint32_t kWoods[] = {0xB5793F, 0xC98B5B, 0x9C6B43, 0xD9A86C};

// The sizes are for small scenes. WallRow enlarges them by 1.15 when the scene is at least 500
// high, so a bookshelf of 130 by 240 becomes 149.5 by 276.
struct Furniture {
    std::string kind;
    double w, h;
    double top;  // height of the surface things can stand on (0 = none)
};

Color Fabric(Rng& rng) {
    return Hex(kFabrics[rng.Int(0, 7)]);
}
Color Wood(Rng& rng) {
    return Hex(kWoods[rng.Int(0, 3)]);
}

// How a room's backdrop varies beyond its palette: where the wall tiles run, a panelled lower wall,
// a row of wall cupboards, and the floor.
struct RoomStyle {
    double tileX0 = 0, tileX1 = 1e9;                    // the tiled band's extent
    bool panels = false;                                // wooden panelling up to a rail
    double cupX0 = 0, cupX1 = 0, cupY0 = 0, cupY1 = 0;  // wall cupboards (none when empty)
    int floor = -1;     // 0 planks, 1 checks, 2 black and white tiles, 3 fitted carpet; -1 planks or checks
    bool rail = false;  // a plain wall with a picture rail instead of a pattern
    Color cupboard;
};

void Backdrop(SceneBuilder& b, int w, int h, double floorY, bool tiles, const RoomStyle& style = {}) {
    Rng& rng = b.rng();
    const Palette pal = b.pal();
    const int pattern = rng.Int(0, 2);
    const Color wall = pal.wall, alt = pal.wallAlt;
    const Color floor = Mix(pal.floor, Wood(rng), 0.4);
    const bool planksPick = rng.Chance(0.7);
    const int floorStyle = style.floor >= 0 ? style.floor : planksPick ? 0 : 1;
    const Color panel = Mix(Wood(rng), wall, 0.35);
    b.scene().backdrop = [=](Painter& p) {
        SkyGradient(p, w, 0, floorY, Lighter(wall, 0.2), wall);
        if (style.rail) {
            p.Fill(Rect(0, 0, w, 22), Lighter(wall, 0.3));
            p.Fill(Rect(0, 22, w, 4), Darker(wall, 0.25));
            p.Fill(Rect(0, floorY * 0.5, w, floorY * 0.5), WithAlpha(alt, 0.45));
            p.Fill(Rect(0, floorY * 0.5 - 5, w, 6), Darker(wall, 0.2));
        } else if (pattern == 0) {
            for (int x = 0; x < w; x += 64) p.Fill(Rect(x, 0, 28, floorY), WithAlpha(alt, 0.6));
        } else if (pattern == 1) {
            for (int y = 30; y < floorY; y += 56)
                for (int x = (y / 56 % 2) * 28; x < w; x += 56)
                    p.Fill(Circle(x + 14, y, 5), WithAlpha(alt, 0.9));
        } else {
            for (int y = 24; y < floorY; y += 48)
                for (int x = (y / 48 % 2) * 30; x < w; x += 60)
                    p.Fill(Star(x + 15, y, 8, 3.5, 4), WithAlpha(alt, 0.9));
        }
        if (style.panels) {
            const double py = floorY - 130;
            p.Fill(Rect(0, py, w, 130), panel);
            for (double x = 0; x < w; x += 46) p.Fill(Rect(x, py, 3, 130), Darker(panel, 0.15));
            p.Fill(Rect(0, py - 8, w, 10), Lighter(panel, 0.15));
            p.Fill(Rect(0, py + 1, w, 2), Darker(panel, 0.3));
        }
        if (tiles) {
            const double ty = floorY - 150, x0 = std::max(0.0, style.tileX0),
                         x1 = std::min<double>(w, style.tileX1);
            p.Fill(Rect(x0, ty, x1 - x0, 150), Hex(0xF5F5F0));
            for (double y = ty; y < floorY; y += 30) p.Fill(Rect(x0, y, x1 - x0, 2), Hex(0xD8D8E0));
            for (double x = x0; x < x1; x += 30) p.Fill(Rect(x, ty, 2, 150), Hex(0xD8D8E0));
        }
        if (style.cupX1 > style.cupX0) {
            // Wall cupboards: a row of doors with knobs under a cornice.
            const double cw = style.cupX1 - style.cupX0, ch = style.cupY1 - style.cupY0;
            const int doors = std::max(2, static_cast<int>(cw / 90));
            p.Shape(Rect(style.cupX0, style.cupY0, cw, ch), style.cupboard, kShade | kOutline);
            for (int i = 0; i < doors; ++i) {
                const double dx = style.cupX0 + 6 + i * (cw - 12) / doors;
                p.Shape(RoundRect(dx, style.cupY0 + 8, (cw - 12) / doors - 6, ch - 16, 4),
                        Lighter(style.cupboard, 0.1), kOutline);
                p.Fill(Circle(dx + ((cw - 12) / doors - 6) * (i % 2 ? 0.15 : 0.85), style.cupY1 - 18, 3.5),
                       Darker(style.cupboard, 0.4));
            }
            p.Fill(Rect(style.cupX0 - 6, style.cupY0 - 6, cw + 12, 8), Darker(style.cupboard, 0.15));
        }
        p.Fill(Rect(0, floorY - 12, w, 12), Hex(0xFFFDF5));
        p.Fill(Rect(0, floorY - 2, w, 3), Darker(wall, 0.35));
        SkyGradient(p, w, floorY, h, floor, Darker(floor, 0.08));
        if (floorStyle == 0) {
            for (double y = floorY + 24; y < h; y += 30) p.Fill(Rect(0, y, w, 2.5), Darker(floor, 0.15));
        } else if (floorStyle == 1) {
            for (double y = floorY; y < h; y += 40)
                for (double x = (static_cast<int>((y - floorY) / 40) % 2) * 40; x < w; x += 80)
                    p.Fill(Rect(x, y, 40, 40), Darker(floor, 0.06));
        } else if (floorStyle == 3) {
            const Color carpet = Mix(alt, floor, 0.5);
            p.Fill(Rect(0, floorY, w, h - floorY), carpet);
            Rng r(static_cast<uint32_t>(floorY * 97));
            for (int i = 0; i < 140; ++i)
                p.Fill(Circle(r.Uniform(0, w), r.Uniform(floorY + 4, h), 1.6), Darker(carpet, 0.08));
        } else {
            p.Fill(Rect(0, floorY, w, h - floorY), Hex(0xF2EEE6));
            for (double y = floorY; y < h; y += 44)
                for (double x = (static_cast<int>((y - floorY) / 44) % 2) * 44; x < w; x += 88)
                    p.Fill(Rect(x, y, 44, 44), Hex(0x4A4A5A));
        }
    };
}

// The living room, bedroom and play room come papered (a patterned wall, planks or checks), panelled
// (wood up to a rail, planks) or painted with a picture rail over a fitted carpet.
RoomStyle RoomSetting(SceneBuilder& b, const std::string& room) {
    const int setting = b.rng().Int(0, 2);
    static const char* kNames[] = {"papered ", "panelled ", "carpeted "};
    b.scene().setting = kNames[setting] + room;
    RoomStyle style;
    style.panels = setting == 1;
    if (setting == 1) style.floor = 0;
    style.rail = setting == 2;
    if (setting == 2) style.floor = 3;
    return style;
}

// Places furniture side by side along the back wall; returns each piece placed.
std::vector<Item> WallRow(SceneBuilder& b, std::vector<Furniture> pieces, double floorY, double gap) {
    Rng& rng = b.rng();
    const double w = b.scene().width;
    // The list was passed by value, so shuffling it changes the order along the wall without
    // touching the caller's copy.
    rng.Shuffle(pieces);
    double total = 0;
    for (const auto& f : pieces) total += f.w * (b.scene().height >= 500 ? 1.15 : 1.0);
    // Living room pieces add up to 480, or 552 at 1.15. In a scene 1000 wide that leaves 1000 - 40
    // - 552 = 408 spare. Pieces too wide for the wall give 0 rather than a negative gap.
    const double spare = std::max(0.0, w - 40 - total);
    // One more share than there are pieces also avoids dividing by zero for an empty list. With
    // 408 spare and three pieces a share is 102, so the row starts between 20 and 122 and the gaps
    // are 61 to 122.
    double x = 20 + rng.Uniform(0, spare / (pieces.size() + 1));
    std::vector<Item> out;
    for (const auto& f : pieces) {
        const double k = b.scene().height >= 500 ? 1.15 : 1.0;
        Item it = b.Make(f.kind, x + f.w * k / 2, floorY + gap, f.w * k, f.h * k);
        it.margin = 8;
        out.push_back(it);
        x += f.w * k + spare / (pieces.size() + 1) * rng.Uniform(0.6, 1.2);
        // Once the wall is used up the remaining pieces are dropped. The order is random, so any
        // of them may be missing, and callers must look pieces up by kind rather than by index.
        if (x > w - 20) break;
    }
    // The pieces have been made but not added to the scene. Callers set colours and details first
    // and then pass each one to StandBehind.
    return out;
}

const std::vector<std::string> kTabletop = {"cup",   "teapot",    "vase", "fruitbowl",
                                            "books", "tablelamp", "plant"};
// A kitchen's counter and table hold crockery, fruit and flowers rather than books and lamps.
const std::vector<std::string> kKitchenTop = {"cup", "teapot", "vase", "fruitbowl", "plant", "cup"};
// Things small and steady enough for a wall shelf, a cupboard top or a window sill.
const std::vector<std::string> kShelfThings = {"cup", "vase", "books", "plant", "teapot", "books"};

// A few of a kind make a room lived in; more read as a shop.
constexpr int kPropsPerKind = 3;

// Small things side by side on a surface `top` above the piece's anchor, between x0 and x1. Things
// standing high against the wall (`wall`) keep clear of the window and the pendant lamp, and keep
// the wall's frames and clocks off them.
void OnSurface(SceneBuilder& b, Zone zone, const Item& piece, double top, double x0, double x1, int n,
               bool night, const std::vector<std::string>& kinds, double scale = 1, bool wall = false) {
    Rng& rng = b.rng();
    b.SurfaceZone(zone, x0 - 4, x1 + 4, piece.y - top + 2);
    double x = x0;
    for (int i = 0; i < n && x < x1 - 30; ++i) {
        std::string kind = rng.Pick(kinds);
        for (int pick = 0; pick < 4 && b.CountOf(KindId(kind)) >= kPropsPerKind; ++pick)
            kind = rng.Pick(kinds);
        if (b.CountOf(KindId(kind)) >= kPropsPerKind) break;
        double iw = 46, ih = 46;
        if (kind == "teapot") iw = 64, ih = 52;
        if (kind == "vase") iw = 46, ih = 66;
        if (kind == "fruitbowl") iw = 64, ih = 52;
        if (kind == "books") iw = 50, ih = 40;
        if (kind == "tablelamp") iw = 56, ih = 74;
        if (kind == "plant") iw = 44, ih = 62;
        iw *= scale;
        ih *= scale;
        if (x + iw > x1) break;
        Item it = b.Make(kind, x + iw / 2, piece.y - top + 2, iw, ih);
        it.variant = rng.Int(0, KindOf(it.kind).variants - 1);
        it.detail = (night && kind == "tablelamp")
                        ? 1
                        : static_cast<uint32_t>(rng.Int(0, 1)) & KindOf(it.kind).details;
        if (kind == "plant") it.c[1] = Hex(0x5DB85A);
        it.margin = kind == "tablelamp" ? 6 : 8;
        x += iw + rng.Uniform(10, 26);
        if (wall) {
            // Clear of the window and the lamp, and under the ceiling rather than cut by it.
            if (!b.ClearOfReserved(Bounds(it)) || it.y - it.h < 8) continue;
            b.Avoid(Bounds(it));
        }
        it.hidden = i == n - 1 && rng.Chance(0.4);
        b.StandOn(it, piece.y + 0.5);
    }
}

// Things on a piece of furniture's top, `top` above its base.
void OnTop(SceneBuilder& b, const Item& piece, double top, int n, bool night,
           const std::vector<std::string>& kinds = kTabletop, Zone zone = kZoneTableTop) {
    OnSurface(b, zone, piece, top, piece.x - piece.w / 2 + 14, piece.x + piece.w / 2 - 14, n, night, kinds);
}

// Things on top of a tall cupboard or shelf, up against the wall.
void OnCupboard(SceneBuilder& b, const Item& piece, int n, bool night) {
    OnSurface(b, kZoneShelf, piece, piece.h - 4, piece.x - piece.w * 0.42, piece.x + piece.w * 0.42, n, night,
              kShelfThings, 0.85, true);
}

// A shelf on the wall between y0 and y1 with two or three small things on it.
void WallShelf(SceneBuilder& b, double y0, double y1, bool night,
               const std::vector<std::string>& kinds = kShelfThings) {
    Rng& rng = b.rng();
    const double sw = rng.Uniform(140, 200);
    Item shelf = b.Make("shelf", 0, 0, sw, kShelfBoard + 56);
    shelf.c[0] = Wood(rng);
    shelf.margin = 6;
    shelf.locked = true;  // things rest on it
    if (!b.PlaceInSky(shelf, 40, b.scene().width - 40, y0, y1)) return;
    const Item placed = b.scene().items.back();
    OnSurface(b, kZoneShelf, placed, kShelfBoard, placed.x - sw / 2 + 10, placed.x + sw / 2 - 10,
              rng.Int(2, 3), night, kinds, 0.8);
}

// One or two small things on the free half of the window sill (the other half is the window's own
// pot plant), unless furniture in front would hide them.
void OnSill(SceneBuilder& b, const Item& win, const std::vector<Item>& furniture, bool night) {
    Rng& rng = b.rng();
    const double fx = -win.w * 0.36, fw = win.w * 0.72;
    const double sill = win.h * 0.2 - 10;  // the sill's top above the window's anchor
    const Box reach{win.x + fx, win.y - sill - 60, win.x + fx + fw * 0.5, win.y - sill + 12};
    for (const Item& f : furniture) {
        const Box fb = Bounds(f);
        if (fb.x0 < reach.x1 && reach.x0 < fb.x1 && fb.y0 < reach.y1) return;
    }
    OnSurface(b, kZoneSill, win, sill, win.x + fx + 4, win.x + fx + fw * 0.5, rng.Int(1, 2), night,
              kShelfThings, 0.75);
}

void WallThings(SceneBuilder& b, double floorY, int n) {
    Rng& rng = b.rng();
    const double w = b.scene().width;
    for (int i = 0; i < n; ++i) {
        // One clock to a room; more read as a shop, not a home.
        bool clock = rng.Chance(0.3);
        if (b.CountOf(KindId("clock")) > 0) clock = false;
        // Clocks are as high as they are wide. Frames vary from 0.8 to 1.2 times their width, so
        // both upright and wide pictures occur.
        const double s = clock ? rng.Uniform(64, 80) : rng.Uniform(64, 96);
        Item it = b.Make(clock ? "clock" : "frame", 0, 0, s, clock ? s : s * rng.Uniform(0.8, 1.2));
        it.c[0] = clock ? b.Accent() : Wood(rng);
        it.variant = rng.Int(0, 3);
        it.margin = 6;
        // The lower limit is 150 above the floorY passed in, and callers pass a smaller value to
        // keep things higher. The kitchen passes floorY - 90, which puts the limit 240 above its
        // floor and clear of the 150 of tiles. The last of several is flagged, but a single one
        // from FillTo is not.
        b.PlaceInSky(it, 30, w - 30, 26, floorY - 150, n > 1 && i == n - 1);
    }
}

void FloorThings(SceneBuilder& b, double y0, double y1, int n, std::vector<std::string> kinds, double cx = -1,
                 double spread = 0) {
    Rng& rng = b.rng();
    const double w = b.scene().width;
    const double x0 = cx < 0 ? 30 : std::max(30.0, cx - spread),
                 x1 = cx < 0 ? w - 30 : std::min(w - 30, cx + spread);
    for (int i = 0; i < n; ++i) {
        // Kinds the room already holds a few of give way to the others.
        std::vector<std::string> open;
        for (const auto& k : kinds)
            if (b.CountOf(KindId(k)) < std::min(kPropsPerKind, RuleOf(KindId(k)).maxInView))
                open.push_back(k);
        if (open.empty()) return;
        std::string kind = rng.Pick(open);
        // The house has one cat.
        if (kind == "cat" && b.CountOf(KindId("cat")) > 0) kind = "plant";
        double iw = 70, ih = 80;
        if (kind == "plant") iw = 70, ih = rng.Uniform(100, 130);
        if (kind == "teddy") iw = 80, ih = 90;
        if (kind == "blocks") iw = 90, ih = 80;
        if (kind == "ball") iw = ih = rng.Uniform(50, 64);
        if (kind == "toybox") iw = 120, ih = 90;
        if (kind == "cat") iw = 90, ih = 110;
        if (kind == "floorlamp") iw = 80, ih = 210;
        if (kind == "robot") iw = 80, ih = 110;
        if (kind == "rocket") iw = 60, ih = 110;
        if (kind == "books") iw = 64, ih = 56;
        if (kind == "armchair") iw = 130, ih = 120;
        if (kind == "chair") iw = 70, ih = 120;
        const double k = b.scene().height >= 500 ? 1.2 : 1.0;
        Item it = b.Make(kind, 0, 0, iw * k, ih * k);
        it.variant = rng.Int(0, KindOf(it.kind).variants - 1);
        it.detail = static_cast<uint32_t>(rng.Int(0, 3)) & KindOf(it.kind).details;
        if (kind == "plant") it.c[1] = Hex(0x5DB85A);
        if (kind == "cat") it.c[0] = Hex(rng.Chance(0.5) ? 0xF2A65A : 0x9AA5B8);
        if (kind == "teddy") it.c[0] = Hex(rng.Chance(0.5) ? 0xC98B5B : 0xE8C79A);
        if (kind == "armchair") it.c[0] = Fabric(rng);
        if (kind == "chair") it.c[0] = Wood(rng);
        if (kind == "rocket") it.c[1] = Hex(0xF5F5FA);
        if (kind == "robot") it.c[0] = Hex(0xB8C4D8);
        it.flip = cx < 0 ? rng.Chance(0.5) : it.x > cx;
        b.PlaceOnGround(it, x0, x1, y0, y1, 0.15, n >= 3 && i >= n - 2, 0.15);
        if (cx >= 0 && b.CountOf(it.kind) > 0 && b.LastStanding().kind == it.kind)
            b.LastStandingMutable().flip = b.LastStanding().x > cx;
    }
}

// The focal group of a child's room: toys set out together on the rug, the first (a teddy) turned
// to the others.
void ToysAtPlay(SceneBuilder& b, double cx, double y0, double y1, const std::vector<std::string>& kinds) {
    b.scene().focus = "toys at play on the rug";
    const size_t mark = b.StandingCount();
    for (const auto& kind : kinds) FloorThings(b, y0, y1, 1, {kind}, cx, 170);
    b.FocalSince(mark);
}

// One more thing for the wall: a picture or a clock, now and then a shelf with a few things on it.
void WallFiller(SceneBuilder& b, double floorY, bool night) {
    if (b.rng().Chance(0.3))
        WallShelf(b, 60, floorY - 150, night);
    else
        WallThings(b, floorY, 1);
}

Item Window(SceneBuilder& b, double x, double floorY, bool night) {
    // Hung so its top stays clear of the ceiling (a drawn curtain is a difference, away from the
    // picture's edge) and its sill above the furniture line.
    const double bottom = std::max(236.0, std::min(floorY - 40, floorY - b.rng().Uniform(90, 130)));
    Item win = b.Make("window", x, bottom, 190, 190);
    win.c[0] = Fabric(b.rng());
    win.c[1] = night ? Hex(0x26305A) : Hex(0x7EC8F0);
    win.variant = b.rng().Int(0, 1);
    win.detail = static_cast<uint32_t>(b.rng().Int(0, 3)) | (night && b.rng().Chance(0.3) ? 4u : 0u);
    win.margin = 6;
    b.Reserve(Bounds(win));
    b.Put(win);
    return win;
}

// A rug 400 wide is 88 deep. The first colour has to be set before the second, which is chosen
// with the first passed in.
void Rug(SceneBuilder& b, double x, double y, double rw) {
    Item rug = b.Make("rug", x, y, rw, rw * 0.22);
    rug.c[0] = Fabric(b.rng());
    rug.c[1] = b.AccentBut(rug.c[0]);
    rug.variant = b.rng().Int(0, 1);
    rug.detail = b.rng().Int(0, 1);
    b.Put(rug);
}

void LivingRoom(SceneBuilder& b, int w, int h, bool night) {
    Rng& rng = b.rng();
    const double floorY = h * rng.Uniform(0.58, 0.64);
    Backdrop(b, w, h, floorY, false, RoomSetting(b, "living room"));
    b.RoomZones(floorY);
    auto row = WallRow(b, {{"sofa", 270, 130, 0}, {"bookshelf", 130, 240, 0}, {"floorlamp", 80, 210, 0}},
                       floorY, 14);
    Item pend = b.Make("pendant", rng.Uniform(150, w - 150), 90, 90, 90);
    pend.detail = night ? 1 : 0;
    b.Reserve(Bounds(pend));  // drawn over the window, so placed before things can stand in its way
    double winX = rng.Uniform(140, w - 140);
    for (auto& it : row) {
        if (it.kind == KindId("sofa")) {
            it.c[0] = Fabric(rng);
            it.detail = rng.Int(0, 1);
            winX = it.x;
        }
        if (it.kind == KindId("bookshelf")) it.c[0] = Wood(rng), it.detail = rng.Int(0, 3);
        if (it.kind == KindId("floorlamp")) it.detail = night ? 1 : rng.Int(0, 1);
        b.StandBehind(it);
        b.Avoid(Bounds(it));
    }
    const Item win = Window(b, winX, floorY, night);
    b.Put(pend);
    OnSill(b, win, row, night);
    for (const auto& it : row)
        if (it.kind == KindId("bookshelf")) OnCupboard(b, it, rng.Int(1, 3), night);
    for (int i = rng.Int(1, 2); i > 0; --i) WallShelf(b, 60, floorY - 150, night);
    WallThings(b, floorY, rng.Int(3, 5));
    // The wall takes its share of the things to find before the floor does.
    b.FillTo([&] { WallFiller(b, floorY, night); }, b.target() - 10, 6);
    b.ClearAvoid();
    const double tx = rng.Uniform(w * 0.3, w * 0.7);
    Rug(b, tx, floorY + 120, rng.Uniform(360, 460));
    // The focal group: tea laid on the table before the sofa, an armchair drawn up to it.
    b.scene().focus = "tea at the table";
    const size_t mark = b.StandingCount();
    Item table = b.Make("table", tx, floorY + 96, 180, 62);
    table.c[0] = Wood(rng);
    b.Stand(table);
    OnTop(b, table, 60, 3, night, {"cup", "teapot", "cup", "fruitbowl", "vase"});
    {
        const bool right = rng.Chance(0.5);
        Item chair = b.Make("armchair", 0, 0, 150, 138);
        chair.c[0] = Fabric(rng);
        chair.detail = rng.Int(0, 1);
        chair.flip = right;
        const double ax = tx + (right ? 1 : -1) * 190;
        b.PlaceOnGround(chair, ax - 30, ax + 30, floorY + 104, floorY + 130, 0, false, 0.15);
    }
    b.FocalSince(mark);
    // A side table by the wall with a lamp and a few things on it.
    Item side = b.Make("nightstand", 0, 0, 110, 84);
    side.c[0] = Wood(rng);
    side.detail = rng.Int(0, 1);
    if (b.PlaceOnGround(side, 40, w - 40, floorY + 40, floorY + 70, 0, false, 0.1))
        OnTop(b, b.LastStanding(), b.LastStanding().h - 2, 2, night);
    // A living room's floor holds seats, plants, lamps and books; the toys live in the play room.
    FloorThings(b, floorY + 60, h - 8, rng.Int(6, 10), {"plant", "cat", "books", "armchair", "floorlamp"});
    b.FillTo(
        [&] {
            FloorThings(b, floorY + 60, h - 8, 1, {"plant", "books", "floorlamp", "armchair"});
        },
        -1, 3);
}

void Kitchen(SceneBuilder& b, int w, int h, bool night) {
    Rng& rng = b.rng();
    // Three kitchens: tiled from wall to wall; a farmhouse kitchen with a panelled wall, a big table
    // and its chairs; a galley kitchen with wall cupboards over the counter, tiles only behind it and
    // a black and white floor.
    const int setting = rng.Int(0, 2);
    static const char* kSettings[] = {"tiled kitchen", "farmhouse kitchen", "galley kitchen"};
    b.scene().setting = kSettings[setting];
    const double floorY = h * rng.Uniform(0.6, 0.66);
    b.RoomZones(floorY);
    std::vector<Furniture> pieces = {
        {"fridge", 120, 250, 0}, {"counter", rng.Uniform(260, 340), 110, 108}, {"stove", 120, 120, 0}};
    if (setting == 2) pieces[1].w = rng.Uniform(330, 400);
    auto row = WallRow(b, pieces, floorY, 10);
    RoomStyle style;
    if (setting == 1) {
        style.panels = true;
        style.floor = 0;
    }
    if (setting == 2) {
        style.floor = 2;
        double x0 = 1e9, x1 = -1e9;
        for (const auto& it : row)
            if (it.kind != KindId("fridge"))
                x0 = std::min(x0, it.x - it.w / 2), x1 = std::max(x1, it.x + it.w / 2);
        style.tileX0 = x0;
        style.tileX1 = x1;
        for (const auto& it : row)
            if (it.kind == KindId("counter")) {
                style.cupX0 = it.x - it.w / 2;
                style.cupX1 = it.x + it.w / 2;
            }
        style.cupY0 = 30;
        style.cupY1 = std::min(150.0, floorY - 260);
        style.cupboard = rng.Chance(0.5) ? Fabric(rng) : Wood(rng);
        if (style.cupY1 > style.cupY0 + 60) {
            b.Reserve(Box{style.cupX0 - 8, style.cupY0 - 8, style.cupX1 + 8, style.cupY1 + 4});
        } else {
            style.cupX1 = style.cupX0;
        }
    }
    Backdrop(b, w, h, floorY, setting != 1, style);
    double winX = rng.Uniform(140, w - 140);
    Item stove;
    for (auto& it : row) {
        if (it.kind == KindId("fridge"))
            it.c[0] = rng.Chance(0.5) ? Hex(0xF5F5FA) : Fabric(rng), it.variant = rng.Int(0, 1);
        if (it.kind == KindId("counter")) it.c[0] = Fabric(rng), winX = it.x;
        if (it.kind == KindId("stove")) {
            it.c[0] = Hex(0xE3E6EE), it.c[1] = Fabric(rng), it.detail = rng.Int(0, 3);
            it.focal = true;
            stove = it;
        }
        b.StandBehind(it);
        b.Avoid(Bounds(it));
        if (it.kind == KindId("counter")) {
            OnTop(b, it, it.h - 2, rng.Int(3, 4), night, kKitchenTop, kZoneCounter);
            // Shelves and frames keep off what stands on the counter.
            b.Avoid(Box{it.x - it.w / 2, it.y - it.h - 70, it.x + it.w / 2, it.y - it.h});
        }
    }
    // The galley kitchen's window sits where the cupboards leave wall.
    // The galley kitchen's window sits over the stove, beside the cupboards rather than under them.
    if (setting == 2 && stove.kind >= 0)
        winX = std::clamp(stove.x + (stove.x > (style.cupX0 + style.cupX1) / 2 ? 30 : -30), 110.0, w - 110.0);
    const Item win = Window(b, winX, floorY - 110, night);
    OnSill(b, win, row, night);
    for (const auto& it : row)
        if (it.kind == KindId("fridge")) OnCupboard(b, it, rng.Int(1, 2), night);
    for (int i = rng.Int(2, 3); i > 0; --i) WallShelf(b, 60, floorY - 140, night);
    WallThings(b, floorY - 90, rng.Int(2, 3));
    // The wall takes its share of the things to find before the floor does.
    b.FillTo([&] { WallFiller(b, floorY - 90, night); }, b.target() - 10, 6);
    b.ClearAvoid();
    // The focal group: the cook stirring at the stove, the kettle on the hob, the cat waiting.
    if (stove.kind >= 0) {
        b.scene().focus = "a cook at the stove";
        const double top = stove.y - stove.h * 0.82;
        b.SurfaceZone(kZoneCounter, stove.x - stove.w * 0.46, stove.x + stove.w * 0.46, top);
        Item kettle = b.Make("teapot", stove.x + stove.w * 0.26, top, 44, 38);
        kettle.c[0] = b.Accent();
        kettle.margin = 8;
        kettle.focal = true;
        b.StandOn(kettle, stove.y + 0.5);
        // Beside the stove on the side with more room, turned to it.
        const bool right = stove.x < w / 2;
        const double k = h >= 500 ? 1.15 : 1.0;
        Item cook = b.Make("cook", stove.x + (right ? 1 : -1) * (stove.w * 0.5 + 40 * k), stove.y + 30,
                           96 * k, 170 * k);
        cook.c[0] = Hex(rng.Pick(std::vector<uint32_t>{0xF5C6A5, 0xD9A07A, 0xA8754F, 0xF2D0B4}));
        cook.c[1] = Fabric(rng);
        cook.variant = rng.Int(0, 1);
        cook.detail = rng.Int(0, 1);
        cook.flip = right;
        cook.focal = true;
        b.Stand(cook);
        Item cat = b.Make("cat", 0, 0, 90 * k, 110 * k);
        cat.c[0] = Hex(rng.Chance(0.5) ? 0xF2A65A : 0x9AA5B8);
        cat.detail = static_cast<uint32_t>(rng.Int(0, 3)) & KindOf(cat.kind).details;
        const double cx = cook.x + (right ? 1 : -1) * 110 * k;
        if (b.PlaceOnGround(cat, cx - 30, cx + 30, stove.y + 50, stove.y + 80, 0, false, 0.15)) {
            b.LastStandingMutable().flip = right;
            b.LastStandingMutable().focal = true;
        }
    }
    const double tx = rng.Uniform(w * 0.3, w * 0.7);
    // The farmhouse table is long, the galley kitchen's a small one.
    const double tw = setting == 1 ? 300 : setting == 2 ? 170 : 220;
    Item table = b.Make("table", tx, floorY + 130, tw, 96);
    table.c[0] = Wood(rng);
    table.c[1] = Fabric(rng);
    table.detail = setting == 1 ? 1 : rng.Int(0, 1);
    b.Stand(table);
    OnTop(b, table, 94, setting == 1 ? 4 : 3, night, kKitchenTop);
    for (int s = -1; s <= 1; s += 2) {
        Item chair = b.Make("chair", tx + s * (tw / 2 + 40), floorY + 136, 70, 120);
        chair.c[0] = table.c[0];
        chair.variant = rng.Int(0, 1);
        chair.flip = s > 0;
        b.Stand(chair);
    }
    // A kitchen floor holds what a kitchen has: plants, the cat, a spare chair, a pile of cookbooks; no
    // floor lamps.
    FloorThings(b, floorY + 50, h - 8, rng.Int(5, 7), {"plant", "cat", "chair", "books"});
    b.FillTo([&] { FloorThings(b, floorY + 50, h - 8, 1, {"plant", "cat", "chair", "books"}); }, -1, 3);
}

void Bedroom(SceneBuilder& b, int w, int h, bool night) {
    Rng& rng = b.rng();
    const double floorY = h * rng.Uniform(0.56, 0.62);
    Backdrop(b, w, h, floorY, false, RoomSetting(b, "bedroom"));
    b.RoomZones(floorY);
    auto row =
        WallRow(b, {{"bed", 300, 150, 0}, {"nightstand", 80, 84, 82}, {"wardrobe", 160, 270, 0}}, floorY, 18);
    double winX = rng.Uniform(140, w - 140);
    for (auto& it : row) {
        if (it.kind == KindId("bed"))
            it.c[0] = Fabric(rng), it.c[1] = Hex(0xFFFDF5), it.detail = rng.Int(0, 1), winX = it.x;
        if (it.kind == KindId("nightstand")) it.c[0] = Wood(rng), it.detail = rng.Int(0, 1);
        if (it.kind == KindId("wardrobe")) it.c[0] = Wood(rng), it.detail = rng.Int(0, 1);
        b.StandBehind(it);
        b.Avoid(Bounds(it));
        if (it.kind == KindId("nightstand")) {
            b.SurfaceZone(kZoneTableTop, it.x - it.w / 2, it.x + it.w / 2, it.y - it.h + 4);
            Item lamp = b.Make("tablelamp", it.x, it.y - it.h + 4, 56, 74);
            lamp.detail = night ? 1 : rng.Int(0, 1);
            lamp.margin = 6;
            b.StandOn(lamp, it.y + 0.5);
            b.Avoid(Bounds(lamp));
        }
    }
    const Item win = Window(b, winX, floorY - 40, night);
    OnSill(b, win, row, night);
    for (const auto& it : row)
        if (it.kind == KindId("wardrobe")) OnCupboard(b, it, rng.Int(1, 2), night);
    WallShelf(b, 60, floorY - 150, night);
    WallThings(b, floorY - 40, rng.Int(3, 5));
    // The wall takes its share of the things to find before the floor does.
    b.FillTo([&] { WallFiller(b, floorY - 40, night); }, b.target() - 10, 6);
    b.ClearAvoid();
    const double rx = rng.Uniform(w * 0.3, w * 0.7);
    Rug(b, rx, floorY + 120, rng.Uniform(340, 440));
    ToysAtPlay(b, rx, floorY + 90, floorY + 140, {"teddy", "blocks", "ball"});
    FloorThings(b, floorY + 50, h - 8, rng.Int(6, 9),
                {"teddy", "toybox", "ball", "books", "plant", "cat", "blocks"});
    b.FillTo(
        [&] {
            // A bedroom fills up with books and plants; the robots and rockets live in the play room.
            FloorThings(b, floorY + 50, h - 8, 1,
                        {"books", "plant", "ball", "books", "teddy", "blocks", "floorlamp", "armchair"});
        },
        -1, 3);
}

void Playroom(SceneBuilder& b, int w, int h, bool night) {
    Rng& rng = b.rng();
    const double floorY = h * rng.Uniform(0.56, 0.62);
    Backdrop(b, w, h, floorY, false, RoomSetting(b, "play room"));
    b.RoomZones(floorY);
    auto row = WallRow(b, {{"bookshelf", 130, 230, 0}, {"toybox", 140, 100, 0}, {"armchair", 140, 120, 0}},
                       floorY, 14);
    for (auto& it : row) {
        if (it.kind == KindId("bookshelf")) it.c[0] = Wood(rng), it.detail = rng.Int(0, 3);
        if (it.kind == KindId("armchair")) it.c[0] = Fabric(rng), it.detail = rng.Int(0, 1);
        if (it.kind == KindId("toybox")) it.detail = rng.Int(0, 1);
        b.StandBehind(it);
        b.Avoid(Bounds(it));
    }
    const Item win = Window(b, rng.Uniform(140, w - 140), floorY - 60, night);
    OnSill(b, win, row, night);
    for (const auto& it : row)
        if (it.kind == KindId("bookshelf")) OnCupboard(b, it, rng.Int(1, 3), night);
    WallShelf(b, 60, floorY - 150, night, {"books", "plant", "teddy", "blocks", "vase"});
    WallThings(b, floorY - 50, rng.Int(3, 5));
    // The wall takes its share of the things to find before the floor does.
    b.FillTo([&] { WallFiller(b, floorY - 50, night); }, b.target() - 10, 6);
    b.ClearAvoid();
    const double rx = rng.Uniform(w * 0.3, w * 0.7);
    Rug(b, rx, floorY + 120, rng.Uniform(380, 480));
    ToysAtPlay(b, rx, floorY + 90, floorY + 140, {"teddy", "robot", "blocks", "rocket"});
    FloorThings(b, floorY + 50, h - 8, rng.Int(7, 10),
                {"teddy", "ball", "blocks", "robot", "rocket", "blocks", "books", "cat"});
    b.FillTo(
        [&] {
            FloorThings(b, floorY + 50, h - 8, 1,
                        {"teddy", "ball", "books", "blocks", "plant", "robot", "rocket"});
        },
        -1, 3);
}

}  // namespace

Scene ComposeHouse(uint64_t seed, int w, int h) {
    Rng rng(seed);
    Scene scene;
    scene.width = w;
    scene.height = h;
    // The theme indexes kNames and selects the case below, so the two must stay in the same order.
    // The play room is theme 3 and takes the default branch.
    const int theme = rng.Int(0, 3);
    static const char* kNames[] = {"living room", "kitchen", "bedroom", "play room"};
    scene.palette = PickPalette(rng, {"spring meadow", "summer", "autumn", "sunset", "candy", "winter",
                                      "dawn", "misty morning", "seaside", "tropical"});
    // One room in four is at night. This darkens the window pane, lights the lamps and is added to
    // the theme name, as in "house/kitchen at night". The wall and floor colours do not depend on
    // it.
    const bool night = rng.Chance(0.25);
    scene.theme = std::string("house/") + kNames[theme] + (night ? " at night" : "");
    SceneBuilder b(scene, rng);
    switch (theme) {
        case 0:
            LivingRoom(b, w, h, night);
            break;
        case 1:
            Kitchen(b, w, h, night);
            break;
        case 2:
            Bedroom(b, w, h, night);
            break;
        default:
            Playroom(b, w, h, night);
            break;
    }
    // Finish comes after the room is complete, as the last step before the scene is returned.
    b.Finish();
    return scene;
}

}  // namespace ts::stagegen
