#pragma once
// The game's source of uniform random numbers: seedable (--seed, tests) and replaceable.
#include <cstdint>
#include <random>

namespace ts {

class Random {
public:
    explicit Random(uint64_t seed = 5489u) : engine_(seed) {}
    virtual ~Random() = default;

    static Random& Current();           // the game's generator; one exists from the start
    static void SetCurrent(Random* r);  // null puts the built-in generator back

    void Seed(uint64_t seed) { engine_.seed(seed); }
    // Integer in [min, max); an empty range gives min.
    virtual int Range(int min, int max);
    // Float in [min, max]; reversed bounds are swapped.
    virtual float Range(float min, float max);

private:
    std::mt19937_64 engine_;
};

}  // namespace ts
