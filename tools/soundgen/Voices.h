#pragma once
// The instruments: each renders one note from its onset to the end of its release, starting and ending
// at zero, at roughly unit peak for velocity 1. Pitched voices take the frequency in Hz and the time the
// key is held (gate) in seconds.
#include "Dsp.h"

namespace ts::soundgen {

// Wooden bar: a warm fundamental with the bar's 4th and 10th partials dying fast.
Signal Marimba(double hz, double length, double vel, double bright = 1.0);
// Glockenspiel / celesta: inharmonic partials of a struck metal bar, exponential decays.
Signal Glock(double hz, double length, double vel);
// Church-bell partials (hum, prime, tierce, ...) for the toast chime.
Signal Bell(double hz, double length, double vel);
// Electric piano: two FM pairs, a body whose brightness fades and a short tine ping.
Signal EPiano(double hz, double gate, double vel);
// Soft flute: few harmonics, slow attack, delayed vibrato and a little breath.
Signal Flute(double hz, double gate, double vel);
// Warm pad: two detuned band-limited saws, slow swell.
Signal Pad(double hz, double gate, double vel);
// Round bass: sine with a plucked upper partial or two.
Signal Bass(double hz, double gate, double vel);
// Plucky square-ish lead whose upper harmonics close like a filter.
Signal Lead(double hz, double gate, double vel);
// Brass: 1:1 FM whose brightness follows loudness; `bend` semitones of pitch fall over the note.
Signal Brass(double hz, double gate, double vel, double bend = 0.0);

// Drums and noises; `seed` gives each hit its own noise.
Signal Kick(double vel, double length = 0.38);
Signal Snare(double vel, uint64_t seed);
Signal Hat(double vel, uint64_t seed, double length = 0.07);
Signal Shaker(double vel, uint64_t seed);
// Wood block: a hollow knock at `hz`.
Signal Wood(double hz, double vel, uint64_t seed, double length = 0.08);
// One hand clap: a band of noise around `hz`, a couple of fast transients.
Signal Clap(double hz, double q, double vel, uint64_t seed);

}  // namespace ts::soundgen
