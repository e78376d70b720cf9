#include "Compose.h"

#include <algorithm>
#include <stdexcept>

namespace ts::stagegen {

Item SceneBuilder::Make(const std::string& kind, double x, double y, double w, double h) {
    Item it;
    it.kind = KindId(kind);
    it.x = x;
    it.y = y;
    it.w = w;
    it.h = h;
    it.seed = rng_.Seed32();
    it.c[0] = Accent();
    it.c[1] = AccentBut(it.c[0]);
    it.c[2] = AccentBut(it.c[1]);
    it.c[3] = AccentBut(it.c[0]);
    it.margin = 8 + std::max(w, h) * 0.04;
    return it;
}

Color SceneBuilder::AccentBut(const Color& other) {
    for (int i = 0; i < 12; ++i) {
        Color c = Accent();
        if (DeltaE(c, other) > 30) return c;
    }
    return HueShift(other, 150);
}

Item& SceneBuilder::Put(const Item& it) {
    scene_.items.push_back(it);
    return scene_.items.back();
}

void SceneBuilder::Stand(const Item& it) {
    standing_.push_back(it);
    used_.push_back(Bounds(it));
}

bool SceneBuilder::Free(const Box& b, double crowd) const {
    for (const Box& u : used_) {
        const double ix = std::min(b.x1, u.x1) - std::max(b.x0, u.x0);
        const double iy = std::min(b.y1, u.y1) - std::max(b.y0, u.y0);
        if (ix <= 0 || iy <= 0) continue;
        const double smaller = std::min(b.Width() * b.Height(), u.Width() * u.Height());
        if (ix * iy > smaller * crowd) return false;
    }
    return true;
}

bool SceneBuilder::PlaceOnGround(Item it, double x0, double x1, double y0, double y1, double depthScale,
                                 bool hidden, double crowd) {
    const double w0 = it.w, h0 = it.h, m0 = it.margin;
    for (int tries = 0; tries < 40; ++tries) {
        const double y = rng_.Uniform(y0, y1);
        const double depth = y1 > y0 ? (y - y0) / (y1 - y0) : 1;
        const double s = 1 - depthScale * (1 - depth);
        it.w = w0 * s;
        it.h = h0 * s;
        it.margin = m0 * s;
        it.x = rng_.Uniform(x0 + it.w / 2, x1 - it.w / 2);
        it.y = y;
        if (!Free(Bounds(it), crowd)) continue;
        it.hidden = hidden;
        Stand(it);
        return true;
    }
    return false;
}

bool SceneBuilder::PlaceInSky(Item it, double x0, double x1, double y0, double y1, bool hidden) {
    for (int tries = 0; tries < 40; ++tries) {
        it.x = rng_.Uniform(x0 + it.w / 2, x1 - it.w / 2);
        it.y = rng_.Uniform(y0 + it.h, y1);
        if (!Free(Bounds(it), 0.05)) continue;
        it.hidden = hidden;
        used_.push_back(Bounds(it));
        scene_.items.push_back(it);
        return true;
    }
    return false;
}

void SceneBuilder::Finish() {
    std::stable_sort(standing_.begin(), standing_.end(), [](const Item& a, const Item& b) { return a.y < b.y; });
    for (const auto& it : standing_) scene_.items.push_back(it);
    standing_.clear();
}

void AddSky(SceneBuilder& b, double horizon, int clouds) {
    const Palette& pal = b.pal();
    const double w = b.scene().width;
    Rng& rng = b.rng();
    if (pal.night) {
        Item moon = b.Make("moon", 0, 0, 90, 90);
        moon.c[0] = pal.sun;
        moon.variant = rng.Int(0, 1);
        moon.detail = rng.Chance(0.4) ? 1 : 0;
        moon.margin = 4;
        b.PlaceInSky(moon, 60, w - 60, 10, horizon * 0.6);
    } else if (rng.Chance(0.75)) {
        const double s = rng.Uniform(90, 120);
        Item sun = b.Make("sun", 0, 0, s, s);
        sun.c[0] = pal.sun;
        sun.variant = rng.Int(0, 1);
        sun.detail = rng.Chance(0.5) ? 1 : 0;
        sun.margin = 4;
        b.PlaceInSky(sun, 50, w - 50, 10, horizon * 0.62);
    }
    for (int i = 0; i < clouds; ++i) {
        const double cw = rng.Uniform(90, 150);
        Item cloud = b.Make("cloud", 0, 0, cw, cw * rng.Uniform(0.42, 0.55));
        cloud.c[0] = pal.cloud;
        b.PlaceInSky(cloud, 20, w - 20, 20, horizon * 0.75, i >= clouds - 1 && rng.Chance(0.3));
    }
}

Scene Compose(const std::string& category, uint64_t seed, int width, int height) {
    if (category == "animal") return ComposeAnimal(seed, width, height);
    if (category == "building") return ComposeBuilding(seed, width, height);
    if (category == "cartoon") return ComposeCartoon(seed, width, height);
    if (category == "house") return ComposeHouse(seed, width, height);
    if (category == "scenery") return ComposeScenery(seed, width, height);
    throw std::runtime_error("unknown category " + category);
}

}  // namespace ts::stagegen
