/*
 * Turns score text into notes and chords timed in beats, plays each one through an instrument
 * voice, and sums the results in circular buffers one loop long. The parsers check bar lines as
 * they read, so a slip in the score throws before any sound is made. A track parses its text,
 * builds a Loop, adds all its parts, and then renders echo, reverb and presence over the finished
 * buses. The parts of a track share the Loop's one random stream, so adding or moving a draw
 * changes the velocities and noise seeds that follow.
 */
#include "Music.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "Voices.h"

namespace ts::soundgen {
namespace {

// The tokens are views into `text`, so the caller's buffer must outlive them. Both parsers copy
// what they need into notes and chords before returning, which lets them accept a temporary
// string.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        // Trailing whitespace leaves i and j together at the end of the text, and this test keeps
        // that from becoming an empty token.
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

[[noreturn]] void Bad(std::string_view what, std::string_view token) {
    throw std::invalid_argument(std::string(what) + " '" + std::string(token) + "'");
}

// `beat` counts from the start of the piece, not of the bar: with four beats to a bar, the second
// bar line needs beat 8. The tolerance absorbs rounding from lengths that binary fractions can't
// hold exactly.
void EndBar(double& beat, int& bar, int beatsPerBar, std::string_view token) {
    ++bar;
    if (std::abs(beat - bar * beatsPerBar) > 1e-9)
        Bad("bar " + std::to_string(bar) + " does not add up at", token);
}

// Chord quality suffix → semitones above the root.
bool Quality(std::string_view q, std::vector<int>& tones) {
    struct Q {
        std::string_view name;
        std::vector<int> tones;
    };
    static const Q kQualities[] = {{"", {0, 4, 7}},         {"m", {0, 3, 7}},      {"7", {0, 4, 7, 10}},
                                   {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}}, {"sus4", {0, 5, 7}},
                                   {"add9", {0, 4, 7, 14}}, {"6", {0, 4, 7, 9}}};
    // The whole suffix must match, so "m" can't catch "maj7" and the order of the table is free.
    // An unknown suffix leaves `tones` untouched.
    for (const Q& k : kQualities) {
        if (k.name == q) {
            tones = k.tones;
            return true;
        }
    }
    return false;
}

}  // namespace

// Onsets come from adding up the lengths, so the notes are returned in time order. "E5:2 G5:1 E5:1
// |" gives onsets 0, 2 and 3 and closes its bar at 4. Empty text gives no notes.
std::vector<ScoreNote> ParseMelody(std::string_view text, int beatsPerBar) {
    std::vector<ScoreNote> notes;
    double beat = 0;
    int bar = 0;
    for (std::string_view tok : Tokens(text)) {
        if (tok == "|") {
            EndBar(beat, bar, beatsPerBar, tok);
            continue;
        }
        const size_t colon = tok.find(':');
        if (colon == std::string_view::npos) Bad("note without a length", tok);
        // strtod needs a terminated string; run on the view itself, it could read on into the text
        // behind the token.
        const std::string len(tok.substr(colon + 1));
        char* end = nullptr;
        const double beats = std::strtod(len.c_str(), &end);
        // The end pointer rejects trailing characters such as "1x". Writing the test as !(beats >
        // 0) also rejects NaN, which strtod accepts as input, and the upper limit stops infinity.
        if (len.empty() || *end != '\0' || !(beats > 0) || beats > 64) Bad("bad length in", tok);
        const std::string_view name = tok.substr(0, colon);
        if (name != "r") {
            const int midi = ParseNote(name);
            if (midi < 0) Bad("not a note:", tok);
            notes.push_back({beat, beats, midi});
        }
        // Rests advance the clock too; a rest is just a length without a note.
        beat += beats;
    }
    // Bars are counted at '|' alone, so notes after the last bar line leave the beat ahead of the
    // count.
    if (std::abs(beat - bar * beatsPerBar) > 1e-9) Bad("the last bar is not closed with", "|");
    return notes;
}

