#include "platform/assets/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ts {
namespace {

// Opaque PNGs decode to 24-bit RGB; sprites hold RGBA32. SDL's generic blitter takes several times
// as long for this as the decode itself, so the common case gets a plain loop.
SDL_Surface* Rgb24ToRgba32(SDL_Surface* src) {
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!dst) return src;  // MakeSprite will try the slow way
    const bool lock = SDL_MUSTLOCK(src);
    if (lock) SDL_LockSurface(src);
    const int w = src->w;
    // One 4-byte load per pixel (its fourth byte belongs to the next pixel and is overwritten by
    // the alpha), so the last pixel of a row is done byte by byte.
    constexpr uint32_t kAlpha = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0xFF000000u : 0x000000FFu;
    for (int y = 0; y < src->h; ++y) {
        const uint8_t* in = static_cast<const uint8_t*>(src->pixels) + static_cast<ptrdiff_t>(y) * src->pitch;
        uint8_t* row = static_cast<uint8_t*>(dst->pixels) + static_cast<ptrdiff_t>(y) * dst->pitch;
        int x = 0;
        for (; x + 1 < w; ++x) {
            uint32_t v;
            std::memcpy(&v, in + 3 * x, 4);
            v |= kAlpha;
            std::memcpy(row + 4 * x, &v, 4);
        }
        for (; x < w; ++x) {
            row[4 * x + 0] = in[3 * x + 0];
            row[4 * x + 1] = in[3 * x + 1];
            row[4 * x + 2] = in[3 * x + 2];
            row[4 * x + 3] = 255;
        }
    }
    if (lock) SDL_UnlockSurface(src);
    SDL_FreeSurface(src);
    return dst;
}

}  // namespace

SpritePtr DecodePicture(std::string_view bytes, std::string name, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = bytes.empty() ? "empty file" : "file too large";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) {
        error = IMG_GetError();
        return nullptr;
    }
    if (surface->format->format == SDL_PIXELFORMAT_RGB24) surface = Rgb24ToRgba32(surface);
    SpritePtr sprite = MakeSprite(std::move(name), surface);
    if (!sprite) error = SDL_GetError();
    return sprite;
}

SpritePtr MakePlaceholderSprite(std::string name) {
    constexpr int kSide = 64;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SpritePtr sprite;
    if (surface) {
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 200, 200, 255));
        sprite = MakeSprite(name, surface);
    }
    if (!sprite) {  // out of memory: a sprite without pixels still says what is missing
        sprite = std::make_shared<Sprite>();
        sprite->name = std::move(name);
        sprite->width = sprite->height = kSide;
    }
    sprite->placeholder = true;
    return sprite;
}

}  // namespace ts
