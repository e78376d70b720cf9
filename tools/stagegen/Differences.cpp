/*
 * Proposes a random edit for one object of a scene and carries it out. ProposeDiff copies the
 * item, gathers the kinds of edit that suit it in a weighted list, picks one and changes only the
 * copy, so the scene stays as it was until Apply writes the copy back. PartsOf supplies the
 * objects that can carry a story edit, which then replaces or joins the plain ones. DiffBounds
 * reads the old state from the scene and so has to run before Apply.
 */
#include "Differences.h"

#include <algorithm>
#include <map>
#include <vector>

#include "Grammar.h"

namespace ts::stagegen {

const char* DiffKindName(DiffKind k) {
    switch (k) {
        case DiffKind::Remove:
            return "removed";
        case DiffKind::Add:
            return "added";
        case DiffKind::Colour:
            return "colour";
        case DiffKind::Size:
            return "size";
        case DiffKind::Shape:
            return "shape";
        case DiffKind::Mirror:
            return "mirrored";
        case DiffKind::Swap:
            return "swapped";
        case DiffKind::Detail:
            return "detail";
        case DiffKind::Look:
            return "looks away";
        case DiffKind::Curtains:
            return "curtains";
        case DiffKind::Light:
            return "light";
        case DiffKind::Count:
            return "count";
        case DiffKind::Sign:
            return "sign";
    }
    return "?";
}

// ProposeDiff offers these kinds only for objects that PartsOf knows.
bool IsStory(DiffKind k) {
    return k == DiffKind::Look || k == DiffKind::Curtains || k == DiffKind::Light || k == DiffKind::Count ||
           k == DiffKind::Sign;
}

namespace {

// A new main colour far enough from the old one in Lab space to be seen at a glance.
std::optional<Color> NewColour(const Color& old, const Palette& pal, Rng& rng, bool natural) {
    std::vector<Color> options;
    if (natural) {
        // Leaves turn green, yellow, orange or red, never purple.
        for (uint32_t c : {0x9BD45Au, 0x4FA04Au, 0x2F7A3Fu, 0xE8C547u, 0xE8902Fu, 0xC8462Fu})
            options.push_back(Hex(c));
    } else {
        options.assign(std::begin(pal.accents), std::end(pal.accents));
        for (int deg : {60, 120, 180, 240, 300}) options.push_back(HueShift(old, deg));
    }
    // The darker and lighter versions are candidates for natural and other objects alike.
    options.push_back(Darker(old, 0.35));
    options.push_back(Lighter(old, 0.45));
    rng.Shuffle(options);
    // The options are shuffled, so the first one that is far enough away is a random choice among
    // those that qualify. The old alpha is kept.
    for (const auto& c : options)
        if (DeltaE(c, old) >= 38) return WithAlpha(c, old.a);
    // A second pass settles for a distance of 28. If that fails too, there is no colour, and
    // ProposeDiff gives up on the object rather than trying another kind of edit.
    for (const auto& c : options)
        if (DeltaE(c, old) >= 28) return WithAlpha(c, old.a);
    return std::nullopt;
}

// What an object's own parts can tell: which detail bit is its light and which its curtains, whether
// its variants are a count or a sign, whether it is an animal that can look the other way.
struct StoryParts {
    // Both are masks over Item's detail bits, and 0 means the object has no such part.
    uint32_t light = 0, curtains = 0;
    bool countVariants = false, signVariants = false, looks = false;
};

StoryParts PartsOf(const std::string& name) {
    // Built once, on the first call. A name without an entry gets an empty StoryParts and so only
    // plain edits.
    static const std::map<std::string, StoryParts> parts = [] {
        std::map<std::string, StoryParts> m;
        for (const char* lamp : {"lamp", "floorlamp", "tablelamp", "pendant", "housefront"})
            m[lamp].light = 1;
        m["window"].curtains = 4;
        m["books"].countVariants = true;
        m["shop"].signVariants = true;
        for (const char* animal : {"cat", "dog", "fox", "rabbit", "songbird", "duck", "fish", "turtle",
                                   "snail", "elephant", "giraffe", "birdfly"})
            m[animal].looks = true;
        return m;
    }();
    auto it = parts.find(name);
    return it == parts.end() ? StoryParts{} : it->second;
}

// Removes every copy of the kind, as kinds are entered several times to give them weight.
void Drop(std::vector<DiffKind>& kinds, DiffKind k) {
    kinds.erase(std::remove(kinds.begin(), kinds.end(), k), kinds.end());
}

}  // namespace

std::optional<Diff> ProposeDiff(const Scene& scene, size_t index, const Palette& palette, Rng& rng) {
    const Item& it = scene.items[index];
    if (it.locked) return std::nullopt;
    const KindInfo& info = KindOf(it.kind);
    Diff d{DiffKind::Add, index, it};
    // The only edit for a hidden object is to show it, which is the Add that `d` starts as.
    if (it.hidden) {
        d.after.hidden = false;
        return d;
    }
    // Each kind is entered as often as it should weigh in the pick: an object that can only be
    // removed or resized gives two Remove entries and one Size.
    std::vector<DiffKind> kinds;
    if (info.removable) kinds.insert(kinds.end(), 2, DiffKind::Remove);
    if (info.recolor) kinds.insert(kinds.end(), 3, DiffKind::Colour);
    if (info.resize) kinds.push_back(DiffKind::Size);
    if (info.variants > 1 && info.reshape) kinds.insert(kinds.end(), 2, DiffKind::Shape);
    if (info.mirror) kinds.push_back(DiffKind::Mirror);
    // Swaps only to kinds of the scene's own set, details only those in season.
    std::vector<int> others;
    for (int k : KindGroup(info.group))
        if (k != it.kind && Belongs(scene, k)) others.push_back(k);
    const StoryParts story = PartsOf(info.name);
    const uint32_t allowed = info.details & AllowedDetails(scene, it);
    // Light and curtain bits are taken out so that they aren't offered as plain details too:
    // allowed bits 0b111 with light 0b001 leave 0b110.
    const uint32_t details = allowed & ~(story.light | story.curtains);
    if (!others.empty()) kinds.insert(kinds.end(), 2, DiffKind::Swap);
    if (details) kinds.insert(kinds.end(), 3, DiffKind::Detail);
    // A story is worth more than a plain edit of the same object: it comes first more often.
    if (allowed & story.light) kinds.insert(kinds.end(), 4, DiffKind::Light);
    if (allowed & story.curtains) kinds.insert(kinds.end(), 4, DiffKind::Curtains);
    if (story.countVariants && info.variants > 1) {
        // Count, like Sign below, changes the variant just as Shape does, so Shape goes and the
        // edit has one name.
        Drop(kinds, DiffKind::Shape);
        kinds.insert(kinds.end(), 4, DiffKind::Count);
    }
    if (story.signVariants && info.variants > 1) {
        Drop(kinds, DiffKind::Shape);
        kinds.insert(kinds.end(), 4, DiffKind::Sign);
    }
    if (story.looks && info.mirror) {
        // Look and Mirror flip the same flag, so only one of them may stay in the list.
        Drop(kinds, DiffKind::Mirror);
        kinds.insert(kinds.end(), 3, DiffKind::Look);
    }
    if (kinds.empty()) return std::nullopt;
    d.kind = rng.Pick(kinds);
    switch (d.kind) {
        case DiffKind::Remove:
            d.after.hidden = true;
            break;
        case DiffKind::Add:
            break;
        case DiffKind::Colour: {
            auto c = NewColour(it.c[0], palette, rng, info.natural);
            if (!c) return std::nullopt;
            d.after.c[0] = *c;
            break;
        }
        case DiffKind::Size: {
            // The factor stays clear of the range from 0.7 to 1.3, where a change of size would be
            // hard to see. The margin scales along with the object.
            const double f = rng.Chance(0.5) ? rng.Uniform(0.6, 0.7) : rng.Uniform(1.3, 1.4);
            d.after.w *= f;
            d.after.h *= f;
            d.after.margin *= f;
            break;
        }
        case DiffKind::Light:
            // The exclusive or toggles the bit, so a light that is on goes off and the other way
            // round.
            d.after.detail ^= story.light;
            break;
        case DiffKind::Curtains:
            d.after.detail ^= story.curtains;
            break;
        case DiffKind::Look:
            d.after.flip = !it.flip;
            break;
        case DiffKind::Count:
        case DiffKind::Sign:
        case DiffKind::Shape:
            // The step is at least 1 and less than the number of variants, so it can't land on the
            // old one: variant 3 of 4 with step 2 gives 5 % 4 = 1.
            d.after.variant = (it.variant + rng.Int(1, info.variants - 1)) % info.variants;
            break;
        case DiffKind::Mirror:
            d.after.flip = !it.flip;
            break;
        case DiffKind::Swap: {
            d.after.kind = rng.Pick(others);
            // Folds the old variant into the new kind's range: variant 5 becomes 2 where there are
            // three. The lower bound of 1 avoids a modulo by zero.
            d.after.variant = it.variant % std::max(1, KindOf(d.after.kind).variants);
            // Detail bits that the new kind doesn't have are dropped.
            d.after.detail &= KindOf(d.after.kind).details;
            break;
        }
        case DiffKind::Detail: {
            // Splits the mask into single bits, 0b110 into 2 and 4, so that exactly one detail
            // changes. The list can't be empty, as Detail is entered only when `details` isn't 0.
            std::vector<uint32_t> bits;
            for (uint32_t b = 0; b < 32; ++b)
                if (details & (1u << b)) bits.push_back(1u << b);
            d.after.detail ^= rng.Pick(bits);
            break;
        }
    }
    return d;
}

// Replaces the whole item, so any change made to it since the proposal is lost, and of two edits
// on one item the last wins.
void Apply(Scene& scene, const Diff& d) {
    scene.items[d.item] = d.after;
}

Box DiffBounds(const Scene& scene, const Diff& d) {
    const Item& before = scene.items[d.item];
    Box b;
    // A hidden state takes up no room: an added object gives only its new bounds and a removed one
    // only its old.
    if (!before.hidden) b = Bounds(before);
    if (!d.after.hidden) b = Unite(b, Bounds(d.after));
    return b;
}

}  // namespace ts::stagegen
