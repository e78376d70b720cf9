#pragma once
// Named, hand-picked colour sets. Every picture draws its colours from one of them so that the
// objects of a scene belong together.
#include <string>
#include <vector>

#include "Color.h"
#include "Rng.h"

namespace ts::stagegen {

struct Palette {
    std::string name;
    Color skyTop, skyBottom;
    Color far, mid, ground, groundDark;
    Color water, waterDeep;
    Color foliage[3];
    Color accents[8];
    Color cloud, sun;
    Color wall, wallAlt, floor, wood;
    bool night = false;

    const Color& Accent(Rng& rng) const { return accents[rng.Int(0, 7)]; }
    const Color& Leaf(Rng& rng) const { return foliage[rng.Int(0, 2)]; }
};

// Every palette by name; the outdoor ones suit skies, the indoor fields suit rooms.
const std::vector<Palette>& Palettes();
const Palette& PaletteByName(const std::string& name);
// A random palette among the named ones, with small hue jitter so repeats still differ a little.
Palette PickPalette(Rng& rng, const std::vector<std::string>& names);

}  // namespace ts::stagegen
