#pragma once
// Building blocks of the synthesiser: a seeded random source, a table sine, envelopes, filters, a small
// reverb and a delay. Plain double arithmetic and our own random draws (the standard distributions are
// implementation-defined), so a run gives the same samples bit for bit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ts::soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<double>;

inline size_t Samples(double seconds) {
    return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * kRate));
}
inline double Db(double gain) {
    return gain > 0 ? 20.0 * std::log10(gain) : -200.0;
}
inline double FromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

// SplitMix64.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }  // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    double Bipolar() { return Unit() * 2.0 - 1.0; }

private:
    uint64_t state_;
};

// Seed from a name, so every clip draws its own fixed stream whatever order the clips are made in.
uint64_t SeedOf(std::string_view name);

// sin(2π·phase), phase in cycles, from a table with linear interpolation (error below -120 dB).
double Sine(double phase);

double MidiHz(double midi);
// "C4", "F#5", "Bb3" → MIDI note number (C4 = 60); -1 when the text is not a note.
int ParseNote(std::string_view text);

// Attack (raised cosine), exponential decay towards the sustain level while the gate is held, then a
// release that reaches exactly zero `release` seconds after the gate ends.
struct Adsr {
    double attack = 0.005;
    double decay = 0.2;  // time constant, seconds
    double sustain = 0.5;
    double release = 0.1;

    double At(double t, double gate) const;
    double Length(double gate) const { return gate + release; }
};

// Struck sound: raised-cosine attack, exponential decay, and a short fade to exactly zero at `length`.
struct Perc {
    double attack = 0.002;
    double decay = 0.1;  // time constant, seconds
    double length = 0.3;

    double At(double t) const;
};

// Second-order filter (the usual cookbook forms), transposed direct form II.
class Biquad {
public:
    static Biquad LowPass(double hz, double q = 0.7071);
    static Biquad HighPass(double hz, double q = 0.7071);
    static Biquad BandPass(double hz, double q);  // 0 dB at the centre
    double Process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_, b1_, b2_, a1_, a2_;
    double z1_ = 0, z2_ = 0;
};

class OnePoleLowPass {
public:
    explicit OnePoleLowPass(double hz) : k_(1.0 - std::exp(-2.0 * kPi * hz / kRate)) {}
    double Process(double x) { return y_ += k_ * (x - y_); }

private:
    double k_;
    double y_ = 0;
};

// Mono room reverb: eight damped combs in parallel into four allpasses in series. Returns the wet
// signal only.
class Reverb {
public:
    // room 0..1 sets the decay, damp 0..1 darkens the tail, size scales the delay lengths.
    Reverb(double room, double damp, double size = 1.0);
    double Process(double x);

private:
    struct Line {
        std::vector<double> buf;
        size_t pos = 0;
        double store = 0;
    };
    std::vector<Line> combs_, allpasses_;
    double feedback_, damp_;
};

// Feedback delay with a darkening filter in the loop. Returns the echoes only.
class Delay {
public:
    Delay(double seconds, double feedback, double toneHz);
    double Process(double x);

private:
    std::vector<double> buf_;
    size_t pos_ = 0;
    double feedback_;
    OnePoleLowPass tone_;
};

// Adds `src` × gain into `dst` from sample `at` on; past the end it stops, or wraps to the start when
// `wrap` is set (a loop's tails ring into its beginning).
void MixInto(Signal& dst, const Signal& src, size_t at, double gain, bool wrap = false);

double Peak(const Signal& s);
double Rms(const Signal& s, size_t from = 0, size_t to = SIZE_MAX);
void Scale(Signal& s, double gain);
// Raised-cosine fade of the last `seconds` to exactly zero.
void FadeOut(Signal& s, double seconds);

// Runs a time-invariant effect over a loop so that its output is the loop's steady state: the loop is
// fed twice and the second pass kept, so the tail of the end rings into the start seamlessly.
template <class Effect>
Signal ProcessLoop(const Signal& in, Effect& fx) {
    for (double x : in) fx.Process(x);
    Signal out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = fx.Process(in[i]);
    return out;
}

}  // namespace ts::soundgen
