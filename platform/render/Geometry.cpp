#include "platform/render/Geometry.h"

#include <algorithm>
#include <cmath>

namespace ts {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

void AddQuad(ImageMesh& m, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1) {
    // p0 bottom-left, p1 top-right in local space (y up); uv0 / uv1 the matching texture corners.
    int base = m.vertexCount;
    m.position[base + 0] = {p0.x, p0.y};
    m.uv[base + 0] = {uv0.x, uv0.y};
    m.position[base + 1] = {p0.x, p1.y};
    m.uv[base + 1] = {uv0.x, uv1.y};
    m.position[base + 2] = {p1.x, p1.y};
    m.uv[base + 2] = {uv1.x, uv1.y};
    m.position[base + 3] = {p1.x, p0.y};
    m.uv[base + 3] = {uv1.x, uv0.y};
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (int i : quad) m.indices[m.indexCount++] = base + i;
    m.vertexCount += 4;
}

// Where a ray from the centre of the unit square, at clockwise angle `t` from straight up, leaves
// the square. Coordinates 0..1 with y up.
Vec2 SquareEdge(float t) {
    float dx = std::sin(t), dy = std::cos(t);
    float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * k, 0.5f + dy * k};
}

}  // namespace

void BuildImageMesh(const Rect& r, FillMethod method, float amount, int origin, ImageMesh& m) {
    m.vertexCount = 0;
    m.indexCount = 0;
    amount = std::clamp(amount, 0.f, 1.f);
    if (method == FillMethod::None) amount = 1;
    if (amount <= 0) return;

    // Local point at normalised (s, t) of the rectangle (t up) and its texture coordinate.
    auto at = [&](float s, float t) { return Vec2{r.x + s * r.w, r.y + t * r.h}; };
    auto uvAt = [](float s, float t) { return Vec2{s, 1 - t}; };

    if (method == FillMethod::None || amount >= 1 || method == FillMethod::Horizontal ||
        method == FillMethod::Vertical) {
        float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
        if (method == FillMethod::Horizontal) {
            if (origin == 1)
                s0 = 1 - amount;
            else
                s1 = amount;
        } else if (method == FillMethod::Vertical) {
            if (origin == 1)
                t0 = 1 - amount;
            else
                t1 = amount;
        }
        AddQuad(m, at(s0, t0), at(s1, t1), uvAt(s0, t0), uvAt(s1, t1));
        return;
    }

    // Radial: a fan from the centre through the corners the sweep has passed.
    float sweep = amount * kTwoPi;
    auto add = [&](Vec2 n) {
        m.position[m.vertexCount] = at(n.x, n.y);
        m.uv[m.vertexCount] = uvAt(n.x, n.y);
        ++m.vertexCount;
    };
    add({0.5f, 0.5f});
    add(SquareEdge(0));
    for (int corner = 0; corner < 4; ++corner) {
        float t = kTwoPi / 8 * (2 * corner + 1);
        if (t < sweep) add(SquareEdge(t));
    }
    add(SquareEdge(sweep));
    for (int i = 1; i + 1 < m.vertexCount; ++i) {
        m.indices[m.indexCount++] = 0;
        m.indices[m.indexCount++] = i;
        m.indices[m.indexCount++] = i + 1;
    }
}

void BuildHoleMesh(const Rect& b, Vec2 c, float radius, float softness, HoleMesh& m) {
    m.Clear();
    auto quad = [&](float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        int base = static_cast<int>(m.position.size());
        m.position.insert(m.position.end(), {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
        m.alpha.insert(m.alpha.end(), {1, 1, 1, 1});
        for (int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(base + i);
    };
    float bx1 = b.x + b.w, by1 = b.y + b.h;
    if (radius <= 0) {
        quad(b.x, b.y, bx1, by1);
        return;
    }
    softness = std::max(softness, 0.5f);
    float outer = radius + softness;
    // The square around the hole is meshed as rings along rays; the rest of the bounds are four
    // plain rectangles. The caller clips to the bounds, so the square may stick out of them.
    float sx0 = c.x - outer, sx1 = c.x + outer, sy0 = c.y - outer, sy1 = c.y + outer;
    quad(b.x, std::max(sy1, b.y), bx1, by1);  // above
    quad(b.x, b.y, bx1, std::min(sy0, by1));  // below
    float bandLo = std::max(sy0, b.y), bandHi = std::min(sy1, by1);
    quad(b.x, bandLo, std::min(sx0, bx1), bandHi);  // left
    quad(std::max(sx1, b.x), bandLo, bx1, bandHi);  // right

    // A multiple of 8 rays, so four of them run into the square's corners exactly; more for a
    // larger hole, so the polygon stays within a fraction of a unit of the circle.
    const int kRays = 8 * std::clamp(static_cast<int>(std::ceil(outer / 40)), 6, 32);
    int base = static_cast<int>(m.position.size());
    for (int i = 0; i < kRays; ++i) {
        float t = kTwoPi * i / kRays;
        Vec2 dir{std::sin(t), std::cos(t)};
        Vec2 edge = SquareEdge(t);
        m.position.push_back(c + dir * radius);
        m.alpha.push_back(0);
        m.position.push_back(c + dir * outer);
        m.alpha.push_back(1);
        m.position.push_back({sx0 + edge.x * 2 * outer, sy0 + edge.y * 2 * outer});
        m.alpha.push_back(1);
    }
    for (int i = 0; i < kRays; ++i) {
        int a = base + 3 * i, n = base + 3 * ((i + 1) % kRays);
        for (int ring = 0; ring < 2; ++ring) {
            int a0 = a + ring, a1 = a + ring + 1, n0 = n + ring, n1 = n + ring + 1;
            for (int k : {a0, a1, n1, a0, n1, n0}) m.indices.push_back(k);
        }
    }
}

}  // namespace ts
