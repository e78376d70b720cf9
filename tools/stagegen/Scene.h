#pragma once
// A picture is a backdrop plus a list of parametrised objects drawn back to front. Differences are
// edits of single objects, so the plain and the altered picture come from the same description.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Color.h"
#include "Painter.h"
#include "Palette.h"

namespace ts::stagegen {

struct Item {
    int kind = -1;
    // Anchor at the bottom centre of the object's box; the box spans x ± w/2 and y - h .. y.
    double x = 0, y = 0, w = 0, h = 0;
    bool flip = false;
    Color c[4];
    int variant = 0;
    uint32_t detail = 0;
    uint32_t seed = 0;
    bool hidden = false;  // an optional extra, drawn only when a difference adds it
    bool locked = false;  // part of the setting that others stand on: never changed
    double margin = 10;   // how far outline, shadow or glow may reach beyond the box
    bool night = false;   // drawn in a night scene: unlit glass is dark, not daytime blue
    bool focal = false;   // one of the picture's focal group (characters doing something together)
};

using DrawFn = void (*)(Painter&, const Item&);

struct KindInfo {
    std::string name;
    DrawFn draw = nullptr;
    uint32_t details = 0;   // detail bits whose toggling is a visible change
    int variants = 1;       // shape variants
    bool natural = false;   // recoloured only to colours it has in nature (foliage: greens, autumn)
    bool reshape = true;    // the variants differ in more than a look-alike outline (not so for tree crowns)
    bool mirror = false;    // asymmetric, so a mirrored copy reads as a change
    std::string group;      // objects of one group can be swapped for each other
    bool recolor = true;    // c[0] is a prominent fill worth recolouring
    bool removable = true;  // nothing else rests on it
    bool resize = true;
};

// Every object kind, registered once at start-up by the object files.
int AddKind(KindInfo info);
const KindInfo& KindOf(int kind);
int KindId(const std::string& name);
std::vector<int> KindGroup(const std::string& group);
void RegisterAllKinds();

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};
Box Bounds(const Item& it);
Box Unite(const Box& a, const Box& b);

// Where things can stand in a scene type (Grammar.h): a box or the ellipse inside it.
enum Zone : uint32_t {
    kZoneSky = 1u << 0,
    kZoneFarGround = 1u << 1,
    kZoneWater = 1u << 2,
    kZoneShore = 1u << 3,
    kZoneNearGround = 1u << 4,
    kZoneWall = 1u << 5,
    kZoneFloor = 1u << 6,
    kZoneCounter = 1u << 7,
    kZoneShelf = 1u << 8,
    kZoneSill = 1u << 9,
    kZoneTableTop = 1u << 10,
};
struct ZoneArea {
    Zone zone = kZoneNearGround;
    Box box;
    bool ellipse = false;
    bool Contains(double x, double y) const;
};

struct Scene {
    int width = 1000, height = 570;
    // The scene type's zones; later areas lie over earlier ones (the pond over the meadow).
    std::vector<ZoneArea> zones;
    std::function<void(Painter&)> backdrop;
    std::vector<Item> items;
    std::string theme;    // e.g. "animal/pond", for the contact sheet
    std::string setting;  // the backdrop's variant of its scene type, e.g. "woodland pond"
    std::string focus;    // what the focal group does, e.g. "a picnic"
    Palette palette;
    // Outdoors, things further back stand higher and are drawn smaller: at the horizon a thing is
    // `farScale` of its near size (its size 85 % of the way down from the horizon to the bottom
    // edge, and a tenth more at the very front). 0: no horizon (rooms, under the sea).
    double horizon = 0;
    double farScale = 1;
};
// How large a thing standing at `y` is drawn against its near size.
double DepthScale(const Scene& scene, double y);

// Renders the region [ox, ox + surface width) x [oy, oy + surface height) of the scene; with a
// scale below 1 the whole scene drawn smaller (thumbnails).
void Render(const Scene& scene, cairo_surface_t* surface, int ox = 0, int oy = 0, double scale = 1);
void DrawItem(Painter& p, const Item& it);
// Objects the picture shows (extras that no difference added stay hidden).
int VisibleObjects(const Scene& scene);

// Builds a scene of one category ("animal", "building", "cartoon", "house", "scenery").
Scene Compose(const std::string& category, uint64_t seed, int width, int height);

}  // namespace ts::stagegen
