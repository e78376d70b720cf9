/*
 * Ties each clip name to its kind and its render function, and holds the length and level rules of
 * each kind. A caller walks the table, calls a row's make function, then passes the signal to
 * Normalise with that row's kind.
 */
#include "Clips.h"

#include <algorithm>

#include "Effects.h"
#include "Music.h"

namespace ts::soundgen {
namespace {
// ClipDef stores a plain function pointer without arguments, so the tone index is fixed at compile
// time.
template <int I>
Signal Rhythm() {
    return MakeRhythmTone(I);
}
}  // namespace

const std::vector<ClipDef>& AllClips() {
    static const std::vector<ClipDef> clips = {
        {"Btn", ClipKind::Effect, MakeBtn},
        {"Error", ClipKind::Effect, MakeError},
        {"Right", ClipKind::Effect, MakeRight},
        {"Ding", ClipKind::Effect, MakeDing},
        {"GetReward", ClipKind::Effect, MakeGetReward},
        {"GameOver", ClipKind::Effect, MakeGameOver},
        {"GameWin", ClipKind::Effect, MakeGameWin},
        {"TimeCountdown", ClipKind::Effect, MakeTimeCountdown},
        {"Cheers", ClipKind::Effect, MakeCheers},
        {"Rhythm1", ClipKind::Tone, Rhythm<0>},
        {"Rhythm2", ClipKind::Tone, Rhythm<1>},
        {"Rhythm3", ClipKind::Tone, Rhythm<2>},
        {"Rhythm4", ClipKind::Tone, Rhythm<3>},
        {"Rhythm5", ClipKind::Tone, Rhythm<4>},
        {"Rhythm6", ClipKind::Tone, Rhythm<5>},
        {"GameBgm", ClipKind::Music, MakeGameBgm},
        {"MiniGameBgm", ClipKind::Music, MakeMiniGameBgm},
    };
    static_assert(kRhythmTones == 6, "one Rhythm clip per tone");
    return clips;
}

std::string_view KindName(ClipKind kind) {
    switch (kind) {
        case ClipKind::Effect:
            return "effect";
        case ClipKind::Tone:
            return "tone";
        case ClipKind::Music:
            return "music";
    }
    return "?";
}

Range DurationRange(ClipKind kind) {
    return kind == ClipKind::Music ? Range{30, 60} : Range{0.05, 0.6};
}

void Normalise(ClipKind kind, Signal& s) {
    const double peak = Peak(s);
    // Silence is left as it is; going on would divide by zero.
    if (peak <= 0) return;
    double gain = FromDb(kPeakDb) / peak;
    // The smaller gain keeps both limits. Peak 0.5 and RMS 0.1 give 1.78 and 0.89, so 0.89 wins
    // and the peak ends near 0.45.
    if (kind == ClipKind::Music) gain = std::min(gain, FromDb(kMusicRmsDb) / Rms(s));
    Scale(s, gain);
}

}  // namespace ts::soundgen
