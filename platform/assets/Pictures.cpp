#include "platform/assets/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>

namespace ts {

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
