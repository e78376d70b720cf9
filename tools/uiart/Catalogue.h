#pragma once
// Every picture the tool draws: its name, bundle folder, size, purpose and drawing routine.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "Color.h"

namespace ts::uiart {

struct Art {
    std::string name;    // file stem; the picture is <bundle>/<name>.png
    std::string bundle;  // "ui", "achievement" or "minigame"
    int w = 0, h = 0;
    std::string purpose;
    std::function<void(cairo_t*)> draw;
    bool greyed = false;  // the drawing is desaturated afterwards (locked looks)
};

// One record of the logic game's deck: the picture shows `count` copies of the object `desc`
// names, drawn light so the record's colour tints it.
struct DeckCard {
    std::string picture;
    int count = 1;
    std::string desc;
    std::string colorName;
    Color color;
};

// One highlight colour per tintable piece (rhythm buttons, the gradient memory tile).
struct Tint {
    std::string picture;
    std::string colorName;
    Color color;
};

void AddUiArt(std::vector<Art>& out);
void AddMedalArt(std::vector<Art>& out);
void AddMiniArt(std::vector<Art>& out);

// The whole catalogue in a fixed order: ui, achievement, minigame.
std::vector<Art> BuildCatalogue();
const std::vector<DeckCard>& LogicDeck();
const std::vector<Tint>& Tints();

// Draws one picture into a new ARGB surface (the caller destroys it).
cairo_surface_t* Render(const Art& art);

}  // namespace ts::uiart
