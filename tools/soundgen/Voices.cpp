/*
 * Synthesises each instrument into a buffer of its own, one sample at a time. Struck sounds take a
 * fixed length and decay under Perc envelopes, while held ones size their buffer from an Adsr
 * envelope, which adds the release after the gate. The tone is a sum of sines, a sine bent by
 * another sine, or filtered noise, and several voices layer two of these. Oscillator phases,
 * filters and random generators are local to a call, so equal arguments give equal samples. Phase
 * is counted in whole turns, not radians, throughout.
 */
#include "Voices.h"

#include <algorithm>

namespace ts::soundgen {
namespace {

constexpr double kDt = 1.0 / kRate;
constexpr double kTop = 16000.0;  // partials above this are left out: they would only add hiss or alias

struct Partial {
    double ratio, amp, decay;  // decay: time constant, seconds
};

// Sum of decaying sine partials, each under a Perc envelope with the given attack.
Signal Partials(double hz, double length, double attack, const Partial* parts, size_t count,
                double detuneHz = 0) {
    Signal s(Samples(length));
    for (size_t k = 0; k < count; ++k) {
        const Partial& p = parts[k];
        // The detune is in Hz, not a ratio, and applies to every second partial, starting with
        // index 1.
        const double f = hz * p.ratio + (k % 2 ? detuneHz : 0.0);
        // A partial that is too high is dropped and the others keep their level. At 2000 Hz a
        // ratio of 8.933 would land at 17866 Hz and is skipped.
        if (f > kTop || p.amp <= 0) continue;
        const Perc env{attack, p.decay, length};
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) * kDt;
            s[i] += p.amp * env.At(t) * Sine(f * t);
        }
    }
    return s;
}

// The clamp lets callers pass times before or after the ramp: they get 0 or 1. The slope is zero
// at both ends, so whatever it controls starts and stops without a kink.
double SmoothStep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// White noise through a filter under a Perc envelope.
template <class Filter>
Signal Noise(Filter filter, const Perc& env, uint64_t seed, double gain = 1.0) {
    // The same seed repeats the same noise, so callers that want hits to differ must pass
    // different seeds.
    Rng rng(seed);
    Signal s(Samples(env.length));
    // The filter sees the raw noise and the envelope comes after it, so the filter's memory can't
    // smear the attack.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = gain * env.At(static_cast<double>(i) * kDt) * filter(rng.Bipolar());
    return s;
}

}  // namespace

Signal Marimba(double hz, double length, double vel, double bright) {
    // Higher bars ring shorter: the time constant is 0.5 s at 440 Hz and about 0.39 s at 880 Hz.
    const double body = 0.5 * std::pow(440.0 / hz, 0.35);
    // `bright` scales the upper partials and the thump but leaves the fundamental alone, so 0
    // gives a plain decaying sine.
    const Partial parts[] = {{1.0, 1.0, body}, {3.93, 0.26 * bright, 0.07}, {9.2, 0.06 * bright, 0.025}};
    Signal s = Partials(hz, length, 0.0015, parts, std::size(parts));
    // The mallet's soft thump.
    auto lp = Biquad::LowPass(std::min(3.0 * hz, 4000.0), 0.8);
    // The seed is fixed, so the thump's noise is the same for each note; its cutoff still follows
    // the pitch. Velocity is applied after mixing to keep thump and tone in balance.
    const Signal thump = Noise([&](double x) { return lp.Process(x); }, Perc{0.0008, 0.004, 0.03},
                               SeedOf("mallet"), 0.12 * bright);
    MixInto(s, thump, 0, 1.0);
    Scale(s, vel);
    return s;
}

Signal Glock(double hz, double length, double vel) {
    const Partial parts[] = {{1.0, 1.0, 0.9}, {2.756, 0.32, 0.28}, {5.404, 0.14, 0.1}, {8.933, 0.05, 0.05}};
    Signal s = Partials(hz, length, 0.001, parts, std::size(parts));
    Scale(s, vel);
    return s;
}

