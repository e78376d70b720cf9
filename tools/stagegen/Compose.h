#pragma once
// Helpers the scene composers share: making objects, finding free places, depth ordering.
#include <functional>
#include <string>
#include <vector>

#include "Objects.h"
#include "Palette.h"
#include "Rng.h"
#include "Scene.h"

namespace ts::stagegen {

// Outdoors a thing at the horizon is drawn at this share of its near size.
constexpr double kFarScale = 0.5;

class SceneBuilder {
public:
    // Each builder draws one of several ground layouts: objects spread evenly, in two or three
    // groups, or gathered towards one side.
    SceneBuilder(Scene& scene, Rng& rng);

    // A new object with a fresh seed; colours start from the palette's accents.
    Item Make(const std::string& kind, double x, double y, double w, double h);
    // Appends straight to the scene (background and sky objects, drawn in call order).
    Item& Put(const Item& it);
    // Queues a standing object; queued objects are drawn far to near when Finish runs.
    void Stand(const Item& it);
    // Queues a standing object that others may stand in front of (buildings, barns).
    void StandBehind(const Item& it) { standing_.push_back({it.y, it}); }
    // Queues an object resting on another: drawn as if it stood at depth `key`.
    void StandOn(const Item& it, double key) { standing_.push_back({key, it}); }
    // The standing object queued last, as placed.
    const Item& LastStanding() const { return standing_.back().second; }
    // Marks the standing objects queued since `mark` (a StandingCount taken before) as the focal group.
    size_t StandingCount() const { return standing_.size(); }
    void FocalSince(size_t mark) {
        for (size_t i = mark; i < standing_.size(); ++i) standing_[i].second.focal = true;
    }
    Item& LastStandingMutable() { return standing_.back().second; }
    // Tries to place an object of size (w, h) on the ground between y0 and y1 without crowding
    // others. Under a horizon the size given is the thing's near size and the depth
    // scale shrinks it with distance; elsewhere `depthScale` shrinks objects further back within
    // [y0, y1]. Returns false if no room was found.
    bool PlaceOnGround(Item it, double x0, double x1, double y0, double y1, double depthScale = 0.35,
                       bool hidden = false, double crowd = 0.2);
    bool PlaceInSky(Item it, double x0, double x1, double y0, double y1, bool hidden = false);
    // Declares one of the scene type's zones; later ones lie over earlier ones.
    void Zone(stagegen::Zone z, double x0, double y0, double x1, double y1, bool ellipse = false) {
        scene_.zones.push_back(ZoneArea{z, Box{x0, y0, x1, y1}, ellipse});
    }
    // Sky above the horizon, far ground down to `nearFrom`, near ground below.
    // The horizon also sets the depth scale: things further back are drawn smaller, down to
    // `farScale` of their near size at the horizon.
    void LandZones(double horizon, double nearFrom, double farScale = kFarScale) {
        const double w = scene_.width, h = scene_.height;
        scene_.horizon = horizon;
        scene_.farScale = farScale;
        Zone(kZoneSky, 0, 0, w, horizon);
        Zone(kZoneFarGround, 0, horizon, w, nearFrom);
        Zone(kZoneNearGround, 0, nearFrom, w, h);
    }
    // A room: the wall down to the floor line, the floor below it.
    void RoomZones(double floorY) {
        Zone(kZoneWall, 0, 0, scene_.width, floorY);
        Zone(kZoneFloor, 0, floorY, scene_.width, scene_.height);
    }
    // The top of a counter, shelf, sill or table between x0 and x1: small things stand on its line.
    void SurfaceZone(stagegen::Zone z, double x0, double x1, double top) {
        Zone(z, x0, top - 8, x1, top + 8);
    }
    void Reserve(const Box& b) { used_.push_back(Used{b}); }
    // Keeps objects taller than `minHeight` from standing across [x0, x1] (a door behind them).
    void KeepTallClear(double x0, double x1, double minHeight) { tallClear_.push_back({x0, x1, minHeight}); }
    // True when `b` meets none of the reserved areas (windows, hanging lamps).
    bool ClearOfReserved(const Box& b) const;
    // Keeps sky and wall objects off a box until ClearAvoid (tall furniture against the wall).
    void Avoid(const Box& b) { avoid_.push_back(b); }
    void ClearAvoid() { avoid_.clear(); }
    void Finish();
    // Objects the picture shows so far, and how many this picture aims for.
    int Visible() const;
    int CountOf(int kind) const;
    int target() const { return target_; }
    // Calls `addOne` (which adds a few objects) until the picture holds its target or no room is left.
    // `upTo` (when given) stops it earlier, so other parts of the picture get their share.
    void FillTo(const std::function<void()>& addOne, int upTo = -1, int perKind = 5);

    Scene& scene() { return scene_; }
    Rng& rng() { return rng_; }
    const Palette& pal() const { return scene_.palette; }
    Color Accent() { return scene_.palette.Accent(rng_); }
    // An accent different from `other` by a clear margin.
    Color AccentBut(const Color& other);

private:
    struct Used {
        Box box;
        int kind = -1;  // -1: a reserved area
        double y = 0;   // the ground line it stands on
    };
    bool Free(const Item& it, double crowd) const;
    bool FreeBox(const Box& b, double crowd) const;
    double GroundX(double x0, double x1, double w);
    Scene& scene_;
    Rng& rng_;
    std::vector<std::pair<double, Item>> standing_;
    std::vector<Used> used_;
    std::vector<double> groups_;  // centres of the layout's groups, as shares of the width
    double groupSpread_ = 0.12;
    int target_ = 30;
    bool filling_ = false;  // while filling, no kind is added past a handful of copies
    int perKind_ = 3;
    bool Crowded(int kind) const;
    std::vector<Box> avoid_;
    struct Span {
        double x0, x1, minHeight;
    };
    std::vector<Span> tallClear_;
};

Scene ComposeAnimal(uint64_t seed, int w, int h);
Scene ComposeBuilding(uint64_t seed, int w, int h);
Scene ComposeCartoon(uint64_t seed, int w, int h);
Scene ComposeHouse(uint64_t seed, int w, int h);
Scene ComposeScenery(uint64_t seed, int w, int h);

// Sky, sun or moon and clouds for an outdoor scene down to the horizon.
void AddSky(SceneBuilder& b, double horizon, int clouds);
void AddFlyingBirds(SceneBuilder& b, double horizon, int n);
void AddHotAirBalloons(SceneBuilder& b, double horizon, int n);
// Trees, flower beds, rocks, bushes, mushrooms and flowers on the ground; the last two are extras.
void AddPlants(SceneBuilder& b, double y0, double y1, int n);
// Large plants close to the viewer at the bottom corners, cut by the frame: the nearest layer.
void AddForegroundPlants(SceneBuilder& b, int n);

// The picture's focal group: each member placed on the ground within `spread` of cx between y0 and
// y1 and, when `face`, turned towards cx; marked focal. Returns how many found room.
int GatherRound(SceneBuilder& b, const std::vector<Item>& members, double cx, double spread, double y0,
                double y1, bool face = true);
// A picnic: a blanket with food and drink on it, `guests` gathered round it facing it.
void Picnic(SceneBuilder& b, double cx, double y, const std::vector<Item>& guests);

}  // namespace ts::stagegen
