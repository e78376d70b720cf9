/*
 * Lets a test build a small scene, render it offscreen and check colours at chosen canvas points.
 * The fixture's SetUp makes the renderer and a 1080 x 1920 canvas node; tests hang nodes and
 * images under it, and Shot captures the world as a surface. PixelAt then reads one pixel of that
 * surface and Near compares it with the wanted colour.
 */
#pragma once
// A headless renderer over a fresh world, and pixel probes in canvas units.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/render/SdlRenderer.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ts::test {

inline std::string FontFolder() {
    return std::string(TS_DATA_DIR) + "/Fonts";
}

// Signed ints, so channels subtract without wrapping and -1 can mark a point off the surface.
struct Rgba {
    int r, g, b, a;
};

// The pixel of an RGBA32 canvas capture at canvas point p (origin at the centre, y up).
inline Rgba PixelAt(SDL_Surface* s, Vec2 p, const CanvasFit& box = CanvasFit::Fit(1080, 1920)) {
    // With the default fit, {100, 200} lands on pixel (540 + 100, 960 - 200) = (640, 760).
    Vec2 px = box.CanvasToPixel(p);
    int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1, -1};
    // pitch is the row length in bytes and may include padding, so w * 4 could miss the row.
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    const uint8_t* q = row + x * 4;
    return {q[0], q[1], q[2], q[3]};
}

// Alpha is not compared. With tolerance 3, a wanted 128 accepts 125 to 131.
inline ::testing::AssertionResult Near(Rgba got, Rgba want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want ("
                                         << want.r << "," << want.g << "," << want.b << ")";
}

// A picture of one flat colour.
inline SpritePtr SolidSprite(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // SDL_FillRect writes alpha as given, without blending.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
    return MakeSprite("solid", s);
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RendererOptions options;
        options.headless = true;
        options.fontFolder = FontFolder();
        renderer = SdlRenderer::Create(options);
        // A fatal failure here makes gtest skip the test body, so tests can use renderer
        // unchecked.
        ASSERT_TRUE(renderer);
        canvas = world.root()->CreateChild("Canvas");
        canvas->SetSize({1080, 1920});
    }

    Node* AddNode(Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
        Node* n = parent->CreateChild(name);
        n->SetLocalPosition(pos);
        n->SetSize(size);
        return n;
    }
    Image* AddImage(Node* parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                    SpritePtr sprite = nullptr) {
        Image* img = AddNode(parent, name, pos, size)->AddComponent<Image>();
        img->SetColor(color);
        img->SetSprite(std::move(sprite));
        return img;
    }
    SurfacePtr Shot() { return renderer->Capture(*world.root()); }

    // The canvas background (cream).
    static constexpr Rgba kBackground{0xFF, 0xF6, 0xE5, 255};

    // Members are destroyed in reverse order, so the renderer goes before the world.
    World world;
    std::unique_ptr<SdlRenderer> renderer;
    Node* canvas = nullptr;
};

}  // namespace ts::test
