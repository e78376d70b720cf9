// Shapes of the meshes the renderer draws: fills cover the right part of the rectangle with the
// matching texture coordinates, and the hole overlay covers its bounds exactly once outside the hole.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "platform/render/CanvasFit.h"
#include "platform/render/Geometry.h"

namespace ts {
namespace {

float Cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

float MeshArea(const ImageMesh& m) {
    float area = 0;
    for (int i = 0; i + 2 < m.indexCount; i += 3)
        area += std::fabs(Cross(m.position[m.indices[i]], m.position[m.indices[i + 1]],
                                m.position[m.indices[i + 2]])) /
                2;
    return area;
}

// How many triangles cover p, and the alpha interpolated in the last one that does.
int Coverage(const HoleMesh& m, Vec2 p, float& alpha) {
    int hits = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec2 a = m.position[m.indices[i]], b = m.position[m.indices[i + 1]], c = m.position[m.indices[i + 2]];
        float area = Cross(a, b, c);
        if (std::fabs(area) < 1e-6f) continue;
        float wa = Cross(b, c, p) / area, wb = Cross(c, a, p) / area, wc = Cross(a, b, p) / area;
        if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f) continue;
        ++hits;
        alpha = wa * m.alpha[m.indices[i]] + wb * m.alpha[m.indices[i + 1]] + wc * m.alpha[m.indices[i + 2]];
    }
    return hits;
}

TEST(ImageMesh, FillsCoverTheirShareOfTheRectangle) {
    const Rect rect{-100, -50, 200, 100};  // area 20000
    struct Case {
        FillMethod method;
        float amount;
        int origin;
        float area;
        Vec2 inside, outside;  // a point the fill covers and one it leaves out
    };
    const Case cases[] = {
        {FillMethod::None, 0.3f, 0, 20000, {90, 40}, {200, 0}},
        {FillMethod::Horizontal, 0.5f, 0, 10000, {-90, 0}, {10, 0}},
        {FillMethod::Horizontal, 0.25f, 1, 5000, {90, 0}, {0, 0}},
        {FillMethod::Vertical, 0.5f, 0, 10000, {0, -40}, {0, 10}},
        {FillMethod::Vertical, 0.5f, 1, 10000, {0, 40}, {0, -10}},
        {FillMethod::Radial, 0.5f, 0, 10000, {50, 0}, {-50, 0}},    // clockwise from the top: the right half
        {FillMethod::Radial, 0.25f, 0, 5000, {50, 20}, {50, -20}},  // the top-right quarter
        {FillMethod::Radial, 0.125f, 0, 2500, {40, 40}, {60, 20}},  // up to the top-right corner
        {FillMethod::Radial, 0.75f, 0, 15000, {-50, -20}, {-50, 20}},
        {FillMethod::Radial, 1, 0, 20000, {-90, 40}, {200, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " amount " << c.amount
                                        << " origin " << c.origin);
        ImageMesh m;
        BuildImageMesh(rect, c.method, c.amount, c.origin, m);
        EXPECT_NEAR(MeshArea(m), c.area, 1);
        auto covered = [&](Vec2 p) {
            for (int i = 0; i + 2 < m.indexCount; i += 3) {
                Vec2 a = m.position[m.indices[i]], b = m.position[m.indices[i + 1]],
                     d = m.position[m.indices[i + 2]];
                float s1 = Cross(a, b, p), s2 = Cross(b, d, p), s3 = Cross(d, a, p);
                if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
            }
            return false;
        };
        EXPECT_TRUE(covered(c.inside));
        EXPECT_FALSE(covered(c.outside));
    }
}

TEST(ImageMesh, TextureCoordinatesFollowThePositions) {
    // v runs downwards: the rectangle's top edge samples the picture's first row.
    const Rect rect{0, 0, 200, 100};
    for (FillMethod method :
         {FillMethod::None, FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial}) {
        ImageMesh m;
        BuildImageMesh(rect, method, 0.6f, 0, m);
        ASSERT_GT(m.vertexCount, 0);
        for (int i = 0; i < m.vertexCount; ++i) {
            EXPECT_NEAR(m.uv[i].x, m.position[i].x / 200, 1e-5f);
            EXPECT_NEAR(m.uv[i].y, 1 - m.position[i].y / 100, 1e-5f);
        }
    }
}

TEST(ImageMesh, NothingAtZero) {
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial}) {
        ImageMesh m;
        BuildImageMesh({0, 0, 10, 10}, method, 0, 0, m);
        EXPECT_EQ(m.indexCount, 0);
    }
}

