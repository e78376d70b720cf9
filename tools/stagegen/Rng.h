/*
 * Produces a repeatable stream of numbers: the constructor expands one seed into four state words,
 * Next advances them, and the helpers turn its output into ranges, yes-or-no answers, picks and
 * shuffles. As they share that state, adding, removing or reordering one draw changes the results
 * of those after it.
 */
#pragma once
// Small deterministic random generator (xoshiro256**), seeded through splitmix64. The standard
// distributions are implementation-defined, so every draw goes through these helpers instead.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ts::stagegen {

class Rng {
public:
    explicit Rng(uint64_t seed) {
        uint64_t x = seed;
        // SplitMix advances x by reference, so each word gets a different value and the state
        // cannot be all zero, from which Next would never escape.
        for (auto& s : state_) s = SplitMix(x);
    }

    uint64_t Next() {
        const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Uniform integer in [lo, hi] inclusive.
    int Int(int lo, int hi) {
        // An empty or one-value range returns lo without using up a draw. Otherwise Int(0, 7) has
        // a span of 8 and adds a remainder of 0 to 7.
        if (hi <= lo) return lo;
        const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
        return lo + static_cast<int>(Next() % span);
    }
    bool Chance(double p) { return Unit() < p; }
    double Sign() { return Chance(0.5) ? 1.0 : -1.0; }
    template <class T>
    const T& Pick(const std::vector<T>& v) {
        return v[static_cast<size_t>(Int(0, static_cast<int>(v.size()) - 1))];
    }
    template <class T>
    void Shuffle(std::vector<T>& v) {
        // Fisher-Yates from the back: slot i - 1 swaps with one of the first i slots, itself
        // included. Fewer than two elements use no draw.
        for (size_t i = v.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(Next() % i);
            std::swap(v[i - 1], v[j]);
        }
    }
    uint32_t Seed32() { return static_cast<uint32_t>(Next() >> 32); }

private:
    // k must lie in 1 to 63, since a shift by 64 is undefined.
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_[4];
};

}  // namespace ts::stagegen
