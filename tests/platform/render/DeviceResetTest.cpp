// A lost render device or lost render targets, as the host reports them through SDL's queue: every
// texture is made again from its picture, so the next frame looks exactly as the one before.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/render/SdlInput.h"
#include "platform/ui/Input.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace ts::test {
namespace {

class DeviceResetTest : public RenderTest {};

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->pitch != b->pitch) return false;
    return std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h) == 0;
}

TEST_F(DeviceResetTest, EachResetEventRemakesEveryTextureAndTheFrameLooksTheSame) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    AddImage(canvas, "Picture", {-200, 300}, {400, 300}, Color{1, 1, 1, 1}, SolidSprite(8, 8, 40, 120, 200));
    AddImage(canvas, "Badge", {250, -200}, {200, 200}, Color{1, 0.5f, 0.5f, 0.8f},
             SolidSprite(4, 4, 250, 200, 10, 200));
    Text* label = AddNode(canvas, "Label", {0, -600}, {800, 120})->AddComponent<Text>();
    label->SetText("Twinsight 123");
    label->SetFontSize(64);

    Input input;
    SdlInput sdlInput(input, *renderer);
    for (Uint32 type : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
        SCOPED_TRACE(type == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
        SurfacePtr before = Shot();
        const uint64_t uploads = renderer->stats().textureUploads;
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        sdlInput.PumpAll();
        SurfacePtr after = Shot();
        EXPECT_TRUE(SamePixels(before.get(), after.get()));
        // Both pictures were turned into textures again.
        EXPECT_EQ(renderer->stats().textureUploads, uploads + 2);
    }
    // Without a reset, nothing is uploaded again.
    const uint64_t uploads = renderer->stats().textureUploads;
    Shot();
    EXPECT_EQ(renderer->stats().textureUploads, uploads);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace ts::test
