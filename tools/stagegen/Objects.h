#pragma once
// Object kinds, grouped by the category files that register them, and drawing helpers they share.
#include "Painter.h"
#include "Rng.h"
#include "Scene.h"

namespace ts::stagegen {

void RegisterCommonKinds();
void RegisterAnimalKinds();
void RegisterBuildingKinds();
void RegisterCartoonKinds();
void RegisterHouseKinds();
void RegisterSceneryKinds();

constexpr Color kInk{0.18, 0.16, 0.23, 1};
constexpr Color kWhite{1, 1, 1, 1};

// How far above its anchor a wall shelf's board carries the things standing on it.
constexpr double kShelfBoard = 28;

inline bool Bit(const Item& it, int b) {
    return (it.detail >> b) & 1u;
}

// A cartoon face centred at (x, y): two eyes of radius r, a smile, optional blush.
void Face(Painter& p, double x, double y, double r, bool wink, bool blush, double smile = 1.0);

}  // namespace ts::stagegen