TEST(HoleMesh, ClearInsideSoftEdgeDarkOutsideAndCoveredOnce) {
    const Rect bounds{-540, -960, 1080, 1920};
    struct Case {
        Vec2 center;
        float radius;
    };
    // A hole in the middle, one hanging over the left edge, one larger than the screen's width.
    const Case cases[] = {{{100, 200}, 150}, {{-500, 0}, 120}, {{0, 0}, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "centre " << c.center.x << "," << c.center.y << " radius " << c.radius);
        HoleMesh m;
        BuildHoleMesh(bounds, c.center, c.radius, 20, m);
        float alpha = -1;
        // Inside the hole nothing is drawn, or only at alpha 0.
        if (Coverage(m, c.center + Vec2{c.radius * 0.5f, c.radius * 0.3f}, alpha) > 0) {
            EXPECT_NEAR(alpha, 0, 1e-4f);
        }
        // Half-way through the soft edge: half dark. (The probe stays off the rays, where two
        // triangles share an edge.)
        EXPECT_EQ(Coverage(m, c.center + Vec2{std::sin(0.05f), std::cos(0.05f)} * (c.radius + 10), alpha), 1);
        EXPECT_NEAR(alpha, 0.5f, 0.05f);
        // A grid over the bounds: every point outside the soft edge is dark and drawn exactly once.
        for (float x = bounds.x + 7; x < bounds.x + bounds.w; x += 53) {
            for (float y = bounds.y + 5; y < bounds.y + bounds.h; y += 61) {
                Vec2 p{x, y};
                if ((p - c.center).Length() < c.radius + 21) continue;
                ASSERT_EQ(Coverage(m, p, alpha), 1) << x << "," << y;
                ASSERT_NEAR(alpha, 1, 1e-4f) << x << "," << y;
            }
        }
    }
}

TEST(HoleMesh, NoRadiusDimsEverything) {
    HoleMesh m;
    BuildHoleMesh({0, 0, 100, 100}, {50, 50}, 0, 20, m);
    float alpha = 0;
    EXPECT_EQ(Coverage(m, {37, 61}, alpha), 1);
    EXPECT_EQ(alpha, 1);
}

TEST(CanvasFit, FillsAnyTargetWithoutBars) {
    // Taller than 9:16: 1080 across and taller; wider: 1920 high and wider. Never bars.
    struct Case {
        int w, h;
        float scale, width, height;
    };
    const Case cases[] = {
        {1080, 1920, 1, 1080, 1920},
        {540, 960, 0.5f, 1080, 1920},
        {390, 844, 390.f / 1080, 1080, 844 * 1080.f / 390},  // 19.5:9
        {1080, 2400, 1, 1080, 2400},                         // 20:9
        {768, 1024, 1024.f / 1920, 1440, 1920},              // 3:4
        {1000, 1000, 1000.f / 1920, 1920, 1920},
        {2560, 1440, 0.75f, 2560 / 0.75f, 1920},  // landscape: the layouts' 3:4 column and the rest beside it
        {0, 0, 1, 1080, 1920},                    // a minimised window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        CanvasFit box = CanvasFit::Fit(c.w, c.h);
        EXPECT_NEAR(box.scale, c.scale, 1e-5f);
        EXPECT_NEAR(box.width, c.width, 1e-2f);
        EXPECT_NEAR(box.height, c.height, 1e-2f);
        EXPECT_NEAR(box.layoutWidth(), std::min(c.width, 1440.f), 1e-2f);
        if (c.w == 0) continue;
        // The canvas corners land on the target's corners; points map back where they came from.
        Vec2 topLeft = box.CanvasToPixel({-box.width / 2, box.height / 2});
        EXPECT_NEAR(topLeft.x, 0, 1e-2f);
        EXPECT_NEAR(topLeft.y, 0, 1e-2f);
        Vec2 bottomRight = box.CanvasToPixel({box.width / 2, -box.height / 2});
        EXPECT_NEAR(bottomRight.x, c.w, 1e-2f);
        EXPECT_NEAR(bottomRight.y, c.h, 1e-2f);
        Vec2 back = box.PixelToCanvas(box.CanvasToPixel({123, -456}));
        EXPECT_NEAR(back.x, 123, 1e-2f);
        EXPECT_NEAR(back.y, -456, 1e-2f);
        Vec2 viaMatrix = box.CanvasToPixelMatrix().Apply({123, -456});
        Vec2 direct = box.CanvasToPixel({123, -456});
        EXPECT_NEAR(viaMatrix.x, direct.x, 1e-3f);
        EXPECT_NEAR(viaMatrix.y, direct.y, 1e-3f);
        // The target centre is the canvas origin, y up.
        Vec2 centre = box.PixelToCanvas({c.w / 2.f, c.h / 2.f});
        EXPECT_NEAR(centre.x, 0, 1e-2f);
        EXPECT_NEAR(centre.y, 0, 1e-2f);
        EXPECT_GT(box.PixelToCanvas({c.w / 2.f, c.h / 4.f}).y, 0);
    }
}

// A headless target, or a screenshot, is the canvas at the window's shape, one pixel per unit.
TEST(CanvasFit, TargetAtScaleOneHasTheWindowsShape) {
    struct Case {
        int w, h, outW, outH;
    };
    const Case cases[] = {
        {540, 960, 1080, 1920},  {1080, 1920, 1080, 1920}, {390, 844, 1080, 2337}, {360, 800, 1080, 2400},
        {768, 1024, 1440, 1920}, {1280, 800, 3072, 1920},  {0, 600, 1080, 1920},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        CanvasFit::TargetAtScaleOne(c.w, c.h, w, h);
        EXPECT_EQ(w, c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.outH) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace ts
