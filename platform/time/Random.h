#pragma once
// The game's source of uniform random numbers: seedable (--seed, tests) and replaceable.
#include <cstdint>
#include <functional>
#include <random>

namespace ts {

class Random {
public:
    // The seed a generator starts from until told otherwise: tests, tools and benchmarks rely on it
    // to replay the same draws at every run.
    static constexpr uint64_t kFixedSeed = 5489u;

    explicit Random(uint64_t seed = kFixedSeed) : engine_(seed) {}
    virtual ~Random() = default;

    static Random& Current();           // the game's generator; one exists from the start
    static void SetCurrent(Random* r);  // null puts the built-in generator back

    // A seed that differs at every launch, for a player's run: two words of the system's entropy
    // (std::random_device), or the clocks mixed when the device has none and throws. `device` stands
    // in for std::random_device in tests.
    static uint64_t EntropySeed();
    static uint64_t EntropySeed(const std::function<uint32_t()>& device);

    void Seed(uint64_t seed) { engine_.seed(seed); }
    // Integer in [min, max); an empty range gives min.
    virtual int Range(int min, int max);
    // Float in [min, max]; reversed bounds are swapped.
    virtual float Range(float min, float max);

private:
    std::mt19937_64 engine_;
};

}  // namespace ts
