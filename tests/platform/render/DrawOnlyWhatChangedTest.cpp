// The renderer redraws a frame only when what it would draw changed, and leaves out what an opaque
// full-canvas graphic in front hides, with the same pixels as drawing everything.
#include <SDL.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "tests/platform/render/RenderTestSupport.h"

namespace ts::test {
namespace {

const Color kRed{1, 0, 0, 1};

// The cases run in order on the same nodes and nothing is undone between them, so each change adds
// to the earlier ones. A new case must differ from the state left by those before it, or it will
// not redraw.
TEST_F(RenderTest, RedrawsOnlyWhenWhatIsDrawnChanged) {
    Image* picture = AddImage(canvas, "Picture", {0, 0}, {300, 300}, kRed, SolidSprite(4, 4, 255, 255, 255));
    Text* label = AddNode(canvas, "Label", {0, 400}, {600, 100})->AddComponent<Text>();
    label->SetText("Level 1");
    // Alpha 0 draws nothing, so scaling this node must not cause a redraw. It has to stay
    // transparent until the case that shows it.
    Image* hidden = AddImage(canvas, "Hidden", {0, -400}, {100, 100}, {1, 1, 1, 0});
    struct Case {
        const char* what;
        std::function<void()> change;
        bool redraws;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the same text again", [&] { label->SetText("Level 1"); }, false},
        {"a transparent node moves",
         [&] {
             hidden->node()->SetLocalScale({1.1f, 1.1f, 1});
         },
         false},
        {"a position",
         [&] {
             picture->node()->SetLocalPosition({10, 0, 0});
         },
         true},
        {"a scale",
         [&] {
             picture->node()->SetLocalScale({0.9f, 0.9f, 1});
         },
         true},
        {"a size",
         [&] {
             picture->node()->SetSize({200, 300});
         },
         true},
        {"a colour",
         [&] {
             picture->SetColor({1, 0, 0, 0.5f});
         },
         true},
        {"a widget's tint",
         [&] {
             picture->SetTint({0.5f, 0.5f, 0.5f, 1});
         },
         true},
        {"a picture", [&] { picture->SetSprite(SolidSprite(4, 4, 0, 0, 0)); }, true},
        {"a fill", [&] { picture->SetFillAmount(0.5f); }, true},
        {"a text", [&] { label->SetText("Level 2"); }, true},
        {"a node shown", [&] { hidden->SetColor(Color::White()); }, true},
        {"a node switched off", [&] { label->node()->SetActive(false); }, true},
    };
    // Draws the starting state, so that the first case compares against a frame already shown.
    renderer->RenderIfChanged(*world.root());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(renderer->RenderIfChanged(*world.root()), c.redraws);
        // A redraw must also record what it drew; otherwise one change would keep causing redraws.
        EXPECT_FALSE(renderer->RenderIfChanged(*world.root())) << "shown already";
    }
    // Nothing in the tree differs here, so only the call to Invalidate can bring about the redraw.
    renderer->Invalidate();
    EXPECT_TRUE(renderer->RenderIfChanged(*world.root())) << "a lost window is drawn again";
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    // Whole rows are compared, including any padding, so height and pitch must match before memcmp
    // may read both buffers. A missing surface counts as different.
    if (!a || !b || a->h != b->h || a->pitch != b->pitch) return false;
    return std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->h) * a->pitch) == 0;
}

