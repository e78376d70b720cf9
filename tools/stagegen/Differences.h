#pragma once
// The edits that turn the plain picture into the altered one. Every difference replaces one object
// of the scene with an edited copy, so its effect is confined to that object's neighbourhood.
#include <optional>
#include <string>

#include "Palette.h"
#include "Rng.h"
#include "Scene.h"

namespace ts::stagegen {

// The last five tell a small story with the object's own parts: an animal looking the other way, a
// window's curtains drawn or opened, a lamp or lit windows switched on or off, another number of
// things in a pile, another symbol on a shop's sign.
enum class DiffKind {
    Remove,
    Add,
    Colour,
    Size,
    Shape,
    Mirror,
    Swap,
    Detail,
    Look,
    Curtains,
    Light,
    Count,
    Sign
};
constexpr int kDiffKinds = 13;
// True for the kinds that tell a story.
bool IsStory(DiffKind k);

const char* DiffKindName(DiffKind k);

struct Diff {
    DiffKind kind;
    size_t item;  // index into the scene's items
    Item after;   // the object as the altered picture shows it
};

// Proposes one random edit of the object at `index`, or nothing if the object allows none.
std::optional<Diff> ProposeDiff(const Scene& scene, size_t index, const Palette& palette, Rng& rng);
void Apply(Scene& scene, const Diff& d);
// Area the edit may touch: the old and the new object's bounds together.
Box DiffBounds(const Scene& scene, const Diff& d);

}  // namespace ts::stagegen
