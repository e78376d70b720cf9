/*
 * Keeps one rasterised texture per text object, so a label is laid out again only when its
 * revision, pixel size, wrap width or alignment differs from what its entry recorded. Get looks up
 * or refills an entry and stamps it with the caller's frame number; Sweep uses those stamps to
 * drop idle entries. The cache owns the textures, which end in Get, Sweep or Clear.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace ts {

HAlign HorizontalOf(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
        case TextAlign::TopLeft:
        case TextAlign::BottomLeft:
            return HAlign::Left;
        case TextAlign::Right:
        case TextAlign::TopRight:
        case TextAlign::BottomRight:
            return HAlign::Right;
        default:
            return HAlign::Center;
    }
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), layout_(fonts) {}

// Has to run while the SDL renderer still exists, because destroying a renderer also frees its
// textures.
TextCache::~TextCache() {
    Clear();
}

void TextCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

const TextCache::Entry& TextCache::Get(const Text& text, float pixelScale, uint64_t frame) {
    ObjectId id = text.id();
    // Generation fills the high 32 bits: generation 2, index 5 gives 0x200000005, so a reused
    // index with a new generation gets its own entry.
    uint64_t key = (static_cast<uint64_t>(id.generation) << 32) | id.index;
    int pixelSize = static_cast<int>(std::lround(text.fontSize() * pixelScale));
    // At least 1 when wrapping, since 0 stands for unwrapped text.
    int wrapWidth = text.wrap() && text.node()
                        ? std::max(1, static_cast<int>(std::lround(text.node()->size().x * pixelScale)))
                        : 0;
    HAlign align = HorizontalOf(text.drawAlignment());

    Entry& e = entries_[key];
    e.lastUsedFrame = frame;
    bool fresh = e.revision == 0 && e.pixelSize == 0;
    if (!fresh && e.revision == text.revision() && e.pixelSize == pixelSize && e.wrapWidth == wrapWidth &&
        e.align == align) {
        ++hits_;
        return e;
    }
    // Held aside because the reset below clears the pointer; each path from here either reuses or
    // destroys it.
    SDL_Texture* old = e.texture;
    e = Entry{};
    e.revision = text.revision();
    e.pixelSize = std::max(pixelSize, 1);
    e.wrapWidth = wrapWidth;
    e.align = align;
    e.lastUsedFrame = frame;
    ++rasterised_;
    SDL_Surface* surface = pixelSize > 0 && !text.text().empty()
                               ? layout_.Render(text.text(), {pixelSize, wrapWidth, align})
                               : nullptr;
    // The entry keeps its recorded revision without a texture, so at a positive pixel size, empty
    // or failed text is not tried again until something changes.
    if (!surface) {
        if (old) SDL_DestroyTexture(old);
        return e;
    }
    e.width = surface->w;
    e.height = surface->h;
    e.overhang = layout_.overhang();
    // A label that kept its size (a clock's next second) is written into the texture it has: in the
    // browser, making and freeing a texture is several calls out to WebGL each.
    Uint32 format = 0;
    int w = 0, h = 0;
    if (old && SDL_QueryTexture(old, &format, nullptr, &w, &h) == 0 && format == surface->format->format &&
        w == surface->w && h == surface->h &&
        SDL_UpdateTexture(old, nullptr, surface->pixels, surface->pitch) == 0) {
        e.texture = old;
        SDL_FreeSurface(surface);
        return e;
    }
    if (old) SDL_DestroyTexture(old);
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!e.texture) {
        LogError(std::string("text texture: ") + SDL_GetError());
        return e;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    return e;
}

void TextCache::Sweep(uint64_t frame, uint64_t idleFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With idleFrames 60, an entry last used at frame 100 survives frame 160 and goes at 161.
        // The subtraction is unsigned, so frame must not run backwards.
        if (frame - it->second.lastUsedFrame > idleFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ts