// The order of creation matters: five menu pictures and their label come before the stage, which
// gives the 6 culled graphics, and the last three children are the stage, the dimmer and the stage
// label. Adding a node changes both the expected counts and the loop that switches off what lies
// behind.
TEST_F(RenderTest, WhatAnOpaqueFullCanvasPictureHidesIsNotDrawn) {
    // The menu under a full-screen stage: pictures and labels behind, one opaque picture over the
    // canvas, a half-transparent dimmer and a label in front of it.
    for (int i = 0; i < 5; ++i) AddImage(canvas, "Menu", {0, i * 100.f}, {400, 80}, kRed);
    AddNode(canvas, "MenuLabel", {0, -300}, {600, 100})->AddComponent<Text>()->SetText("Play");
    // A 24-bit format has no alpha channel, so the picture is opaque whatever its pixels hold.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 20, 200, 20));
    Image* stage = AddImage(canvas, "Stage", {0, 0}, {1080, 1920}, Color::White(), MakeSprite("rgb", rgb));
    AddImage(canvas, "Dim", {0, 0}, {600, 600}, {0, 0, 0, 0.5f});
    AddNode(canvas, "StageLabel", {0, 700}, {600, 100})->AddComponent<Text>()->SetText("Level 3");

    struct Case {
        const char* cover;
        std::function<void()> set;
        uint64_t culled;  // graphics left out per frame
    };
    const Case cases[] = {
        {"an opaque picture", [&] { stage->SetColor(Color::White()); }, 6},
        {"a translucent one",
         [&] {
             stage->SetColor({1, 1, 1, 0.99f});
         },
         0},
        {"a picture with transparent pixels", [&] { stage->SetSprite(SolidSprite(8, 8, 20, 200, 20, 254)); },
         0},
        {"an opaque fill",
         [&] {
             // Without a sprite the image is a plain colour fill, which can hide what is behind it
             // just as an opaque picture does.
             stage->SetSprite(nullptr);
             stage->SetColor(kRed);
         },
         6},
        {"a fill short of the canvas",
         [&] {
             // 20 units short of the canvas height leaves strips where the menu could show, so
             // nothing may be left out.
             stage->node()->SetSize({1080, 1900});
         },
         0},
        {"a turned picture",
         [&] {
             // At 2400 x 2400 the square still reaches past each canvas corner when turned by 5
             // degrees, yet the renderer is expected not to count a rotated graphic as a cover.
             stage->node()->SetSize({2400, 2400});
             stage->node()->SetLocalEuler({0, 0, 5});
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cover);
        c.set();
        // The counters add up over the renderer's life, so each check uses the difference across
        // one shot.
        const uint64_t before = renderer->stats().culled;
        SurfacePtr culled = Shot();
        EXPECT_EQ(renderer->stats().culled - before, c.culled);
        // The same frame with everything behind switched off: identical pixels.
        for (size_t i = 0; i + 3 < canvas->childCount(); ++i) canvas->child(i)->SetActive(false);
        SurfacePtr alone = Shot();
        // Everything is switched on again so that the next case starts with all six graphics
        // behind the stage.
        for (size_t i = 0; i < canvas->childCount(); ++i) canvas->child(i)->SetActive(true);
        // Where nothing is culled, the graphics behind may show through or around the stage, so
        // the two shots may rightly differ.
        if (c.culled) {
            EXPECT_TRUE(SamePixels(culled.get(), alone.get()));
        }
    }
}

TEST_F(RenderTest, OpaquePicturesAreCopiedWithoutBlendingToTheSamePixels) {
    // An opaque picture over a red square, once at full alpha (copied) and once at 60 % (blended).
    AddImage(canvas, "Under", {0, 0}, {400, 400}, kRed);
    Image* over =
        AddImage(canvas, "Over", {0, 0}, {200, 200}, Color::White(), SolidSprite(4, 4, 10, 120, 240));
    uint64_t before = renderer->stats().opaqueCopies;
    SurfacePtr shot = Shot();
    EXPECT_EQ(renderer->stats().opaqueCopies - before, 2u);  // the red fill and the picture
    // A copy must give the picture's exact colour, hence the tolerance of 0; the blended shot
    // below allows 3 for rounding.
    EXPECT_TRUE(Near(PixelAt(shot.get(), {0, 0}), {10, 120, 240, 255}, 0));
    over->SetColor({1, 1, 1, 0.6f});
    before = renderer->stats().opaqueCopies;
    shot = Shot();
    EXPECT_EQ(renderer->stats().opaqueCopies - before, 1u);
    // 60 % of the picture over 40 % of red: 10 * 0.6 + 255 * 0.4 = 108 (0x6C), 120 * 0.6 = 72
    // (0x48) and 240 * 0.6 = 144 (0x90).
    EXPECT_TRUE(Near(PixelAt(shot.get(), {0, 0}), {0x6C, 0x48, 0x90, 255}, 3));
}

TEST(RenderPrepare, PicturesUnderACoverAreMadeAheadOnlyWhereAsked) {
    struct Case {
        const char* what;
        // An empty value leaves the choice to the renderer, which does not prepare ahead when
        // headless.
        std::optional<bool> prepareAhead;
        bool madeAhead;
    };
    const Case cases[] = {
        {"asked for (as in a window)", true, true},
        {"headless by default", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RendererOptions options;
        options.headless = true;
        options.fontFolder = FontFolder();
        options.prepareAhead = c.prepareAhead;
        // A new renderer for each case starts its counters at zero, so the first upload checks can
        // use absolute values.
        auto renderer = SdlRenderer::Create(options);
        ASSERT_TRUE(renderer);
        World world;
        Node* canvas = world.root()->CreateChild("Canvas");
        canvas->SetSize({1080, 1920});
        // A new screen of 30 pictures and a label, under an opaque full-canvas cover (the fade).
        for (int i = 0; i < 30; ++i) {
            Node* n = canvas->CreateChild("Picture");
            n->SetSize({64, 64});
            n->AddComponent<Image>()->SetSprite(SolidSprite(64, 64, 10, static_cast<uint8_t>(i), 200));
        }
        canvas->CreateChild("Label")->AddComponent<Text>()->SetText("Level 7");
        Node* cover = canvas->CreateChild("Cover");
        cover->SetSize({1080, 1920});
        // The cover is a plain fill without a sprite, so it adds no texture upload of its own to
        // the counts.
        cover->AddComponent<Image>()->SetColor({0, 0, 0, 1});
        renderer->Render(*world.root());
        EXPECT_EQ(renderer->stats().textureUploads, 0u) << "covered: nothing drawn, nothing made";

        // Thirty pictures and a label at one per call need about 31 calls; the cap of 100 ends the
        // loop if preparing never reports done.
        int calls = 1;
        while (!renderer->PrepareSome(*world.root(), 0) && calls < 100) ++calls;
        EXPECT_EQ(renderer->stats().textureUploads, c.madeAhead ? 30u : 0u);
        if (c.madeAhead) {
            EXPECT_GT(calls, 1) << "a zero budget makes one thing per call";
        }
        cover->SetActive(false);
        // With the cover gone, the first visible frame shows who paid for the work: after
        // preparing it makes nothing, otherwise it uploads all 30 pictures and rasterises the
        // label itself.
        const uint64_t made = renderer->stats().textureUploads, rasterised = renderer->stats().textRasterised;
        renderer->Render(*world.root());
        EXPECT_EQ(renderer->stats().textureUploads - made, c.madeAhead ? 0u : 30u);
        EXPECT_EQ(renderer->stats().textRasterised - rasterised, c.madeAhead ? 0u : 1u);
    }
}

}  // namespace
}  // namespace ts::test
