// A lost render device or lost render targets, as the host reports them through SDL's queue: every
// texture is made again from its picture, so the next frame looks exactly as the one before.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/assets/Pictures.h"
#include "platform/render/SdlInput.h"
#include "platform/ui/Input.h"
#include "tests/platform/assets/AssetsTestSupport.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace ts::test {
namespace {

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->pitch != b->pitch) return false;
    return std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h) == 0;
}

class DeviceResetTest : public RenderTest {
protected:
    // The renderer as in a window: a picture decoded from file bytes keeps no pixels once uploaded.
    bool UseRendererThatDropsPixels() {
        RendererOptions options;
        options.headless = true;
        options.fontFolder = FontFolder();
        options.dropPixelsAfterUpload = true;
        renderer = SdlRenderer::Create(options);
        return renderer != nullptr;
    }

    // The host reports `type`: the next frame looks as the one before, with `remade` textures made
    // again.
    void ExpectResetLooksTheSame(Uint32 type, uint64_t remade) {
        Input input;
        SdlInput sdlInput(input, *renderer);
        SurfacePtr before = Shot();
        const uint64_t uploads = renderer->stats().textureUploads;
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        sdlInput.PumpAll();
        SurfacePtr after = Shot();
        EXPECT_TRUE(SamePixels(before.get(), after.get()));
        EXPECT_EQ(renderer->stats().textureUploads, uploads + remade);
    }
};

TEST_F(DeviceResetTest, EachResetEventRemakesEveryTextureAndTheFrameLooksTheSame) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    AddImage(canvas, "Picture", {-200, 300}, {400, 300}, Color{1, 1, 1, 1}, SolidSprite(8, 8, 40, 120, 200));
    AddImage(canvas, "Badge", {250, -200}, {200, 200}, Color{1, 0.5f, 0.5f, 0.8f},
             SolidSprite(4, 4, 250, 200, 10, 200));
    Text* label = AddNode(canvas, "Label", {0, -600}, {800, 120})->AddComponent<Text>();
    label->SetText("Twinsight 123");
    label->SetFontSize(64);

    for (Uint32 type : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
        SCOPED_TRACE(type == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
        ExpectResetLooksTheSame(type, 2);  // both pictures were turned into textures again
    }
    // Without a reset, nothing is uploaded again.
    const uint64_t uploads = renderer->stats().textureUploads;
    Shot();
    EXPECT_EQ(renderer->stats().textureUploads, uploads);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// As in a window: pictures from file bytes keep no decoded pixels once their textures are made,
// and a lost device has them decoded again, so the frame still looks the same.
TEST_F(DeviceResetTest, DroppedPixelsAreDecodedAgainForALostDevice) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    ASSERT_TRUE(UseRendererThatDropsPixels());
    std::string error;
    SpritePtr fromFile = DecodePictureLater(PngBytes(8, 8, 200, 60, 30), "file", error);
    ASSERT_TRUE(fromFile) << error;
    SpritePtr made = SolidSprite(4, 4, 250, 200, 10, 200);  // no file behind it: its pixels stay
    AddImage(canvas, "File", {-200, 300}, {400, 300}, Color{1, 1, 1, 1}, fromFile);
    AddImage(canvas, "Made", {250, -200}, {200, 200}, Color{1, 1, 1, 1}, made);

    Shot();
    EXPECT_EQ(fromFile->surface, nullptr) << "the texture holds the picture";
    EXPECT_NE(made->surface, nullptr);
    ExpectResetLooksTheSame(SDL_RENDER_DEVICE_RESET, 2);
    EXPECT_EQ(fromFile->surface, nullptr) << "dropped again once remade";
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// At the end of a fade, pictures the frame on screen did not draw give their textures back when
// their file bytes can decode them again; drawn again, they look as before. What was drawn, and a
// picture with no file behind it, keep theirs.
TEST_F(DeviceResetTest, UnseenPicturesGiveTheirTexturesBackAndLookTheSameWhenShownAgain) {
    ASSERT_TRUE(UseRendererThatDropsPixels());
    std::string error;
    SpritePtr shown = DecodePictureLater(PngBytes(8, 8, 200, 60, 30), "shown", error);
    SpritePtr hidden = DecodePictureLater(PngBytes(8, 8, 30, 90, 220), "hidden", error);
    ASSERT_TRUE(shown && hidden) << error;
    SpritePtr made = SolidSprite(4, 4, 250, 200, 10, 200);
    AddImage(canvas, "Shown", {-200, 300}, {400, 300}, Color{1, 1, 1, 1}, shown);
    Node* hiddenNode = AddImage(canvas, "Hidden", {200, -300}, {300, 300}, Color{1, 1, 1, 1}, hidden)->node();
    Node* madeNode = AddImage(canvas, "Made", {250, 600}, {200, 200}, Color{1, 1, 1, 1}, made)->node();
    SurfacePtr before = Shot();
    renderer->Render(*world.root());
    const uint64_t uploads = renderer->stats().textureUploads;

    hiddenNode->SetActive(false);
    madeNode->SetActive(false);
    renderer->Render(*world.root());
    renderer->ReleaseUnseen();
    EXPECT_EQ(renderer->stats().texturesFreed, 1u);
    EXPECT_EQ(hidden->texture, nullptr);
    EXPECT_NE(shown->texture, nullptr) << "drawn in the frame on screen";
    EXPECT_NE(made->texture, nullptr) << "no file to decode it from again";

    hiddenNode->SetActive(true);
    madeNode->SetActive(true);
    SurfacePtr after = Shot();
    EXPECT_TRUE(SamePixels(before.get(), after.get()));
    EXPECT_EQ(renderer->stats().textureUploads, uploads + 1);
}

}  // namespace
}  // namespace ts::test
