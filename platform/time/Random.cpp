#include "platform/time/Random.h"

#include <chrono>
#include <exception>
#include <utility>

namespace ts {
namespace {
Random* gCurrent = nullptr;
Random& BuiltIn() {
    static Random r;
    return r;
}
}  // namespace

Random& Random::Current() {
    return gCurrent ? *gCurrent : BuiltIn();
}
void Random::SetCurrent(Random* r) {
    gCurrent = r;
}

uint64_t Random::EntropySeed() {
    return EntropySeed([] {
        // Made at each call: its construction throws too where the system has no source.
        std::random_device device;
        return static_cast<uint32_t>(device());
    });
}

uint64_t Random::EntropySeed(const std::function<uint32_t()>& device) {
    try {
        const uint64_t high = device();
        return high << 32 | device();
    } catch (const std::exception&) {
        // No entropy source: the wall clock and the steady clock, spread over all 64 bits
        // (splitmix64's finaliser) so launches a moment apart still seed far apart.
        uint64_t x = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                     static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) << 1;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
        return x ^ (x >> 31);
    }
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, so Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(engine_);
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // A closed range: draw on [0, 1] with both ends reachable.
    std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
    // A float holds every integer up to 2^24 exactly, so no draw is rounded.
    float t = static_cast<float>(d(engine_)) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

}  // namespace ts
