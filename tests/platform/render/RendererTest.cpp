// Offscreen renders probed pixel by pixel: tint, alpha, fills, rotation and squash, masks, the
// hint hole, draw order and activity, the letterbox of a window, textures that outlive a renderer.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>

#include "platform/render/HoleOverlay.h"
#include "platform/ui/RectMask.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace ts::test {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

TEST_F(RenderTest, TintAndAlpha) {
    // A white picture tinted green; a flat black rectangle at 50 % over the cream background;
    // a red picture whose own pixels are half transparent.
    AddImage(canvas, "Tinted", {-300, 0}, {200, 200}, {0, 1, 0, 1}, SolidSprite(8, 8, 255, 255, 255));
    AddImage(canvas, "HalfBlack", {0, 0}, {200, 200}, {0, 0, 0, 0.5f});
    AddImage(canvas, "HalfPicture", {300, 0}, {200, 200}, Color::White(), SolidSprite(8, 8, 255, 0, 0, 128));
    // Turned, so it goes through triangles rather than a plain copy: tint and alpha still apply.
    Image* turned =
        AddImage(canvas, "Turned", {0, -400}, {200, 200}, {0, 0, 1, 0.5f}, SolidSprite(8, 8, 255, 255, 255));
    turned->node()->SetLocalEuler({0, 0, 45});
    // The widgets' tint multiplies the colour.
    Image* pressed =
        AddImage(canvas, "Pressed", {0, 400}, {200, 200}, {1, 1, 1, 1}, SolidSprite(8, 8, 255, 255, 255));
    pressed->SetTint({0.5f, 0.5f, 0.5f, 1});
    auto shot = Shot();
    EXPECT_TRUE(Near(PixelAt(shot.get(), {0, -400}), {0x80, 0x7B, 0xF2}, 4));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {0, 400}), {128, 128, 128, 255}));
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(PixelAt(shot.get(), {-300, 0}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {0, 0}), {0x80, 0x7B, 0x73, 255}, 4));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {300, 0}), {255, 0x7B, 0x73, 255}, 4));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {0, 300}), kBackground));
}

TEST_F(RenderTest, FillsAtHalf) {
    struct Case {
        FillMethod method;
        int origin;
        Vec2 filled, empty;  // offsets from the image centre
        LayoutDirection canvasDirection = LayoutDirection::Inherit;
        LayoutDirection ownDirection = LayoutDirection::Inherit;
    };
    constexpr auto kRtl = LayoutDirection::RightToLeft;
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {-60, 0}, {60, 0}},
        {FillMethod::Horizontal, 1, {60, 0}, {-60, 0}},
        {FillMethod::Vertical, 0, {0, -60}, {0, 60}},
        {FillMethod::Radial, 0, {60, 30}, {-60, 30}},  // clockwise from the top: the right half
        // Right to left, a bar starts on the reading side; a bar marked left to right, a column
        // and a clock do not turn.
        {FillMethod::Horizontal, 0, {60, 0}, {-60, 0}, kRtl},
        {FillMethod::Horizontal, 1, {-60, 0}, {60, 0}, kRtl},
        {FillMethod::Horizontal, 0, {-60, 0}, {60, 0}, kRtl, LayoutDirection::LeftToRight},
        {FillMethod::Vertical, 0, {0, -60}, {0, 60}, kRtl},
        {FillMethod::Radial, 0, {60, 30}, {-60, 30}, kRtl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.method) << " from " << c.origin << ", direction "
                     << static_cast<int>(c.canvasDirection) << "/" << static_cast<int>(c.ownDirection));
        canvas->SetDirection(c.canvasDirection);
        Image* img = AddImage(canvas, "Fill", {0, 0}, {300, 300}, kRed, SolidSprite(4, 4, 255, 255, 255));
        img->node()->SetDirection(c.ownDirection);
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillAmount(0.5f);
        auto shot = Shot();
        EXPECT_TRUE(Near(PixelAt(shot.get(), c.filled), {255, 0, 0, 255}));
        EXPECT_TRUE(Near(PixelAt(shot.get(), c.empty), kBackground));
        Destroy(img->node());
        world.FlushDestroys();
    }
    canvas->SetDirection(LayoutDirection::Inherit);
}

TEST_F(RenderTest, RotationAndSquash) {
    // A 400 x 100 bar turned 90 degrees in the plane stands upright.
    Image* bar = AddImage(canvas, "Bar", {-250, 400}, {400, 100}, kBlue);
    bar->node()->SetLocalEuler({0, 0, 90});
    // A 400 x 400 card turned 60 degrees about y is half as wide; about x, half as high.
    Image* cardY = AddImage(canvas, "CardY", {250, 400}, {400, 400}, kRed);
    cardY->node()->SetLocalEuler({0, 60, 0});
    Image* cardX = AddImage(canvas, "CardX", {0, -400}, {400, 400}, kRed);
    cardX->node()->SetLocalEuler({60, 0, 0});
    auto shot = Shot();
    EXPECT_TRUE(Near(PixelAt(shot.get(), {-250, 400 + 150}), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {-250 + 150, 400}), kBackground));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {250 + 90, 400 + 180}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {250 + 110, 400}), kBackground));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {180, -400 + 90}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {0, -400 + 110}), kBackground));
}

