// Pictures decoded later: a hidden one is not decoded by drawing, one shown shows in the first frame
// that draws it, and making textures ahead never waits for a worker nor reports done before the
// pictures are made.
#include <SDL.h>

#include "platform/assets/Pictures.h"
#include "tests/platform/assets/AssetsTestSupport.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace ts::test {
namespace {

SpritePtr LaterSprite(uint8_t r, uint8_t g, uint8_t b) {
    std::string error;
    SpritePtr sprite = DecodePictureLater(PngBytes(16, 16, r, g, b), "later", error);
    EXPECT_TRUE(sprite) << error;
    return sprite;
}

class DeferredPicturesTest : public RenderTest {};

TEST_F(DeferredPicturesTest, AHiddenPictureIsDecodedWhenShownAndShowsInThatFrame) {
    Image* popup = AddImage(canvas, "Popup", {0, 0}, {400, 400}, Color::White(), LaterSprite(200, 40, 90));
    popup->node()->SetActive(false);
    renderer->Render(*world.root());
    EXPECT_EQ(popup->sprite()->surface, nullptr) << "not drawn, not decoded";
    popup->node()->SetActive(true);
    SurfacePtr shot = Shot();
    EXPECT_TRUE(Near(PixelAt(shot.get(), {0, 0}), {200, 40, 90, 255}));
    EXPECT_NE(popup->sprite()->surface, nullptr);
}

TEST_F(DeferredPicturesTest, MakingTexturesAheadWaitsForWorkersWithoutBlocking) {
    for (int workers : {0, 2}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        RendererOptions options;
        options.headless = true;
        options.fontFolder = FontFolder();
        options.prepareAhead = true;
        auto ahead = SdlRenderer::Create(options);
        ASSERT_TRUE(ahead);
        SetPictureWorkers(workers);
        World screen;
        Node* root = screen.root()->CreateChild("Canvas");
        root->SetSize({1080, 1920});
        std::vector<SpritePtr> sprites;
        for (int i = 0; i < 12; ++i) {
            Node* n = root->CreateChild("Picture");
            n->SetSize({64, 64});
            sprites.push_back(LaterSprite(10, static_cast<uint8_t>(20 * i), 200));
            n->AddComponent<Image>()->SetSprite(sprites.back());
        }
        // Until every picture is decoded and made, it is not done; each call returns at once.
        int calls = 1;
        while (!ahead->PrepareSome(*screen.root(), 1) && calls < 100000) {
            ++calls;
            SDL_Delay(1);
        }
        EXPECT_EQ(ahead->stats().textureUploads, 12u);
        for (const SpritePtr& s : sprites) EXPECT_TRUE(s->PixelsReady() && s->surface) << "decoded";
        const uint64_t made = ahead->stats().textureUploads;
        ahead->Render(*screen.root());
        EXPECT_EQ(ahead->stats().textureUploads, made) << "the first frame makes nothing";
        SetPictureWorkers(0);
    }
}

}  // namespace
}  // namespace ts::test