Signal Bell(double hz, double length, double vel) {
    // Partial ratios and weights of a classic additive bell; the decay times shrink with height.
    static constexpr double kRatio[] = {0.56, 0.56, 0.92, 0.92, 1.19, 1.7, 2.0, 2.74, 3.0, 3.76, 4.07};
    // Entries sharing a ratio are split by 1.0 and 1.7 Hz, which makes those pairs beat slowly.
    // The four tables are read with one index, so they must stay equally long.
    static constexpr double kDetune[] = {0, 1.0, 0, 1.7, 0, 0, 0, 0, 0, 0, 0};
    static constexpr double kAmp[] = {1, 0.67, 1, 1.8, 2.67, 1.67, 1.46, 1.33, 1.33, 1, 1.33};
    static constexpr double kDur[] = {1, 0.9, 0.65, 0.55, 0.325, 0.35, 0.25, 0.2, 0.15, 0.1, 0.075};
    Signal s(Samples(length));
    const double ring = 2.2;  // the bell's nominal ring, seconds; the clip keeps the first part of it
    for (size_t k = 0; k < std::size(kRatio); ++k) {
        const double f = hz * kRatio[k] + kDetune[k];
        if (f > kTop) continue;
        // exp(-4.6) is about 0.01, so a partial fades to one percent after its share of the ring.
        // The first one has a time constant of 2.2 / 4.6, about 0.48 s.
        const Perc env{0.0012, kDur[k] * ring / 4.6, length};
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) * kDt;
            s[i] += kAmp[k] / 8.0 * env.At(t) * Sine(f * t);
        }
    }
    Scale(s, vel);
    return s;
}

Signal EPiano(double hz, double gate, double vel) {
    // The decay is 0.9 s at middle C and shortens to about 0.73 s an octave higher.
    const Adsr env{0.003, 0.9 * std::pow(261.6 / hz, 0.3), 0.06, 0.25};
    Signal s(Samples(env.Length(gate)));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        // The modulation index sets the brightness: at full velocity it falls from 2.0 towards
        // 0.4, and softer notes start duller.
        const double index = (0.4 + 1.6 * std::exp(-t / 0.22)) * (0.6 + 0.4 * vel);
        // The index is in radians, and dividing by 2 pi converts it to the turns that Sine
        // expects.
        const double body = Sine(hz * t + index / (2 * kPi) * Sine(hz * t));
        const double tine = 0.15 * std::exp(-t / 0.035) * Sine(3.0 * hz * t + 0.05 * Sine(hz * t));
        s[i] = vel * env.At(t, gate) * (body + tine);
    }
    return s;
}

Signal Flute(double hz, double gate, double vel) {
    const Adsr env{0.06, 0.35, 0.8, 0.18};
    Signal s(Samples(env.Length(gate)));
    // Mixing the pitch into the seed gives different notes different breath noise, while a
    // repeated note gets the same.
    Rng rng(SeedOf("breath") ^ static_cast<uint64_t>(hz * 100));
    auto breathBand = Biquad::BandPass(std::min(2.0 * hz, 6000.0), 1.5);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        // Vibrato waits 0.18 s and reaches full depth at 0.53 s, so short notes stay straight. The
        // depth of 0.0045 is about 8 cents each way.
        const double vibrato = 0.0045 * SmoothStep((t - 0.18) / 0.35) * Sine(5.1 * t);
        // The phase is summed step by step because the frequency moves. Multiplying a changing
        // frequency by t would make the pitch swing wider as the note goes on.
        phase += hz * (1.0 + vibrato) * kDt;
        const double tone = Sine(phase) + 0.3 * Sine(2 * phase) + 0.12 * Sine(3 * phase) +
                            0.05 * Sine(4 * phase) + 0.02 * Sine(5 * phase);
        // Breath starts at 0.6 for the puff of the attack and settles at 0.1.
        const double chiff = 0.5 * std::exp(-t / 0.03) + 0.1;
        const double breath = chiff * breathBand.Process(rng.Bipolar());
        s[i] = vel * env.At(t, gate) * (tone + 0.25 * breath);
    }
    return s;
}

