#include "Effects.h"

#include <algorithm>

#include "Voices.h"

namespace ts::soundgen {
namespace {

constexpr double kDt = 1.0 / kRate;

double Hz(const char* note) {
    return MidiHz(ParseNote(note));
}

// 0 → 1 over the first 30 ms, raised cosine.
double SmoothStepIn(double t) {
    return t >= 0.03 ? 1.0 : 0.5 - 0.5 * std::cos(kPi * t / 0.03);
}

// A touch of room on an effect: the wet tail is added, and the clip fades out over its last `fade` s.
void AddRoom(Signal& s, double wet, double fade) {
    Reverb room(0.45, 0.5, 0.55);
    Signal tail(s.size());
    for (size_t i = 0; i < s.size(); ++i) tail[i] = room.Process(s[i]);
    MixInto(s, tail, 0, wet);
    FadeOut(s, fade);
}

}  // namespace

Signal MakeBtn() {
    // A soft "tok": a short falling knock with a muffled body and a breath of noise.
    const double length = 0.07;
    Signal s(Samples(length));
    const Perc knock{0.0016, 0.011, length}, body{0.0016, 0.018, length};
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        phase += (1150.0 + 450.0 * std::exp(-t / 0.006)) * kDt;
        s[i] = knock.At(t) * Sine(phase) + 0.55 * body.At(t) * Sine(620.0 * t);
    }
    auto lp = Biquad::LowPass(3500, 0.7);
    Rng rng(SeedOf("Btn"));
    const Perc air{0.0012, 0.003, 0.03};
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += 0.35 * air.At(static_cast<double>(i) * kDt) * lp.Process(rng.Bipolar());
    return s;
}

Signal MakeRight() {
    // Two bright bar notes a fifth apart, the second a little louder, with a sparkle an octave up.
    const double length = 0.45;
    Signal s(Samples(length));
    MixInto(s, Glock(Hz("A5"), length, 0.75), 0, 1.0);
    MixInto(s, Marimba(Hz("A5"), length, 0.5), 0, 1.0);
    const size_t second = Samples(0.085);
    MixInto(s, Glock(Hz("E6"), length - 0.085, 1.0), second, 1.0);
    MixInto(s, Marimba(Hz("E6"), length - 0.085, 0.5), second, 1.0);
    MixInto(s, Glock(Hz("E7"), length - 0.095, 0.16), second + Samples(0.01), 1.0);
    AddRoom(s, 0.5, 0.08);
    return s;
}

Signal MakeError() {
    // Two short, low, rounded "bum-bum" notes, the second a step lower; no buzz.
    const double length = 0.25;
    Signal s(Samples(length));
    auto note = [&](double hz, double at, double dur) {
        const Perc env{0.005, 0.05, dur};
        const size_t from = Samples(at);
        double phase = 0;
        for (size_t i = 0; i < Samples(dur) && from + i < s.size(); ++i) {
            const double t = static_cast<double>(i) * kDt;
            phase += hz * (1.0 - 0.04 * (1.0 - std::exp(-t / 0.05))) * kDt;
            const double tone = Sine(phase) + 0.45 * Sine(2 * phase) + 0.3 * Sine(3 * phase) +
                                0.12 * Sine(4 * phase) + 0.06 * Sine(5 * phase);
            s[from + i] += env.At(t) * tone;
        }
    };
    note(Hz("D3"), 0.0, 0.11);
    note(Hz("C#3"), 0.115, 0.135);
    auto lp = Biquad::LowPass(1400, 0.6);
    for (double& x : s) x = lp.Process(x);
    FadeOut(s, 0.01);
    return s;
}

Signal MakeDing() {
    // A small bell struck once; the clip keeps its bright first ring and fades into the hum.
    const double length = 0.6;
    Signal s = Bell(1250.0, length, 1.0);
    AddRoom(s, 0.35, 0.15);
    return s;
}

Signal MakeGetReward() {
    // A quick rising arpeggio of bar notes ending on a ringing top note.
    const double length = 0.6;
    Signal s(Samples(length));
    const char* notes[] = {"C5", "E5", "G5", "C6", "E6"};
    for (int k = 0; k < 5; ++k) {
        const double at = 0.06 * k;
        const double dur = length - at;
        const double vel = 0.7 + 0.075 * k;
        MixInto(s, Glock(Hz(notes[k]), dur, vel * 0.8), Samples(at), 1.0);
        MixInto(s, Marimba(Hz(notes[k]), dur, vel * 0.6), Samples(at), 1.0);
    }
    MixInto(s, Glock(Hz("G7"), length - 0.26, 0.12), Samples(0.26), 1.0);
    MixInto(s, Glock(Hz("C8"), length - 0.3, 0.1), Samples(0.3), 1.0);
    AddRoom(s, 0.5, 0.12);
    return s;
}

