#pragma once
// Rendered labels kept as textures: a label is rasterised again only when its string, size, wrap,
// alignment, rectangle width or the output scale changes. Colour is applied when drawing, so a
// fading or flashing label costs nothing either. Labels not drawn for a while are let go.
#include <cstdint>
#include <unordered_map>

#include "platform/render/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ts {

class Text;
enum class TextAlign;

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: nothing to draw (empty text, no font)
        int width = 0, height = 0;       // pixels
        int overhang = 0;                // pixels above the first line and below the last
        // What the texture was made from.
        uint32_t revision = 0;
        int pixelSize = 0;
        int wrapWidth = 0;
        HAlign align = HAlign::Center;
        uint64_t lastUsedFrame = 0;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `pixelScale` is target pixels per canvas unit. Never null.
    const Entry& Get(const Text& text, float pixelScale, uint64_t frame);
    // Frees the textures of labels that were not drawn in the last `idleFrames` frames.
    void Sweep(uint64_t frame, uint64_t idleFrames);
    void Clear();

    size_t size() const { return entries_.size(); }
    uint64_t rasterised() const { return rasterised_; }
    uint64_t hits() const { return hits_; }

private:
    SDL_Renderer* renderer_;
    TextLayout layout_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t rasterised_ = 0;
    uint64_t hits_ = 0;
};

// Left, centre or right, from a label's alignment.
HAlign HorizontalOf(TextAlign align);

}  // namespace ts
