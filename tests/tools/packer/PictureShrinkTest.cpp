// Re-encoding pictures for the bundles: whatever the picture, the game decodes the packed one (WebP
// or PNG) to the same bytes in the same format, colour under clear pixels included, and it is never
// larger; flat-coloured art comes out smaller; what is not a picture goes in untouched.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/scene/Sprite.h"
#include "tools/packer/PictureShrink.h"

namespace ts::packer {
namespace {

SDL_Surface* Decoded(const std::string& bytes, bool webp) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = webp ? IMG_LoadWEBP_RW(rw) : IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    return ToSpriteFormat(s);
}

std::string Saved(SDL_Surface* s) {
    std::string bytes(1 << 20, '\0');
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(IMG_SavePNG_RW(s, rw, 0), 0) << IMG_GetError();
    bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return bytes;
}

// A stage-like picture: flat fields, a gradient sky, a few hard edges.
SDL_Surface* Art(Uint32 format, bool holes) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            const bool sky = y < 24, disc = (x - 60) * (x - 60) + (y - 40) * (y - 40) < 200;
            p[0] = static_cast<uint8_t>(disc ? 230 : sky ? 120 + y * 3 : 200);
            p[1] = static_cast<uint8_t>(disc ? 90 : sky ? 170 + y : 180);
            p[2] = static_cast<uint8_t>(disc ? 40 : sky ? 220 : 90);
            // Clear pixels that still carry a colour, and a soft edge.
            p[3] = static_cast<uint8_t>(!holes ? 255 : x < 8 ? 0 : x < 16 ? (x - 8) * 32 : 255);
        }
    if (format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
    SDL_FreeSurface(s);
    return converted;
}

SDL_Surface* Indexed() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 8, SDL_PIXELFORMAT_INDEX8);
    const SDL_Color colours[] = {{10, 20, 30, 255}, {200, 100, 50, 255}};
    SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
    for (int y = 0; y < s->h; ++y)
        std::memset(static_cast<uint8_t*>(s->pixels) + y * s->pitch, y % 2, static_cast<size_t>(s->w));
    return s;
}

TEST(PictureShrinkTest, PackedPicturesDecodeToTheSameBytes) {
    const struct {
        const char* what;
        std::function<SDL_Surface*()> make;
        bool smaller;
        bool webp;  // the form expected: WebP packs this art smaller, but not every picture fits it
    } cases[] = {
        {"opaque RGB", [] { return Art(SDL_PIXELFORMAT_RGB24, false); }, true, true},
        {"RGBA with clear and soft pixels", [] { return Art(SDL_PIXELFORMAT_RGBA32, true); }, true, true},
        // WebP would give it back as RGB, another sprite format.
        {"opaque RGBA", [] { return Art(SDL_PIXELFORMAT_RGBA32, false); }, true, false},
        {"indexed", Indexed, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original = Saved(c.make());
        const ShrunkPicture shrunk = ShrinkPicture(original);
        const std::string& packed = shrunk.bytes;
        EXPECT_EQ(shrunk.webp, c.webp);
        if (c.smaller)
            EXPECT_LT(packed.size(), original.size());
        else
            EXPECT_LE(packed.size(), original.size());
        SDL_Surface* a = Decoded(original, false);
        SDL_Surface* b = Decoded(packed, shrunk.webp);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(SDL_GetPixelFormatName(b->format->format),
                  std::string(SDL_GetPixelFormatName(a->format->format)));
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        for (int y = 0; y < a->h; ++y)
            ASSERT_EQ(std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                                  static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                                  static_cast<size_t>(a->w) * a->format->BytesPerPixel),
                      0)
                << "row " << y;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        if (!shrunk.webp) {
            EXPECT_EQ(ShrinkPicture(packed).bytes, packed) << "a packed PNG packs to itself";
        }
    }
    for (const std::string& junk : {std::string(), std::string("\x89PNG\r\n\x1a\n not really", 20)}) {
        EXPECT_EQ(ShrinkPicture(junk).bytes, junk);
        EXPECT_FALSE(ShrinkPicture(junk).webp);
    }
}

}  // namespace
}  // namespace ts::packer
