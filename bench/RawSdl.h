#pragma once
// What the benchmarks that compare a game frame with "the same draws straight through SDL" share: the
// interleaved timing of the two sides, and the textures of the raw side (pictures made once, labels
// rasterised once) with the pixel rectangles the game would draw them in.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/render/CanvasFit.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Text.h"

namespace ts {

struct FrameTimes {
    double ours = 0, raw = 0;  // ms per frame
};

// Blocks of frames of one side, then of the other, so both see the same machine load; prints the
// medians of the blocks per frame and returns them.
template <class Ours, class Raw>
FrameTimes InterleavedTimes(int blocks, int framesPerBlock, Ours&& ours, Raw&& raw) {
    std::vector<double> a, b;
    using Clock = std::chrono::steady_clock;
    for (int block = 0; block < blocks; ++block) {
        auto t0 = Clock::now();
        for (int i = 0; i < framesPerBlock; ++i) ours();
        auto t1 = Clock::now();
        for (int i = 0; i < framesPerBlock; ++i) raw();
        auto t2 = Clock::now();
        a.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count() / framesPerBlock);
        b.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count() / framesPerBlock);
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    const double x = a[a.size() / 2], y = b[b.size() / 2];
    std::printf("interleaved, %d blocks of %d frames: ours %.2f ms, raw SDL %.2f ms per frame\n", blocks,
                framesPerBlock, x, y);
    return {x, y};
}

// The same, as the ratio ours / raw.
template <class Ours, class Raw>
double InterleavedRatio(int blocks, int framesPerBlock, Ours&& ours, Raw&& raw) {
    const FrameTimes t = InterleavedTimes(blocks, framesPerBlock, ours, raw);
    return t.ours / t.raw;
}

inline SDL_Color Bytes(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The pixel rectangle of a node's rectangle under the canvas-to-pixel matrix `m`.
inline SDL_FRect Bounds(const Node& n, const Affine2& m) {
    const Rect r = n.localRect();
    const Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Every pixel has full alpha (an RGB picture always does). Such a picture drawn at full alpha is
// copied without blending, as the game's renderer does (the software renderer is much faster so).
inline bool PixelsOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (s->format->BytesPerPixel != 4 || (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                         static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w && opaque; ++x) opaque = (px[x] & s->format->Amask) == s->format->Amask;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

// Whether a pixel rectangle covers the whole 1080 x 1920 canvas letterboxed by `box`.
inline bool CoversCanvas(const SDL_FRect& r, const CanvasFit& box) {
    return r.x <= box.offsetX + 0.01f && r.y <= box.offsetY + 0.01f &&
           r.x + r.w >= box.offsetX + 1080 * box.scale - 0.01f &&
           r.y + r.h >= box.offsetY + 1920 * box.scale - 0.01f;
}

// The raw side of a frame benchmark draws what the game draws: nothing under the frontmost draw that
// is opaque and covers the whole canvas (`Draw` has `opaque` and `rect` in pixels of `box`).
template <class Draw>
void DropHidden(std::vector<Draw>& draws, const CanvasFit& box) {
    for (size_t i = draws.size(); i-- > 0;) {
        if (draws[i].opaque && CoversCanvas(draws[i].rect, box)) {
            draws.erase(draws.begin(), draws.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

class RawTextures {
public:
    explicit RawTextures(SDL_Renderer* r) : r_(r) {}
    ~RawTextures() {
        for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
    }
    RawTextures(const RawTextures&) = delete;
    RawTextures& operator=(const RawTextures&) = delete;

    // One texture per picture, blended and linearly scaled as the game draws pictures.
    SDL_Texture* Of(Sprite& sprite) {
        auto it = textures_.find(&sprite);
        if (it != textures_.end()) return it->second;
        SDL_Texture* t = Own(SDL_CreateTextureFromSurface(r_, sprite.Pixels()));
        textures_[&sprite] = t;
        return t;
    }
    // Whether the picture may be copied unblended at full alpha, unturned.
    bool Opaque(Sprite& sprite) {
        auto it = opaque_.find(&sprite);
        if (it != opaque_.end()) return it->second;
        return opaque_[&sprite] = PixelsOpaque(sprite.Pixels());
    }
    // The label rasterised once, centred in `bounds` (whole pixels) as the game places it; null when
    // nothing is drawn.
    SDL_Texture* Label(const Text& text, const SDL_FRect& bounds, TextLayout& layout, SDL_FRect& rect) {
        SDL_Surface* s =
            layout.Render(text.text(), {text.fontSize(), static_cast<int>(bounds.w), HAlign::Center});
        if (!s) return nullptr;
        SDL_Texture* t = Own(SDL_CreateTextureFromSurface(r_, s));
        rect = {std::round(bounds.x + (bounds.w - s->w) / 2), std::round(bounds.y + (bounds.h - s->h) / 2),
                static_cast<float>(s->w), static_cast<float>(s->h)};
        SDL_FreeSurface(s);
        return t;
    }

private:
    SDL_Texture* Own(SDL_Texture* t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        owned_.push_back(t);
        return t;
    }

    SDL_Renderer* r_;
    std::vector<SDL_Texture*> owned_;
    std::map<const Sprite*, SDL_Texture*> textures_;
    std::map<const Sprite*, bool> opaque_;
};

}  // namespace ts
