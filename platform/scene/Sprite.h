#pragma once
// A decoded picture shared by every node that shows it. The asset cache holds one reference;
// "release unreferenced assets" drops pictures nothing else holds.
#include <memory>
#include <string>

struct SDL_Surface;

namespace ts {

// Pixels not decoded yet: a picture is checked and sized when it loads, and decoded on a worker
// ahead of need or, without one, when it is first needed.
class PendingPixels {
public:
    virtual ~PendingPixels() = default;
    // True when Take would not wait for a worker (the decode is finished, or Take would do it).
    virtual bool Ready() const = 0;
    // The decoded surface, now the caller's: waits for the worker, or decodes here. One that cannot
    // be decoded is logged and gives a plain placeholder surface with `placeholder` set.
    virtual SDL_Surface* Take(bool& placeholder) = 0;
    // After Take: a new pending decode of the same picture, so pixels uploaded to a texture can be
    // dropped and decoded again should the texture be lost; null when this one cannot be repeated.
    virtual std::shared_ptr<PendingPixels> Again() { return nullptr; }
    // Asks a picture worker, when there are any, to decode it now rather than when first needed
    // (Ready() is false until it is done); nothing when it is started, done or there are none.
    virtual void Prefetch() {}
};

struct Sprite {
    std::string name;                // bundle path + picture name, for logs and dumps
    SDL_Surface* surface = nullptr;  // owned; RGBA32, or RGB24/RGB888 if opaque; null while pending
    int width = 0;                   // native size in canvas units
    int height = 0;
    bool placeholder = false;  // stands in for a missing picture
    // The renderer's texture for this picture, made on first draw and freed with the sprite.
    std::shared_ptr<void> texture;
    // Set until the pixels are decoded.
    std::shared_ptr<PendingPixels> pending;

    Sprite() = default;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite();

    // The pixels, decoded first if they are still pending (main thread).
    SDL_Surface* Pixels();
    // True when Pixels() would not wait for a decoding worker.
    bool PixelsReady() const { return !pending || pending->Ready(); }
};

using SpritePtr = std::shared_ptr<Sprite>;

// Takes ownership of the surface. RGBA32 and RGB24 (opaque, as PNG decodes it) are kept as they are;
// other formats are converted to RGBA32. Null surface: null result.
SpritePtr MakeSprite(std::string name, SDL_Surface* surface);
// The conversion MakeSprite makes, on its own (safe on any thread): takes the surface, null when
// it cannot be converted.
SDL_Surface* ToSpriteFormat(SDL_Surface* surface);

}  // namespace ts
