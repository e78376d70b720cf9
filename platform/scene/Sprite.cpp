#include "platform/scene/Sprite.h"

#include <SDL.h>

namespace ts {

Sprite::~Sprite() {
    texture.reset();  // the texture goes before the pixels it was made from
    pending.reset();  // a decode not started yet is dropped; one running frees its own pixels
    if (surface) SDL_FreeSurface(surface);
}

SDL_Surface* Sprite::Pixels() {
    if (pending) {
        bool failed = false;
        surface = pending->Take(failed);
        pending.reset();
        if (failed) placeholder = true;
    }
    return surface;
}

SDL_Surface* ToSpriteFormat(SDL_Surface* surface) {
    if (!surface) return nullptr;
    // Widening an opaque picture would cost a copy per load; the renderer uploads either format.
    Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_RGB24) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

SpritePtr MakeSprite(std::string name, SDL_Surface* surface) {
    surface = ToSpriteFormat(surface);
    if (!surface) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->surface = surface;
    sprite->width = surface->w;
    sprite->height = surface->h;
    return sprite;
}

}  // namespace ts
