/*
 * Does the sample arithmetic from which clips are built: pitch and seed lookup, envelopes,
 * filters, echoes, mixing and level measurement. Envelopes are pure functions of time, while
 * filters, reverb and delay carry state from one Process call to the next, so samples must be fed
 * in order and each independent sound needs its own object. The signal helpers change their buffer
 * in place and accept empty ones.
 */
#include "Dsp.h"

#include <algorithm>
#include <array>

namespace ts::soundgen {

uint64_t SeedOf(std::string_view name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : name) {
        // The cast matters because plain char may be signed, which would change the hash of
        // non-ASCII names between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

namespace {
constexpr int kTable = 4096;

// The extra last entry lets interpolation read one past index 4095 without wrapping. The static is
// built once, even when several threads ask for it first.
const std::array<double, kTable + 1>& SineTable() {
    static const std::array<double, kTable + 1> table = [] {
        std::array<double, kTable + 1> t{};
        for (int i = 0; i <= kTable; ++i) t[static_cast<size_t>(i)] = std::sin(2.0 * kPi * i / kTable);
        return t;
    }();
    return table;
}
}  // namespace

double Sine(double phase) {
    const auto& table = SineTable();
    const double p = (phase - std::floor(phase)) * kTable;
    // A tiny negative phase can round to exactly 1.0 after the floor, giving p = 4096; the clamp
    // then yields i = 4095 and f = 1, still inside the table.
    const int i = std::min(static_cast<int>(p), kTable - 1);
    const double f = p - i;
    return table[static_cast<size_t>(i)] +
           f * (table[static_cast<size_t>(i) + 1] - table[static_cast<size_t>(i)]);
}

double MidiHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

int ParseNote(std::string_view text) {
    if (text.size() < 2) return -1;
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = text[0];
    if (letter < 'A' || letter > 'G') return -1;
    int pc = kSteps[letter - 'A'];
    size_t i = 1;
    if (text[i] == '#') {
        ++pc;
        ++i;
    } else if (text[i] == 'b') {
        --pc;
        ++i;
    }
    // The length test comes first, so "C#" is refused before text[2] is read. Exactly one octave
    // digit, 0 to 8, must remain.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '8') return -1;
    // For "Bb3", pc is 11 - 1 = 10, and 12 * 4 + 10 = 58. B# and Cb need no special case, as pc
    // may be 12 or -1.
    return 12 * (text[i] - '0' + 1) + pc;
}

double Adsr::At(double t, double gate) const {
    if (t < 0) return 0;
    auto held = [&](double u) {
        if (u < attack) return 0.5 - 0.5 * std::cos(kPi * u / attack);
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < gate) return held(t);
    const double u = (t - gate) / release;
    if (u >= 1.0) return 0;
    // Starts from the level held at the gate's end, so a gate that closes during the attack causes
    // no jump. The cosine factor brings the exponential down to zero.
    return held(gate) * std::exp(-2.5 * u) * (0.5 + 0.5 * std::cos(kPi * u));
}

double Perc::At(double t) const {
    if (t < 0 || t >= length) return 0;
    double v = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : std::exp(-(t - attack) / decay);
    // Capped at a quarter of the length so that short sounds keep their body: a 30 ms sound fades
    // over its last 7.5 ms.
    const double fade = std::min(0.012, length * 0.25);
    if (t > length - fade) v *= 0.5 + 0.5 * std::cos(kPi * (t - (length - fade)) / fade);
    return v;
}

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::LowPass(double hz, double q) {
    // The cutoff is held to 19845 Hz, below half the sample rate. Beyond half the rate sin(w)
    // turns negative and the filter becomes unstable.
    const double w = 2.0 * kPi * std::min(hz, kRate * 0.45) / kRate, c = std::cos(w),
                 a = std::sin(w) / (2 * q);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::HighPass(double hz, double q) {
    const double w = 2.0 * kPi * std::min(hz, kRate * 0.45) / kRate, c = std::cos(w),
                 a = std::sin(w) / (2 * q);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::BandPass(double hz, double q) {
    const double w = 2.0 * kPi * std::min(hz, kRate * 0.45) / kRate, c = std::cos(w),
                 a = std::sin(w) / (2 * q);
    return Biquad(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

// With room in 0..1 the feedback stays within 0.7 to 0.98, below 1, so the tail dies away. Each
// line keeps at least one sample, since Process reads buf[pos] at once.
Reverb::Reverb(double room, double damp, double size) : feedback_(0.7 + 0.28 * room), damp_(damp * 0.4) {
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllpasses[] = {556, 441, 341, 225};
    for (int n : kCombs) combs_.push_back({Signal(static_cast<size_t>(std::max(1.0, n * size))), 0, 0});
    for (int n : kAllpasses)
        allpasses_.push_back({Signal(static_cast<size_t>(std::max(1.0, n * size))), 0, 0});
}

double Reverb::Process(double x) {
    const double in = x * 0.015;
    double out = 0;
    for (auto& c : combs_) {
        const double y = c.buf[c.pos];
        // The low-pass sits inside the feedback path, so highs lose more on each trip round the
        // comb.
        c.store = y * (1 - damp_) + c.store * damp_;
        c.buf[c.pos] = in + c.store * feedback_;
        if (++c.pos == c.buf.size()) c.pos = 0;
        out += y;
    }
    for (auto& a : allpasses_) {
        const double b = a.buf[a.pos];
        // The buffer must take the incoming value before out is overwritten with this stage's
        // result.
        a.buf[a.pos] = out + b * 0.5;
        if (++a.pos == a.buf.size()) a.pos = 0;
        out = b - out;
    }
    return out;
}

Delay::Delay(double seconds, double feedback, double toneHz)
    : buf_(std::max<size_t>(1, Samples(seconds))), feedback_(feedback), tone_(toneHz) {}

double Delay::Process(double x) {
    const double y = buf_[pos_];
    // The old sample is read before its slot is reused, so the delay equals the buffer length. The
    // first echo comes back unfiltered; feedback and darkening apply from the second on.
    buf_[pos_] = x + tone_.Process(y) * feedback_;
    if (++pos_ == buf_.size()) pos_ = 0;
    return y;
}

void MixInto(Signal& dst, const Signal& src, size_t at, double gain, bool wrap) {
    if (dst.empty()) return;
    for (size_t i = 0; i < src.size(); ++i) {
        size_t j = at + i;
        if (j >= dst.size()) {
            if (!wrap) return;
            // With 100 samples in dst and at = 90, src[10] lands on index 0. The modulo also
            // handles a source longer than the whole loop.
            j %= dst.size();
        }
        dst[j] += src[i] * gain;
    }
}

double Peak(const Signal& s) {
    double p = 0;
    for (double x : s) p = std::max(p, std::abs(x));
    return p;
}

double Rms(const Signal& s, size_t from, size_t to) {
    to = std::min(to, s.size());
    if (from >= to) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

void Scale(Signal& s, double gain) {
    for (double& x : s) x *= gain;
}

void FadeOut(Signal& s, double seconds) {
    const size_t n = std::min(s.size(), Samples(seconds));
    if (n == 0) return;
    for (size_t i = 0; i < n; ++i) {
        // Counting from i + 1 makes u reach 1 on the last sample, where the factor is zero.
        const double u = static_cast<double>(i + 1) / static_cast<double>(n);
        s[s.size() - n + i] *= 0.5 + 0.5 * std::cos(kPi * u);
    }
}

}  // namespace ts::soundgen
