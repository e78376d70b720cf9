#pragma once
// What may stand where: each object kind's zones, real-world size, the scenes and seasons it belongs
// to and how many of it a picture can hold. Composers place by these rules; Conform mends what a
// composition still breaks and GrammarFaults names every rule a scene breaks.
#include <string>
#include <vector>

#include "Scene.h"

namespace ts::stagegen {

// Real-world sizes: a snail is tiny, a cat small, a dog medium, a tree large, a house huge.
enum class SizeClass { Tiny, Small, Medium, Large, Huge };

struct KindRule {
    // Zones its anchor may lie in. Water only for what swims or floats.
    uint32_t zones = kZoneFarGround | kZoneShore | kZoneNearGround | kZoneWall | kZoneFloor;
    SizeClass size = SizeClass::Medium;
    std::vector<std::string> notIn;  // scene types (theme prefixes) it never belongs to
    bool blooms = false;             // spring flowers and their insects: never in snow
    int maxInView = 5;               // copies a picture holds, extras included
    bool lowFlier = false;           // flies close over the ground, so shrinks with depth like it
};
const KindRule& RuleOf(int kind);

// The zone at a point (the last declared area holding it), or 0 where the scene declares none.
uint32_t ZoneAt(const Scene& scene, double x, double y);
// True when the kind belongs to the scene's type and season.
bool Belongs(const Scene& scene, int kind);
// The detail bits the object may show in this scene (baubles only in winter or at a party, no fruit
// or blossom out in the snow).
uint32_t AllowedDetails(const Scene& scene, const Item& it);
// The landmark a scene type is named after ("tower" for a square), or "".
std::string LandmarkOf(const std::string& theme);
// The widest run of rows or columns that no shown object crosses, as a share of the picture's height
// or width: a bare band of sky, road or floor.
double LargestEmptyBand(const Scene& scene);
constexpr double kMostEmptyBand = 0.15;
// A picture's focal group holds at least this many things shown together.
constexpr int kFocalMembers = 3;
// "floor", "table top", ... for fault messages.
std::string ZoneName(uint32_t zone);
// Two objects a player would take for copies of each other.
bool Identical(const Item& a, const Item& b);

// Mends a composed scene: drops what belongs elsewhere, stands in water without swimming, exceeds
// its kind's count or hides behind a building; clears details out of season; shrinks small things
// that outgrow large ones beside them; varies the third and later copies of an object.
void Conform(Scene& scene);
// Every grammar rule the scene breaks, one line each; empty when it keeps them all.
std::vector<std::string> GrammarFaults(const Scene& scene);

}  // namespace ts::stagegen