std::vector<ScoreChord> ParseChords(std::string_view text, int beatsPerBar) {
    std::vector<ScoreChord> chords;
    // A chord's length depends on how many share its bar, so symbols wait here until the bar line.
    // In a bar of four beats, "C D |" gives two chords of 2 beats each.
    std::vector<std::string_view> bar;
    double beat = 0;
    auto flush = [&] {
        // An empty bar has nothing to divide its beats among, and skipping it would shift all
        // later chords early.
        if (bar.empty()) Bad("empty bar before", "|");
        const double each = static_cast<double>(beatsPerBar) / static_cast<double>(bar.size());
        for (std::string_view sym : bar) {
            ScoreChord c{beat, each, 0, {}};
            size_t q = 1;
            // A sharp or flat belongs to the root and the rest is the quality: "Bm" splits into
            // "B" and "m", "F#m7" into "F#" and "m7".
            if (sym.size() > 1 && (sym[1] == '#' || sym[1] == 'b')) q = 2;
            // The octave is there just to make a complete note name for ParseNote; the modulo
            // below drops it again. "Am7" is looked up as "A4", which leaves pitch class 9.
            const int midi = ParseNote(std::string(sym.substr(0, q)) + "4");
            if (midi < 0 || !Quality(sym.substr(q), c.tones)) Bad("not a chord:", sym);
            c.root = midi % 12;
            chords.push_back(std::move(c));
            beat += each;
        }
        bar.clear();
    };
    for (std::string_view tok : Tokens(text)) {
        if (tok == "|")
            flush();
        else
            bar.push_back(tok);
    }
    if (!bar.empty()) Bad("the last bar is not closed with", "|");
    return chords;
}

namespace {

// One loop being rendered: a bar grid, and three buses (dry, reverb send, echo send).
class Loop {
public:
    // Bars are taken as four beats long. At 80 BPM and 16 bars a beat lasts 0.75 s, and 64 beats
    // make 48 s.
    Loop(double bpm, int bars, uint64_t seed)
        : beatSec_(60.0 / bpm),
          beats_(bars * 4),
          length_(Samples(beats_ * beatSec_)),
          dry_(length_),
          verb_(length_),
          echo_(length_),
          rng_(seed) {}

    double Sec(double beats) const { return beats * beatSec_; }
    int Beats() const { return beats_; }
    // Returned by reference so that callers advance the shared stream rather than a copy of it.
    Rng& Random() { return rng_; }

    // Adds a note at `beat`; what rings past the end wraps to the start.
    void Add(double beat, const Signal& note, double gain, double verb = 0, double echo = 0) {
        // The position is worked out from the beat itself, so rounding does not build up along the
        // piece. An onset past the end wraps to the start; `beat` must not be negative, since the
        // unsigned cast would break the wrap.
        const size_t at = static_cast<size_t>(std::llround(beat * beatSec_ * kRate)) % length_;
        MixInto(dry_, note, at, gain, true);
        // Sends are scaled by the note's own gain, so lowering a note lowers its reverb and echo
        // with it. A gain of 0.2 with an echo send of 0.35 feeds 0.07 to the echo bus.
        if (verb > 0) MixInto(verb_, note, at, gain * verb, true);
        if (echo > 0) MixInto(echo_, note, at, gain * echo, true);
    }