Signal Pad(double hz, double gate, double vel) {
    const Adsr env{0.45, 1.2, 0.8, 0.9};
    Signal s(Samples(env.Length(gate)));
    // The two layers drift against each other: at 440 Hz they lie about 2 Hz apart, which gives a
    // slow shimmer.
    static constexpr double kDetune[] = {0.998, 1.0025};
    double norm = 0;
    // The sum of all eight harmonic weights. Dividing by it, and by 2 for the two layers, keeps
    // the pad within unit peak before velocity.
    for (int n = 1; n <= 8; ++n) norm += std::pow(0.72, n - 1) / n;
    for (double d : kDetune) {
        const double f = hz * d;
        for (int n = 1; n <= 8; ++n) {
            // Harmonics rise with n, so once one is too high the rest are as well.
            if (f * n > kTop) break;
            const double a = std::pow(0.72, n - 1) / n / norm / 2.0;
            for (size_t i = 0; i < s.size(); ++i)
                s[i] += a * Sine(f * n * static_cast<double>(i) * kDt + 0.13 * n);
        }
    }
    // The envelope is applied once to the finished sum, which also silences the onset, where the
    // harmonics start at shifted phases.
    for (size_t i = 0; i < s.size(); ++i) s[i] *= vel * env.At(static_cast<double>(i) * kDt, gate);
    return s;
}

Signal Bass(double hz, double gate, double vel) {
    const Adsr env{0.006, 0.6, 0.65, 0.09};
    Signal s(Samples(env.Length(gate)));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        // The upper partials carry the line on speakers too small for the fundamental.
        const double tone = Sine(hz * t) + (0.3 + 0.25 * std::exp(-t / 0.2)) * Sine(2 * hz * t) +
                            (0.08 + 0.12 * std::exp(-t / 0.1)) * Sine(3 * hz * t);
        // The settled partial weights add up to 1.38, so this brings the held tone close to unit
        // peak.
        s[i] = vel * env.At(t, gate) * tone / 1.35;
    }
    return s;
}

Signal Lead(double hz, double gate, double vel) {
    const Adsr env{0.004, 0.25, 0.55, 0.07};
    Signal s(Samples(env.Length(gate)));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        // Harmonic n is weighted by this value to the power n - 1, so high harmonics fade fastest.
        // The third starts at 0.82 squared, about 0.67, and settles near 0.18.
        const double bright = 0.42 + 0.4 * std::exp(-t / 0.09);
        double y = 0, w = 1;
        for (int n = 1; n <= 12 && hz * n < kTop; ++n) {
            // Odd harmonics at 1/n make a square wave; the quieter even ones take away some of its
            // hollowness.
            y += (n % 2 ? 1.0 : 0.3) / n * w * Sine(hz * n * t);
            w *= bright;
        }
        s[i] = vel * env.At(t, gate) * y;
    }
    return s;
}

Signal Brass(double hz, double gate, double vel, double bend) {
    const Adsr env{0.03, 0.25, 0.8, 0.12};
    Signal s(Samples(env.Length(gate)));
    auto soften = Biquad::LowPass(5000, 0.7);
    const double total = env.Length(gate);
    double p1 = 0, p2 = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        // The fall is spread over the whole note including its release. With a bend of 2 the pitch
        // is one semitone down at the midpoint; a negative bend rises.
        const double f = hz * std::pow(2.0, -bend * SmoothStep(t / total) / 12.0);
        p1 += f * kDt;
        p2 += f * 1.0025 * kDt;
        const double e = env.At(t, gate);
        // The index follows the envelope, so the tone brightens as it swells and dulls as it dies
        // away.
        const double index = (0.4 + 2.4 * e) * (0.7 + 0.3 * vel) / (2 * kPi);
        const double y = Sine(p1 + index * Sine(p1)) + 0.6 * Sine(p2 + index * Sine(p2));
        // 1.6 is the combined weight of the two oscillators.
        s[i] = soften.Process(vel * e * y / 1.6);
    }
    return s;
}