TEST_F(RenderTest, MasksClipTheirSubtreeAndNest) {
    Node* outer = AddNode(canvas, "Outer", {0, 0}, {400, 400});
    outer->AddComponent<RectMask>();
    AddImage(outer, "Big", {0, 0}, {1000, 1000}, kRed);
    // An inner mask offset to the right: only where both masks overlap is blue visible.
    Node* inner = AddNode(outer, "Inner", {200, 0}, {200, 200});
    inner->AddComponent<RectMask>();
    AddImage(inner, "Child", {0, 0}, {800, 800}, kBlue);
    // Drawn after the masks: not clipped.
    AddImage(canvas, "After", {0, 600}, {100, 100}, kBlue);
    auto shot = Shot();
    EXPECT_TRUE(Near(PixelAt(shot.get(), {-150, 0}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {-250, 0}), kBackground));  // outside the outer mask
    EXPECT_TRUE(Near(PixelAt(shot.get(), {0, 300}), kBackground));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {150, 50}), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {250, 50}), kBackground));     // inside inner, outside outer
    EXPECT_TRUE(Near(PixelAt(shot.get(), {50, 0}), {255, 0, 0, 255}));  // inside outer, left of inner
    EXPECT_TRUE(Near(PixelAt(shot.get(), {0, 600}), {0, 0, 255, 255}));

    // A mask of no size hides its whole subtree (SDL would read an empty clip as none).
    outer->SetSize({0, 0});
    shot = Shot();
    EXPECT_TRUE(Near(PixelAt(shot.get(), {-150, 0}), kBackground));
}

TEST_F(RenderTest, HoleOverlayIsDarkOutsideAndClearInside) {
    AddImage(canvas, "Picture", {0, 0}, {1080, 1920}, Color::White());
    Node* overlayNode = AddNode(canvas, "Hint", {0, 0}, {1080, 1920});
    auto* hole = overlayNode->AddComponent<HoleOverlay>();
    hole->SetColor({0, 0, 0, 0.8f});
    hole->SetCenter({200, -300});
    hole->SetRadius(150);
    auto shot = Shot();
    const Rgba dark{51, 51, 51, 255};
    EXPECT_TRUE(Near(PixelAt(shot.get(), {200, -300}), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {200 + 100, -300 + 80}), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {200 + 200, -300}), dark));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {-500, 900}), dark));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {500, -900}), dark));
    // The edge is soft: half-way through it, half dark.
    Rgba edge = PixelAt(shot.get(), {200 + 150 + 12, -300});
    EXPECT_GT(edge.r, 90);
    EXPECT_LT(edge.r, 220);

    // Moving the centre moves the hole.
    hole->SetCenter({-200, 500});
    shot = Shot();
    EXPECT_TRUE(Near(PixelAt(shot.get(), {200, -300}), dark));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {-200, 500}), {255, 255, 255, 255}));
}

TEST_F(RenderTest, LaterSiblingsOnTopInactiveNotDrawn) {
    AddImage(canvas, "Under", {0, 0}, {300, 300}, kRed);
    AddImage(canvas, "Over", {100, 0}, {300, 300}, kBlue);
    Image* hidden = AddImage(canvas, "Hidden", {-300, 500}, {100, 100}, kBlue);
    Node* parentOff = AddNode(canvas, "Off", {300, 500}, {10, 10});
    AddImage(parentOff, "ChildOfOff", {0, 0}, {100, 100}, kBlue);
    hidden->node()->SetActive(false);
    parentOff->SetActive(false);
    auto shot = Shot();
    EXPECT_TRUE(Near(PixelAt(shot.get(), {-100, 0}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {50, 0}), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {-300, 500}), kBackground));
    EXPECT_TRUE(Near(PixelAt(shot.get(), {300, 500}), kBackground));
}

TEST_F(RenderTest, ConsecutiveTrianglesOfOneTextureAreOneBatch) {
    // Turned pictures go as triangles; ten of one picture, then ten of another: two batches.
    // (Upright ones are plain copies, one call each.)
    SpritePtr a = SolidSprite(4, 4, 255, 255, 255), b = SolidSprite(4, 4, 0, 0, 0);
    for (int i = 0; i < 10; ++i)
        AddImage(canvas, "A", {i * 10.f, 0}, {50, 50}, Color::White(), a)->node()->SetLocalEuler({0, 0, 10});
    for (int i = 0; i < 10; ++i)
        AddImage(canvas, "B", {i * 10.f, 100}, {50, 50}, Color::White(), b)
            ->node()
            ->SetLocalEuler({0, 0, 10});
    renderer->Render(*world.root());
    uint64_t calls = renderer->stats().drawCalls;
    renderer->Render(*world.root());
    EXPECT_EQ(renderer->stats().drawCalls - calls, 2u);
    EXPECT_EQ(renderer->stats().textureUploads, 2u);  // once per picture, not per frame
}

