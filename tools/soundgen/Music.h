#pragma once
// The two background loops, composed in whole bars and rendered as one period of a seamless loop: notes,
// reverb and echoes that ring past the end continue at the start.
#include <string_view>
#include <vector>

#include "Dsp.h"

namespace ts::soundgen {

// Gentle loop for the main game: C major, 80 BPM, 16 bars (48 s).
Signal MakeGameBgm();
// Bouncier loop for the mini-games: G major, 128 BPM, 24 bars (45 s).
Signal MakeMiniGameBgm();

// Score text, in beats. A melody is "E5:2 G5:1 r:1 | ..." (note or rest "r", a colon, its length); a
// chord line is "Cmaj7 | Am7 | Dm7 G | ...", the chords of a bar sharing it evenly. '|' ends a bar, and a
// bar must hold exactly `beatsPerBar` beats. Malformed text throws std::invalid_argument naming the token.
struct ScoreNote {
    double beat, beats;
    int midi;
};
struct ScoreChord {
    double beat, beats;
    int root;                // MIDI pitch class 0..11
    std::vector<int> tones;  // semitones above the root
};
std::vector<ScoreNote> ParseMelody(std::string_view text, int beatsPerBar);
std::vector<ScoreChord> ParseChords(std::string_view text, int beatsPerBar);

}  // namespace ts::soundgen
