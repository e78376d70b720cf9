#pragma once
// The baseline of the screen benchmarks: a laid-out scene's draws, collected once in drawing order
// (pictures as textures, labels rendered to textures, the clips of rect masks), and issued straight
// to SDL each frame. A benchmark adds draws of its own for graphics this does not know (the hint
// hole) and may change a draw's colour between frames (a glow).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/Letterbox.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace ts {

inline SDL_Color Bytes(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

class RawScene {
public:
    struct Draw {
        SDL_Texture* texture = nullptr;  // null: a draw of the benchmark's own (`own` says which)
        SDL_FRect rect{};
        SDL_Color color{255, 255, 255, 255};
        int clip = -1;
        int own = -1;
        const Node* node = nullptr;
    };
    // Returns the index of a draw of the benchmark's own for a graphic the scene does not know, or -1
    // to leave it out.
    using Own = std::function<int(const Graphic&, const Node&)>;

    RawScene(SDL_Renderer* r, const Node& root, Own own = {})
        : r_(r), fonts_(std::string(TS_DATA_DIR) + "/Fonts"), own_(std::move(own)) {
        TextLayout layout(fonts_);
        Walk(root, Letterbox::Fit(1080, 1920).CanvasToPixelMatrix(), -1, layout);
    }
    ~RawScene() {
        for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
    }

    std::vector<Draw>& draws() { return draws_; }

    // One frame: clear, every draw in order (`drawOwn` for the benchmark's own), present.
    void Frame(const std::function<void(const Draw&)>& drawOwn = {}) {
        SDL_SetRenderDrawColor(r_, 0xFF, 0xF6, 0xE5, 255);
        SDL_RenderClear(r_);
        int clip = -2;
        for (const Draw& d : draws_) {
            if (d.clip != clip) {
                clip = d.clip;
                SDL_RenderSetClipRect(r_, clip < 0 ? nullptr : &clips_[static_cast<size_t>(clip)]);
            }
            if (!d.texture) {
                if (drawOwn) drawOwn(d);
                continue;
            }
            SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
            SDL_SetTextureAlphaMod(d.texture, d.color.a);
            SDL_RenderCopyF(r_, d.texture, nullptr, &d.rect);
        }
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_RenderPresent(r_);
    }

private:
    static SDL_FRect Bounds(const Node& n, const Affine2& m) {
        const Rect r = n.localRect();
        const Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }

    void Walk(const Node& n, const Affine2& parent, int clip, TextLayout& layout) {
        if (!n.activeSelf()) return;
        const Affine2 m = parent * n.LocalMatrix();
        if (n.GetComponent<RectMask>()) {
            const SDL_FRect b = Bounds(n, m);
            clips_.push_back({static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)),
                              static_cast<int>(std::lround(b.w)), static_cast<int>(std::lround(b.h))});
            clip = static_cast<int>(clips_.size()) - 1;
        }
        for (const auto& component : n.components()) {
            auto* g = dynamic_cast<const Graphic*>(component.get());
            if (!g || g->drawColor().a <= 0) continue;
            Draw d;
            d.clip = clip;
            d.color = Bytes(g->drawColor());
            d.node = &n;
            if (auto* image = dynamic_cast<const Image*>(g)) {
                if (!image->sprite() || !image->sprite()->surface) continue;
                d.texture = TextureOf(*image->sprite());
                d.rect = Bounds(n, m);
            } else if (auto* text = dynamic_cast<const Text*>(g)) {
                const SDL_FRect b = Bounds(n, m);
                SDL_Surface* s =
                    layout.Render(text->text(), {text->fontSize(), static_cast<int>(b.w), HAlign::Center});
                if (!s) continue;
                d.texture = SDL_CreateTextureFromSurface(r_, s);
                SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(d.texture, SDL_ScaleModeLinear);
                owned_.push_back(d.texture);
                d.rect = {std::round(b.x + (b.w - s->w) / 2), std::round(b.y + (b.h - s->h) / 2),
                          static_cast<float>(s->w), static_cast<float>(s->h)};
                SDL_FreeSurface(s);
            } else if (own_ && (d.own = own_(*g, n)) >= 0) {
            } else {
                continue;
            }
            draws_.push_back(d);
        }
        for (const auto& child : n.children()) Walk(*child, m, clip, layout);
    }

    SDL_Texture* TextureOf(const Sprite& sprite) {
        auto it = textures_.find(&sprite);
        if (it != textures_.end()) return it->second;
        SDL_Texture* t = SDL_CreateTextureFromSurface(r_, sprite.surface);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // as the game draws pictures
        owned_.push_back(t);
        textures_[&sprite] = t;
        return t;
    }

    SDL_Renderer* r_;
    FontLibrary fonts_;
    Own own_;
    std::vector<Draw> draws_;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Texture*> owned_;
    std::map<const Sprite*, SDL_Texture*> textures_;
};

}  // namespace ts