Signal Kick(double vel, double length) {
    // A soft, rounded thump kept above the sub-bass so small speakers still carry it, plus a beater tap.
    Signal s(Samples(length));
    const Perc env{0.001, 0.12, length}, tap{0.0005, 0.003, 0.03};
    auto bp = Biquad::BandPass(3000, 1.0);
    Rng rng(SeedOf("kick"));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        // The pitch drops from 168 Hz towards 58 Hz and is near 98 Hz after 30 ms. That fast sweep
        // gives the kick its punch.
        phase += (58.0 + 110.0 * std::exp(-t / 0.03)) * kDt;
        s[i] = vel * (env.At(t) * (Sine(phase) + 0.3 * std::exp(-t / 0.06) * Sine(2 * phase)) +
                      0.25 * tap.At(t) * bp.Process(rng.Bipolar()));
    }
    return s;
}

Signal Snare(double vel, uint64_t seed) {
    const double length = 0.22;
    auto hp = Biquad::HighPass(1500);
    auto lp = Biquad::LowPass(9000);
    Signal s =
        Noise([&](double x) { return lp.Process(hp.Process(x)); }, Perc{0.001, 0.065, length}, seed, 0.8);
    const Perc body{0.001, 0.04, length};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        s[i] += body.At(t) * (0.55 * Sine(185 * t) + 0.25 * Sine(330 * t));
        // The noise was made without velocity, so this one factor scales noise and body together.
        // It has to follow the addition above.
        s[i] *= vel;
    }
    return s;
}

Signal Hat(double vel, uint64_t seed, double length) {
    auto hp = Biquad::HighPass(7000);
    return Noise([&](double x) { return hp.Process(x); }, Perc{0.0005, 0.018, length}, seed, vel);
}

Signal Shaker(double vel, uint64_t seed) {
    auto bp = Biquad::BandPass(5200, 1.0);
    return Noise([&](double x) { return bp.Process(x); }, Perc{0.007, 0.03, 0.09}, seed, vel);
}

Signal Wood(double hz, double vel, uint64_t seed, double length) {
    const Partial parts[] = {{1.0, 1.0, 0.028}, {2.76, 0.35, 0.011}};
    Signal s = Partials(hz, length, 0.0006, parts, std::size(parts));
    auto bp = Biquad::BandPass(std::min(2.0 * hz, 9000.0), 2.0);
    MixInto(s, Noise([&](double x) { return bp.Process(x); }, Perc{0.0004, 0.002, 0.02}, seed, 0.3), 0, 1.0);
    Scale(s, vel);
    return s;
}

Signal Clap(double hz, double q, double vel, uint64_t seed) {
    Rng rng(seed);
    const double length = 0.07;
    Signal s(Samples(length));
    // The random generator supplies the timings first and the noise afterwards, so one seed fixes
    // the whole clap. Moving a draw would change every clap.
    auto bp = Biquad::BandPass(hz, q);
    // A clap is a few quick slaps of air as the palms meet, then a short ring.
    const double hits[] = {0.0, rng.Range(0.003, 0.006), rng.Range(0.008, 0.013)};
    // The ring starts at the third hit, so its length is cut by that delay to finish with the
    // buffer.
    const Perc ring{0.0003, rng.Range(0.009, 0.016), length - hits[2]};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        double e = 0;
        // The first two hits are short slaps, and the third is the ring added below. Times before
        // a hit are negative, so this relies on the envelope being zero there.
        for (int h = 0; h < 2; ++h) e += 0.7 * Perc{0.0003, 0.0022, length}.At(t - hits[h]);
        e += ring.At(t - hits[2]);
        s[i] = vel * e * bp.Process(rng.Bipolar());
    }
    return s;
}

}  // namespace ts::soundgen