Signal MakeGameOver() {
    // Four mellow brass notes falling by semitones, the last one sagging further.
    const double length = 0.6;
    Signal s(Samples(length));
    const char* notes[] = {"G4", "F#4", "F4", "E4"};
    for (int k = 0; k < 4; ++k) {
        const bool last = k == 3;
        const double at = 0.12 * k;
        const double gate = last ? length - at - 0.12 : 0.1;
        MixInto(s, Brass(Hz(notes[k]), gate, 0.55, last ? 1.0 : 0.15), Samples(at), 1.0);
    }
    AddRoom(s, 0.3, 0.05);
    return s;
}

Signal MakeGameWin() {
    // Fanfare: three rising brass notes into a held major chord, with a glockenspiel sparkle on top.
    const double length = 0.6;
    Signal s(Samples(length));
    const char* pickup[] = {"C5", "E5", "G5"};
    for (int k = 0; k < 3; ++k) MixInto(s, Brass(Hz(pickup[k]), 0.055, 0.8), Samples(0.075 * k), 1.0);
    const double at = 0.225, gate = length - at - 0.12;
    for (const char* n : {"C5", "E5", "G5", "C6"}) MixInto(s, Brass(Hz(n), gate, 1.0), Samples(at), 0.45);
    MixInto(s, Glock(Hz("C7"), length - at, 0.35), Samples(at), 1.0);
    MixInto(s, Glock(Hz("G7"), length - at - 0.05, 0.2), Samples(at + 0.05), 1.0);
    AddRoom(s, 0.4, 0.06);
    return s;
}

Signal MakeTimeCountdown() {
    // A clock tick: a dry, hollow knock.
    Signal s = Wood(1700.0, 1.0, SeedOf("TimeCountdown"), 0.09);
    return s;
}

Signal MakeCheers() {
    // A short burst of applause from a small crowd, two finger whistles and a murmur of voices.
    const double length = 0.6;
    Signal s(Samples(length));
    Rng rng(SeedOf("Cheers"));
    for (int c = 0; c < 28; ++c) {
        const double hz = rng.Range(900, 2600);  // bigger hands clap lower
        const double q = rng.Range(0.8, 1.6);
        const double loud = rng.Range(0.35, 1.0);
        const double period = 1.0 / rng.Range(3.8, 6.0);
        for (double t = rng.Range(0, period); t < length - 0.07; t += period * rng.Range(0.9, 1.1)) {
            MixInto(s, Clap(hz, q, loud * rng.Range(0.75, 1.0), rng.Next()), Samples(t), 1.0);
        }
    }
    Signal crowd(s.size());
    auto vowel = Biquad::BandPass(550, 0.8);
    for (size_t i = 0; i < crowd.size(); ++i) crowd[i] = 0.5 * vowel.Process(rng.Bipolar());
    MixInto(s, crowd, 0, 1.0);

    auto whistle = [&](double at, double dur, double fromHz, double toHz, double endHz, double gain) {
        const Adsr env{0.03, 1.0, 1.0, 0.06};
        const double gate = dur - env.release;
        auto breath = Biquad::BandPass(fromHz * 1.1, 6.0);
        double phase = 0;
        for (size_t i = 0; i < Samples(dur); ++i) {
            const double t = static_cast<double>(i) * kDt, u = t / dur;
            // Rises over the first 60%, then turns towards endHz.
            double f = u < 0.6 ? fromHz + (toHz - fromHz) * std::sin(0.5 * kPi * u / 0.6)
                               : toHz + (endHz - toHz) * (u - 0.6) / 0.4;
            f *= 1.0 + 0.006 * Sine(7.0 * t);
            phase += f * kDt;
            const double y = Sine(phase) + 0.08 * Sine(2 * phase) + 0.15 * breath.Process(rng.Bipolar());
            const size_t j = Samples(at) + i;
            if (j < s.size()) s[j] += gain * env.At(t, gate) * y;
        }
    };
    whistle(0.04, 0.3, 2100, 2900, 2800, 0.5);
    whistle(0.3, 0.28, 2400, 3100, 2300, 0.4);

    // The crowd swells in and trails off; the room glues it together. Nothing of a clap lies below 200 Hz.
    auto hp = Biquad::HighPass(200);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        s[i] =
            hp.Process(s[i]) * SmoothStepIn(t) * (t < 0.35 ? 1.0 : 1.0 - 0.6 * (t - 0.35) / (length - 0.35));
    }
    AddRoom(s, 0.6, 0.12);
    return s;
}

double RhythmToneHz(int index) {
    static const char* kNotes[kRhythmTones] = {"G4", "A4", "B4", "D5", "E5", "G5"};
    return Hz(kNotes[std::clamp(index, 0, kRhythmTones - 1)]);
}

Signal MakeRhythmTone(int index) {
    // A wooden bar with a little metal in it: clear pitch, soft attack, rings under half a second.
    const double length = 0.5;
    const double hz = RhythmToneHz(index);
    Signal s = Marimba(hz, length, 1.0, 1.15);
    MixInto(s, Glock(hz * 2, length, 0.18), 0, 1.0);
    FadeOut(s, 0.08);
    return s;
}

}  // namespace ts::soundgen
