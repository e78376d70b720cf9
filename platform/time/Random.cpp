/*
 * Draws uniform numbers through a replaceable current generator, falling back to a static one
 * built on first use.
 */
#include "platform/time/Random.h"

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