TEST(RenderTexture, PictureOutlivesItsRenderer) {
    // A sprite keeps its texture; the renderer that made it goes first. Nothing may be freed twice,
    // and the next renderer makes its own texture.
    SpritePtr sprite = SolidSprite(4, 4, 0, 255, 0);
    World world;
    Node* n = world.root()->CreateChild("Pic");
    n->SetSize({100, 100});
    n->AddComponent<Image>()->SetSprite(sprite);
    for (int round = 0; round < 2; ++round) {
        RendererOptions options;
        options.headless = true;
        options.fontFolder = FontFolder();
        auto renderer = SdlRenderer::Create(options);
        ASSERT_TRUE(renderer);
        auto shot = renderer->Capture(*world.root());
        EXPECT_TRUE(Near(PixelAt(shot.get(), {0, 0}), {0, 255, 0, 255}));
        EXPECT_EQ(renderer->stats().textureUploads, 1u);
    }
    sprite.reset();
}

// The windowed path, on SDL's dummy video driver: the canvas fills a square window, growing wider.
TEST(RenderWindow, TheCanvasFillsAnyWindowSize) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL's own software renderer in the window: the same code path, no GL driver (whose libraries
    // keep allocations the leak checker would report).
    SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
    RendererOptions options;
    options.windowWidth = 1000;
    options.windowHeight = 1000;
    options.vsync = false;
    options.fontFolder = FontFolder();
    auto renderer = SdlRenderer::Create(options);
    if (!renderer) GTEST_SKIP() << "no offscreen video driver";
    World world;
    Node* n = world.root()->CreateChild("Full");
    n->SetSize({1080, 1920});
    n->AddComponent<Image>()->SetColor(kRed);
    Node* corner = world.root()->CreateChild("Corner");
    corner->SetLocalPosition({490, 910});
    corner->SetSize({100, 100});
    corner->AddComponent<Image>()->SetColor(kBlue);
    Node* beside = world.root()->CreateChild("Beside");
    beside->SetLocalPosition({-900, 0});
    beside->SetSize({100, 100});
    beside->AddComponent<Image>()->SetColor(kBlue);

    CanvasFit box = renderer->fit();
    EXPECT_NEAR(box.scale, 1000.f / 1920, 1e-4f);
    EXPECT_NEAR(box.width, 1920, 1e-2f);
    renderer->Render(*world.root());
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, 1000, 1000, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_EQ(
        SDL_RenderReadPixels(renderer->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch),
        0);
    EXPECT_TRUE(Near(PixelAt(frame.get(), {0, 0}, box), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame.get(), {520, 940}, box), {0, 0, 255, 255}));
    // Beside the reference's 1080 units the canvas goes on: what is placed there is drawn, and
    // where nothing is, the clear colour shows, never black bars.
    EXPECT_TRUE(Near(PixelAt(frame.get(), {-900, 0}, box), {0, 0, 255, 255}));
    const Color clear = options.clearColor;
    const Rgba cream{static_cast<uint8_t>(std::lround(clear.r * 255)),
                     static_cast<uint8_t>(std::lround(clear.g * 255)),
                     static_cast<uint8_t>(std::lround(clear.b * 255)), 255};
    EXPECT_TRUE(Near(PixelAt(frame.get(), {-700, 600}, box), cream));
    EXPECT_TRUE(Near(PixelAt(frame.get(), {700, -600}, box), cream));
    // Window points map to canvas units: the window centre is the origin, its edges the canvas's.
    Vec2 c = renderer->WindowToCanvas({500, 500});
    EXPECT_NEAR(c.x, 0, 1);
    EXPECT_NEAR(c.y, 0, 1);
    EXPECT_NEAR(renderer->WindowToCanvas({500, 0}).y, 960, 1);
    EXPECT_NEAR(renderer->WindowToCanvas({0, 500}).x, -960, 1);

    // A screenshot is the canvas at the window's shape, one pixel per unit.
    auto shot = renderer->Capture(*world.root());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 1920);
    EXPECT_EQ(shot->h, 1920);
    EXPECT_TRUE(Near(PixelAt(shot.get(), {520, 940}, CanvasFit::Fit(1920, 1920)), {0, 0, 255, 255}));

    // After a resize the fit follows: a tall window keeps 1080 units across and grows taller.
    SDL_SetWindowSize(renderer->window(), 400, 900);
    SDL_PumpEvents();
    EXPECT_NEAR(renderer->fit().scale, 400.f / 1080, 1e-3f);
    EXPECT_NEAR(renderer->fit().height, 900 * 1080.f / 400, 0.5f);
    // A tap on the window's top edge is on the taller canvas's top edge, its side on 540.
    EXPECT_NEAR(renderer->WindowToCanvas({200, 0}).y, 900 * 1080.f / 400 / 2, 1);
    EXPECT_NEAR(renderer->WindowToCanvas({400, 450}).x, 540, 1);
    shot = renderer->Capture(*world.root());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 1080);
    EXPECT_EQ(shot->h, 2430);
}

}  // namespace
}  // namespace ts::test
