#pragma once
// The clip list of the data folder's Sounds/ and the level each kind is brought to.
#include <string_view>
#include <vector>

#include "Dsp.h"

namespace ts::soundgen {

enum class ClipKind { Effect, Tone, Music };

struct ClipDef {
    std::string_view name;  // the file is <name>.wav; the game asks for clips by this name
    ClipKind kind;
    Signal (*make)();
};

const std::vector<ClipDef>& AllClips();
std::string_view KindName(ClipKind kind);

// Effects and tones peak here.
constexpr double kPeakDb = -1.0;
// Music is set by loudness instead, well under the effects, since the game plays both through one
// channel at the same volume; its peak never goes above kPeakDb.
constexpr double kMusicRmsDb = -21.0;

// Allowed clip lengths, seconds.
struct Range {
    double lo, hi;
};
Range DurationRange(ClipKind kind);

// Brings a rendered clip to its level.
void Normalise(ClipKind kind, Signal& s);

}  // namespace ts::soundgen
