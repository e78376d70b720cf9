#pragma once
// A decoded picture shared by every node that shows it. The asset cache holds one reference;
// "release unreferenced assets" drops pictures nothing else holds.
#include <memory>
#include <string>

struct SDL_Surface;

namespace ts {

struct Sprite {
    std::string name;                // bundle path + picture name, for logs and dumps
    SDL_Surface* surface = nullptr;  // owned; RGBA32, or RGB24 for an opaque picture
    int width = 0;                   // native size in canvas units
    int height = 0;
    bool placeholder = false;  // stands in for a missing picture
    // The renderer's texture for this picture, made on first draw and freed with the sprite.
    std::shared_ptr<void> texture;

    Sprite() = default;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite();
};

using SpritePtr = std::shared_ptr<Sprite>;

// Takes ownership of the surface. RGBA32 and RGB24 (opaque, as PNG decodes it) are kept as they are;
// other formats are converted to RGBA32. Null surface: null result.
SpritePtr MakeSprite(std::string name, SDL_Surface* surface);

}  // namespace ts