    // Echoes, reverb and a lift of the presence range, all in their steady state, so the loop point is
    // seamless.
    Signal Render(Reverb& reverb, double verbGain, Delay& delay, double presence) {
        // Echoes come first because they go to two places: straight into the mix, and at half
        // level into the reverb send.
        const Signal echoes = ProcessLoop(echo_, delay);
        Signal out = dry_;
        MixInto(out, echoes, 0, 1.0);
        // Must precede the reverb pass, or the echoes would stay dry. It also changes the reverb
        // bus, so a Loop is meant to be rendered once.
        MixInto(verb_, echoes, 0, 0.5);
        MixInto(out, ProcessLoop(verb_, reverb), 0, verbGain);
        Biquad high = Biquad::HighPass(2500, 0.6);
        // The high-passed copy is taken from the complete mix and added on top of it, so reverb
        // and echoes are lifted too. A presence of 1.0 roughly doubles the level well above the
        // cutoff.
        MixInto(out, ProcessLoop(out, high), 0, presence);
        return out;
    }

private:
    // Members are initialised in the order declared here, and each of the first three is used by
    // the next or by the buses, so keep this order.
    double beatSec_;
    int beats_;
    size_t length_;
    Signal dry_, verb_, echo_;
    Rng rng_;
};

// Chord tones placed at or above `low`, ascending.
std::vector<int> Voicing(const ScoreChord& c, int low) {
    // Each tone is moved by octaves, so the chord stays in one register whatever its root. Cmaj7
    // from 52 becomes 52, 55, 59, 60, with the root on top.
    std::vector<int> v;
    for (int t : c.tones) {
        int m = c.root + t;
        while (m < low) m += 12;
        while (m >= low + 12 + (t >= 12 ? 12 : 0)) m -= 12;
        v.push_back(m);
    }
    std::sort(v.begin(), v.end());
    // unique removes equal neighbours alone and so depends on the sort. Without it, two tones
    // folded onto one pitch would sound twice as loud.
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

int BassRoot(const ScoreChord& c) {
    return 36 + c.root;
}  // C2..B2

// The spread is a fraction of the velocity: a draw of 1 turns 0.75 into 0.81 at the default 0.08.
// Each call uses up one draw.
double Humanise(Rng& rng, double vel, double spread = 0.08) {
    return vel * (1.0 + spread * rng.Bipolar());
}

}  // namespace

// The chords, the melody and kBars must agree on 16 bars. A shorter text leaves a gap before the
// loop point, and a longer one lands on top of the opening bars.
Signal MakeGameBgm() {
    constexpr double kBpm = 80;
    constexpr int kBars = 16;
    const auto chords = ParseChords(
        "Cmaj7 | Am7 | Fmaj7 | G | Cmaj7 | Am7 | Dm7 | G | "
        "Fmaj7 | G | Em7 | Am7 | Dm7 | G | Fmaj7 | Gsus4 G |",
        4);
    const auto melody = ParseMelody(
        "E5:2 G5:1 E5:1 | C5:2.5 r:0.5 D5:0.5 E5:0.5 | A4:1 C5:1 F5:2 | D5:3 r:1 | "
        "E5:2 G5:1 C6:1 | B5:2 A5:2 | F5:1 E5:1 D5:1 F5:1 | D5:2 B4:1 r:1 | "
        "A5:2 G5:1 F5:1 | G5:2 D5:1.5 r:0.5 | E5:1 G5:1 B5:2 | A5:2.5 r:0.5 G5:0.5 A5:0.5 | "
        "F5:1 A5:1 D6:2 | B5:2 G5:2 | A5:1 G5:1 F5:1 E5:1 | D5:2 r:2 |",
        4);
    Loop loop(kBpm, kBars, SeedOf("GameBgm"));
    Rng& rng = loop.Random();

    for (const ScoreChord& c : chords) {
        // A soft pad holding the chord, low in the middle register.
        for (int m : Voicing(c, 52))
            loop.Add(c.beat, Pad(MidiHz(m), loop.Sec(c.beats) - 0.1, 1.0), 0.055, 0.6);
        // Electric piano rolling through the chord in eighths.
        const std::vector<int> v = Voicing(c, 55);
        // The pattern needs four rising notes, so a triad borrows its lowest note an octave up. G
        // from 55 gives 55, 59, 62, 67 and a peak of 71. Each chord quality has at least three
        // distinct tones, which keeps these indexes in range.
        std::vector<int> roll = {v[0], v[1], v[2], v.size() > 3 ? v[3] : v[0] + 12};
        const int up = (v.size() > 3 ? v[0] : v[1]) + 12;
        const int pattern[] = {roll[0], roll[1], roll[2], roll[3], up, roll[3], roll[2], roll[1]};
        // Two steps per beat: a full bar plays the whole pattern, while a chord of two beats stops
        // after the climb.
        const int steps = static_cast<int>(c.beats * 2);
        for (int k = 0; k < steps; ++k) {
            const double vel = Humanise(rng, k % 2 ? 0.55 : 0.75);
            // The gate of 0.9 beat is longer than the half-beat step, so neighbouring notes
            // overlap as if pedalled.
            loop.Add(c.beat + 0.5 * k, EPiano(MidiHz(pattern[k % 8]), loop.Sec(0.9), vel), 0.11, 0.45);
        }
        // Bass: root, and the fifth before the bar turns.
        const int root = BassRoot(c);
        // Chords that share a bar are too short for the walk to the fifth and play their root
        // alone.
        if (c.beats >= 4) {
            loop.Add(c.beat, Bass(MidiHz(root), loop.Sec(2.6), 0.9), 0.19);
            loop.Add(c.beat + 3, Bass(MidiHz(root + 7), loop.Sec(0.85), 0.7), 0.19);
        } else {
            loop.Add(c.beat, Bass(MidiHz(root), loop.Sec(c.beats * 0.9), 0.85), 0.19);
        }
    }
    // Melody on a soft flute, with a faint glockenspiel an octave up on the long notes.
    for (const ScoreNote& n : melody) {
        const double gate = loop.Sec(n.beats) * 0.94;
        loop.Add(n.beat, Flute(MidiHz(n.midi), gate, Humanise(rng, 0.85, 0.05)), 0.2, 0.55, 0.35);
        if (n.beats >= 2) loop.Add(n.beat, Glock(MidiHz(n.midi + 12), 1.2, 0.5), 0.04, 0.8);
    }
    // Light percussion: kick on one and three, a shaker in eighths, a wood tick on two and four.
    for (int b = 0; b < loop.Beats(); ++b) {
        if (b % 2 == 0) loop.Add(b, Kick(Humanise(rng, b % 4 == 0 ? 0.9 : 0.7)), 0.15);
        if (b % 2 == 1) loop.Add(b, Wood(880, Humanise(rng, 0.6), rng.Next()), 0.12, 0.4);
        for (int h = 0; h < 2; ++h)
            loop.Add(b + 0.5 * h, Shaker(Humanise(rng, h ? 0.9 : 0.6, 0.15), rng.Next()), 0.13, 0.2);
    }

    Reverb reverb(0.82, 0.45, 1.1);
    // The delay time is given in beats, so it follows the tempo: 0.75 beat is 0.5625 s here.
    Delay delay(loop.Sec(0.75), 0.32, 3000);
    return loop.Render(reverb, 0.9, delay, 1.0);
}

Signal MakeMiniGameBgm() {
    constexpr double kBpm = 128;
    constexpr int kBars = 24;
    const auto chords = ParseChords(
        "G | Em | C | D | G | Em | C D | G | "
        "C | D | Bm | Em | C | D | Am7 | D7 | "
        "G | Em | C | D | G | Em | Am7 | D7 |",
        4);
    // The six bars that open both the first and the last section. The closing bar line lets each
    // section append its own two-bar ending.
    const std::string a =
        "D5:0.5 G5:0.5 B5:0.5 G5:0.5 D6:1 B5:1 | B5:0.5 A5:0.5 G5:0.5 E5:0.5 G5:1 r:1 | "
        "E5:0.5 G5:0.5 C6:0.5 G5:0.5 E6:1 C6:1 | D6:0.5 C6:0.5 A5:0.5 F#5:0.5 A5:1 r:1 | "
        "D5:0.5 G5:0.5 B5:0.5 G5:0.5 D6:1 B5:1 | E6:0.5 D6:0.5 B5:0.5 G5:0.5 E5:1 G5:1 | ";
    const auto melody = ParseMelody(
        a + "E5:0.5 G5:0.5 C6:1 D6:0.5 C6:0.5 A5:1 | G5:1 D5:0.5 B4:0.5 G4:1 r:1 | " +
            "G5:1.5 E5:0.5 C5:1 E5:1 | F#5:1.5 D5:0.5 A5:2 | B5:1.5 F#5:0.5 D5:1 F#5:1 | G5:1 E5:1 B4:2 | "
            "C6:1.5 B5:0.5 A5:0.5 G5:0.5 E5:1 | F#5:1 A5:1 D6:2 | C6:0.5 B5:0.5 A5:0.5 G5:0.5 E5:1 C6:1 | "
            "A5:1 F#5:0.5 A5:0.5 C6:1 r:1 | " +
            a + "C6:0.5 B5:0.5 A5:0.5 G5:0.5 E5:1 A5:1 | F#5:1 A5:0.5 F#5:0.5 D5:1 r:1 |",
        4);
    Loop loop(kBpm, kBars, SeedOf("MiniGameBgm"));
    Rng& rng = loop.Random();

    for (const ScoreChord& c : chords) {
        const bool chorus = c.beat >= 32 && c.beat < 64;       // bars 9-16
        // Roots below G move up an octave: C goes from 36 to 48, while G stays at 43.
        const int root = BassRoot(c) + (c.root < 7 ? 12 : 0);  // keep the bass between G2 and F#3
        const int steps = static_cast<int>(c.beats * 2);
        for (int k = 0; k < steps; ++k) {
            // Oom-pah bass: root on the beat, the octave on the off-beat.
            const bool off = k % 2;
            const int m = root + (off ? 12 : 0);
            loop.Add(c.beat + 0.5 * k, Bass(MidiHz(m), loop.Sec(0.32), Humanise(rng, off ? 0.65 : 0.95)),
                     0.16);
            // Piano stabs on the off-beats.
            if (off) {
                for (int v : Voicing(c, 57)) {
                    loop.Add(c.beat + 0.5 * k, EPiano(MidiHz(v), loop.Sec(0.22), Humanise(rng, 0.6)), 0.1,
                             0.3);
                }
            }
        }
        if (chorus) {
            for (int m : Voicing(c, 55))
                loop.Add(c.beat, Pad(MidiHz(m), loop.Sec(c.beats) - 0.1, 0.9), 0.045, 0.5);
        }
    }
    for (const ScoreNote& n : melody) {
        // Notes are cut to 60 percent for a bouncy feel. The floor takes over for notes shorter
        // than about 0.28 beat, which would otherwise be little more than a click.
        const double gate = std::max(0.08, loop.Sec(n.beats) * 0.6);
        loop.Add(n.beat, Lead(MidiHz(n.midi), gate, Humanise(rng, 0.85, 0.06)), 0.17, 0.25, 0.4);
        // The last section doubles the tune on glockenspiel.
        if (n.beat >= 64) loop.Add(n.beat, Glock(MidiHz(n.midi + 12), 0.6, 0.7), 0.05, 0.5);
    }
    for (int b = 0; b < loop.Beats(); ++b) {
        const int inBar = b % 4;
        // True in the last bar of each eight-bar section: beats 28 to 31 are bar index 7.
        const bool fillBar = (b / 4) % 8 == 7;
        if (inBar == 0 || inBar == 2) loop.Add(b, Kick(Humanise(rng, 0.95)), 0.26);
        if (inBar == 2 && (b / 4) % 2 == 1) loop.Add(b + 0.5, Kick(Humanise(rng, 0.6)), 0.26);
        // In a fill bar the snare on the fourth beat is left to the fill, which starts on that
        // same beat.
        if (inBar == 1 || (inBar == 3 && !fillBar))
            loop.Add(b, Snare(Humanise(rng, 0.9), rng.Next()), 0.27, 0.35);
        if (inBar == 3 && fillBar) {
            // Four sixteenths rising in velocity from 0.45 to 0.9, leading into the next section
            // or back to the loop start.
            for (int s = 0; s < 4; ++s)
                loop.Add(b + 0.25 * s, Snare(0.45 + 0.15 * s, rng.Next()), 0.27, 0.35);
        }
        for (int h = 0; h < 2; ++h)
            loop.Add(b + 0.5 * h, Hat(Humanise(rng, h ? 0.85 : 0.5, 0.1), rng.Next()), 0.12);
    }

    Reverb reverb(0.7, 0.5, 0.9);
    Delay delay(loop.Sec(0.75), 0.3, 3500);
    return loop.Render(reverb, 0.7, delay, 0.6);
}

}  // namespace ts::soundgen
