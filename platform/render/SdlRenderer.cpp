#include "platform/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/host/AppLifecycle.h"
#include "platform/log/Log.h"
#include "platform/render/HoleOverlay.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace ts {
namespace {

// What a sprite's texture slot holds once we have drawn it. The owner token tells a texture of
// this renderer from one of a renderer that is gone (whose textures SDL already freed).
struct SpriteTexture {
    static constexpr uint32_t kMagic = 0x54535854;  // "TSXT"
    uint32_t magic = kMagic;
    SDL_Texture* texture = nullptr;
    std::weak_ptr<int> owner;
    int generation = 0;     // the owner's texture generation it was made in
    bool opaque = false;    // every pixel has full alpha: drawn at full alpha it needs no blending
    uint64_t lastUsed = 0;  // the renderer's frame count when it was last drawn or prepared
};

// Clamps, then rounds to the nearest byte: 0.5 becomes 128. `alphaScale` lets the hole mesh fade
// the colour per vertex.
SDL_Color ToSdl(Color c, float alphaScale = 1) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alphaScale)};
}

SDL_Vertex Vertex(Vec2 p, SDL_Color c, Vec2 uv = {}) {
    return {{p.x, p.y}, c, {uv.x, uv.y}};
}

// An alignment that is neither top nor bottom is centred vertically by DrawText.
bool IsTop(TextAlign a) {
    return a == TextAlign::Top || a == TextAlign::TopLeft || a == TextAlign::TopRight;
}
bool IsBottom(TextAlign a) {
    return a == TextAlign::Bottom || a == TextAlign::BottomLeft || a == TextAlign::BottomRight;
}

}  // namespace

SdlRenderer::SdlRenderer(const RendererOptions& options) : options_(options) {}

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const RendererOptions& options) {
#if defined(__GLIBC__)
    // Decoded pictures (up to 8 MB each) are freed once they are textures. glibc raises its mmap
    // threshold after the first such free, so later ones would come from the heap and stay there
    // when freed: fixed at 256 KB, every picture buffer goes back to the system with its free.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    std::unique_ptr<SdlRenderer> r(new SdlRenderer(options));
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (options.headless) {
        // The canvas at the window's shape, one pixel per unit: what a player of that screen sees.
        int w = 0, h = 0;
        CanvasFit::TargetAtScaleOne(options.windowWidth, options.windowHeight, w, h);
        r->offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (r->offscreen_) r->renderer_ = SDL_CreateSoftwareRenderer(r->offscreen_);
        if (!r->renderer_) {
            LogError(std::string("offscreen renderer: ") + SDL_GetError());
            return nullptr;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            LogError(std::string("no video device: ") + SDL_GetError());
            return nullptr;
        }
        // Without a display SDL falls back to its offscreen driver: a window nobody can see or
        // close. Only take one of the invisible drivers when it was asked for by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
        bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
        if (invisible && !(wanted && SDL_strcasecmp(wanted, driver) == 0)) {
            SDL_SetError("no display (SDL found only its \"%s\" video driver)", driver);
            LogError(std::string("cannot open a window: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
        // A phone holds the game upright; the desktop window is portrait by its size.
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
        r->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(options.windowWidth, 1), std::max(options.windowHeight, 1),
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!r->window_) {
            LogError(std::string("cannot open a window: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, flags);
        if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_TARGETTEXTURE);
        if (!r->renderer_) {
            LogError(std::string("cannot create a renderer for the window: ") + SDL_GetError());
            return nullptr;  // the destructor closes the window
        }
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->fonts_ = std::make_unique<FontLibrary>(options.fontFolder);
    r->textCache_ = std::make_unique<TextCache>(r->renderer_, *r->fonts_);
    r->lifecycleListener_ = AppLifecycle::Current().Subscribe([raw = r.get()](LifecycleEvent event) {
        if (event == LifecycleEvent::RenderTargetsReset || event == LifecycleEvent::RenderDeviceReset)
            raw->RecreateTextures();
    });
    return r;
}

// Sprites are not visited here: raising the number in the token is enough, since TextureOf
// compares it with the one stored beside each texture.
void SdlRenderer::RecreateTextures() {
    // Every texture is made again from its picture when next drawn: sprite textures of an older
    // generation, the labels (cached by the text cache) and the screenshot target.
    ++*alive_;
    textCache_->Clear();
    if (captureTarget_) SDL_DestroyTexture(captureTarget_);
    // Null makes the next Capture create the target afresh.
    captureTarget_ = nullptr;
    // What the window showed is gone with the device: the next frame is drawn whether or not the
    // scene changed.
    shownValid_ = false;
}

// The order matters throughout: users of the renderer go before it, and it goes before the surface
// or window it draws to.
SdlRenderer::~SdlRenderer() {
    if (lifecycleListener_) AppLifecycle::Current().Unsubscribe(lifecycleListener_);
    // Released while the renderer that made the label textures still exists.
    textCache_.reset();
    fonts_.reset();
    alive_.reset();  // sprite textures still around must not be freed after SDL frees them
    if (captureTarget_) SDL_DestroyTexture(captureTarget_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    if (window_) {
        SDL_DestroyWindow(window_);
        // Pairs with the SDL_InitSubSystem in Create that led to this window.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

const RenderStats& SdlRenderer::stats() const {
    return stats_;
}

// Only lays the text out, in a layout object kept between calls, and makes no texture. The style's
// pixel size is the font size itself, so the result is in canvas units.
bool SdlRenderer::MeasureText(std::string_view text, int fontSize, int wrapWidth, TextExtent& out) {
    // Cleared first, so a failed layout leaves zeros rather than an earlier result.
    out = {};
    if (!measure_) measure_ = std::make_unique<TextLayout>(*fonts_);
    TextStyle style;
    style.pixelSize = fontSize;
    style.wrapWidth = wrapWidth;
    if (!measure_->Layout(text, style)) return false;
    for (const TextLayout::Line& line : measure_->lines()) out.width = std::max(out.width, line.width);
    out.lines = static_cast<int>(measure_->lines().size());
    // Three lines at a line height of 40 give 120; the width above is that of the widest line.
    out.height = out.lines * measure_->lineHeight();
    return true;
}

CanvasFit SdlRenderer::fit() const {
    if (!window_) return CanvasFit::Fit(offscreen_->w, offscreen_->h);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return CanvasFit::Fit(w, h);
}

CanvasFit SdlRenderer::FitOutput(int w, int h) const {
    // The output size the caller has just read, read once a frame: in the browser every read is a
    // call out to the page's canvas.
    return window_ ? CanvasFit::Fit(w, h) : CanvasFit::Fit(offscreen_->w, offscreen_->h);
}

Vec2 SdlRenderer::WindowToCanvas(Vec2 p) const {
    if (window_) {
        // Window coordinates are points; on a high-density display the output has more pixels.
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        if (ww > 0 && wh > 0) p = {p.x * pw / ww, p.y * ph / wh};
    }
    return fit().PixelToCanvas(p);
}

Vec2 SdlRenderer::windowSize() const {
    if (!window_) return {static_cast<float>(offscreen_->w), static_cast<float>(offscreen_->h)};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::Render(const Node& root) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Collect(root, FitOutput(w, h));
    DrawCollected();
    shownSignature_ = Signature(w, h);
    shownValid_ = true;
    Present();
}

bool SdlRenderer::RenderIfChanged(const Node& root) {
    if (fonts_->FacesArrived()) {
        // Labels drawn while a face was on its way lack its letters: drawn again with it.
        textCache_->Clear();
        measure_.reset();
        shownValid_ = false;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Collect(root, FitOutput(w, h));
    const uint64_t signature = Signature(w, h);
    if (shownValid_ && signature == shownSignature_) {
        ++stats_.framesSkipped;
        return false;
    }
    DrawCollected();
    shownSignature_ = signature;
    shownValid_ = true;
    Present();
    return true;
}

bool SdlRenderer::PrepareSome(const Node& root, double budgetSeconds) {
    if (!options_.prepareAhead.value_or(!headless())) return true;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The whole tree, covered parts included: what the fade hides now is what it will show.
    box_ = fit();
    std::swap(items_, preparing_);
    items_.clear();
    CollectNode(root, box_.CanvasToPixelMatrix(), canvasClip_);
    std::swap(items_, preparing_);
    const uint64_t uploads = stats_.textureUploads, rasterised = textCache_->rasterised();
    bool waiting = false;  // for a picture a worker is still decoding: it is made on a later call
    for (const DrawItem& item : preparing_) {
        if (item.kind == DrawItem::Kind::Image) {
            const auto& image = static_cast<const Image&>(*item.graphic);
            Sprite* sprite = image.sprite().get();
            // A picture whose texture was freed is decoded again on a worker, not here.
            if (sprite && sprite->pending && !HasTexture(*sprite)) sprite->pending->Prefetch();
            if (sprite && !sprite->PixelsReady())
                waiting = true;
            else if (sprite)
                TextureOf(image.sprite());
        } else if (item.kind == DrawItem::Kind::Text) {
            textCache_->Get(static_cast<const Text&>(*item.graphic), box_.scale, stats_.frames);
        }
        const bool made = stats_.textureUploads != uploads || textCache_->rasterised() != rasterised;
        if (made && (SDL_GetPerformanceCounter() - start) / frequency >= budgetSeconds) {
            stats_.textRasterised = textCache_->rasterised();
            return false;
        }
    }
    stats_.textRasterised = textCache_->rasterised();
    // A call that made something has spent its frame's share: "done" comes from the next call, so
    // the first frame of the fade out, which shows the new screen, makes nothing.
    const bool made = stats_.textureUploads != uploads || textCache_->rasterised() != rasterised;
    return !waiting && !made;
}

void SdlRenderer::PrefetchPictures(const Node& node) {
    for (const auto& component : node.components())
        if (auto* image = dynamic_cast<const Image*>(component.get()))
            if (Sprite* sprite = image->sprite().get(); sprite && sprite->pending && !HasTexture(*sprite))
                sprite->pending->Prefetch();
    for (const auto& child : node.children()) PrefetchPictures(*child);
}

// The frame count advances only here, so skipped frames and captures do not age the cached labels.
void SdlRenderer::Present() {
    SDL_RenderPresent(renderer_);
    ++stats_.frames;
    // Labels that left the screen give their textures back after a couple of seconds.
    if (stats_.frames % 60 == 0) textCache_->Sweep(stats_.frames, 120);
}

void SdlRenderer::ReleaseUnseen() {
    if (!options_.dropPixelsAfterUpload.value_or(!headless())) return;
    std::erase_if(made_, [&](const std::weak_ptr<Sprite>& weak) {
        const SpritePtr sprite = weak.lock();
        if (!sprite || !HasTexture(*sprite)) return true;  // listed again when it is made again
        const auto* st = static_cast<const SpriteTexture*>(sprite->texture.get());
        // Drawn in the frame on screen, or prepared for the next: kept. Only a picture that can be
        // decoded again from its file bytes gives its texture up.
        if (st->lastUsed + 1 >= stats_.frames || sprite->surface || !sprite->pending || sprite->placeholder)
            return false;
        sprite->texture.reset();
        ++stats_.texturesFreed;
        return true;
    });
#if defined(__GLIBC__)
    // The old screen's smaller blocks (its nodes, labels, layouts) are free by now too: the free
    // pages among them go back to the system rather than waiting for the next screen to reuse them.
    malloc_trim(0);
#endif
}

SurfacePtr SdlRenderer::Capture(const Node& root) {
    // The canvas at the target's shape, one pixel per unit.
    int cw = 0, ch = 0;
    if (window_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        CanvasFit::TargetAtScaleOne(w, h, cw, ch);
        int tw = 0, th = 0;
        if (captureTarget_ &&
            (SDL_QueryTexture(captureTarget_, nullptr, nullptr, &tw, &th) != 0 || tw != cw || th != ch)) {
            SDL_DestroyTexture(captureTarget_);
            captureTarget_ = nullptr;
        }
        if (!captureTarget_)
            captureTarget_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, cw, ch);
        if (!captureTarget_ || SDL_SetRenderTarget(renderer_, captureTarget_) != 0) {
            LogError(std::string("screenshot target: ") + SDL_GetError());
            return nullptr;
        }
    } else {
        cw = offscreen_->w;
        ch = offscreen_->h;
    }
    DrawScene(root, CanvasFit::Fit(cw, ch));
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, SDL_PIXELFORMAT_RGBA32));
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                           shot->pitch) == 0;
    if (!ok) LogError(std::string("reading the canvas: ") + SDL_GetError());
    if (window_) SDL_SetRenderTarget(renderer_, nullptr);
    return ok ? std::move(shot) : nullptr;
}

void SdlRenderer::DrawScene(const Node& root, const CanvasFit& box) {
    Collect(root, box);
    DrawCollected();
}

void SdlRenderer::Collect(const Node& root, const CanvasFit& box) {
    box_ = box;
    canvasToPixels_ = box.CanvasToPixelMatrix();
    // The canvas covers the target; nothing that hangs over its edges is drawn.
    canvasClip_.on = true;
    canvasClip_.rect = {static_cast<int>(std::lround(box.offsetX)),
                        static_cast<int>(std::lround(box.offsetY)),
                        static_cast<int>(std::lround(box.width * box.scale)),
                        static_cast<int>(std::lround(box.height * box.scale))};
    items_.clear();
    CollectNode(root, canvasToPixels_, canvasClip_);
    // What lies under the frontmost opaque full-canvas graphic cannot be seen: a screen over the
    // menu and tab bar draws as if they were not there.
    drawFrom_ = 0;
    for (size_t i = items_.size(); i-- > 0;)
        if (CoversCanvas(items_[i])) {
            drawFrom_ = i;
            break;
        }
    stats_.culled += drawFrom_;
}

// Adds a node's own graphics before those of its children, which puts the list in back-to-front
// order. Matrix and clip are passed down by argument, so siblings do not affect each other.
void SdlRenderer::CollectNode(const Node& node, const Affine2& parentToPixels, const Clip& clip) {
    // An inactive node hides its whole subtree, not just itself.
    if (!node.activeSelf()) return;
    const Affine2 toPixels = parentToPixels * node.LocalMatrix();
    Clip inner = clip;
    if (node.GetComponent<RectMask>() != nullptr) {
        // The narrowed clip holds for the mask node's own graphics as well as its children.
        inner = Intersect(clip, node, toPixels);
        // SDL reads an empty clip rectangle as "no clipping": an empty mask shows nothing instead.
        if (inner.rect.w <= 0 || inner.rect.h <= 0) return;
    }
    for (const auto& component : node.components()) {
        auto* graphic = dynamic_cast<const Graphic*>(component.get());
        // A fully transparent graphic is left out, but the node's children are still visited.
        if (!graphic || graphic->drawColor().a <= 0) continue;
        DrawItem item{graphic, &node, toPixels, inner, DrawItem::Kind::Image};
        // The kind settled here is what the static_casts in drawing, signing and preparing rely
        // on; a new drawable type needs a branch here and in those switches.
        if (dynamic_cast<const Image*>(graphic)) {
            item.kind = DrawItem::Kind::Image;
        } else if (dynamic_cast<const Text*>(graphic)) {
            item.kind = DrawItem::Kind::Text;
        } else if (dynamic_cast<const HoleOverlay*>(graphic)) {
            item.kind = DrawItem::Kind::Hole;
        } else {
            continue;
        }
        items_.push_back(item);
    }
    for (const auto& child : node.children()) CollectNode(*child, toPixels, inner);
}

namespace {

// An upright map (no turn, no mirror) sends a rectangle to a rectangle: SDL can copy or fill it
// directly, which its software renderer does many times faster than through triangles.
bool Upright(const Affine2& m) {
    // The last term is negative because canvas y points up and pixel y down. The zeros are exact,
    // so even a tiny turn goes through triangles.
    return m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0;
}

SDL_FRect PixelRect(const Affine2& m, const Rect& r) {
    // Meant for upright maps only. With scale 1 and the origin at pixel (540, 960), the rectangle
    // at (-50, -20) of size 100 x 40 maps its top left to (490, 940) and its bottom right to (590,
    // 980).
    Vec2 topLeft = m.Apply({r.x, r.y + r.h}), bottomRight = m.Apply({r.x + r.w, r.y});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

// Every pixel of the surface has full alpha (an RGB picture always does).
bool SurfaceOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    // A surface that cannot be locked counts as not opaque: blending still draws it correctly,
    // only slower.
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    const Uint32 amask = s->format->Amask;
    for (int y = 0; y < s->h && opaque; ++y) {
        // Rows are stepped by pitch, since a row may be padded beyond its pixels.
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        if (s->format->BytesPerPixel == 4) {
            const auto* px = reinterpret_cast<const Uint32*>(row);
            for (int x = 0; x < s->w; ++x)
                if ((px[x] & amask) != amask) {
                    opaque = false;
                    break;
                }
        } else {
            opaque = false;  // no other format with alpha is kept by sprites
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

// Mixes one 64-bit word into a digest (FNV-1a over words, with a final avalanche in Signature).
inline void Mix(uint64_t& h, uint64_t v) {
    // Each word passes through the running state, so the same values in another order give another
    // digest.
    h ^= v;
    h *= 0x100000001B3ull;
    h ^= h >> 29;
}
inline uint64_t Bits(float f) {
    uint32_t u = 0;
    // Takes the bit pattern, not the value, so any change of a float shows, however small.
    std::memcpy(&u, &f, sizeof u);
    return u;
}
inline void Mix(uint64_t& h, Color c) {
    Mix(h, Bits(c.r) << 32 | Bits(c.g));
    Mix(h, Bits(c.b) << 32 | Bits(c.a));
}

}  // namespace

bool SdlRenderer::CoversCanvas(const DrawItem& item) {
    if (item.kind != DrawItem::Kind::Image) return false;
    const auto& image = static_cast<const Image&>(*item.graphic);
    if (ToSdl(image.drawColor()).a != 255) return false;
    if (image.fillMethod() != FillMethod::None && image.fillAmount() < 1) return false;
    if (!Upright(item.toPixels) || !Contains(item.clip.rect, canvasClip_.rect)) return false;
    const SDL_FRect dst = PixelRect(item.toPixels, item.node->localRect());
    const SDL_Rect& c = canvasClip_.rect;
    constexpr float kSlack = 0.01f;
    if (dst.x > c.x + kSlack || dst.y > c.y + kSlack || dst.x + dst.w < c.x + c.w - kSlack ||
        dst.y + dst.h < c.y + c.h - kSlack)
        return false;
    if (!image.sprite()) return true;  // a plain opaque fill
    bool opaque = false;
    return TextureOf(image.sprite(), &opaque) && opaque;
}

uint64_t SdlRenderer::Signature(int targetW, int targetH) const {
    uint64_t h = 0xCBF29CE484222325ull;
    Mix(h, static_cast<uint64_t>(targetW) << 32 | static_cast<uint32_t>(targetH));
    Mix(h, Bits(box_.scale) << 32 | Bits(box_.offsetX));
    Mix(h, Bits(box_.offsetY));
    for (size_t i = drawFrom_; i < items_.size(); ++i) {
        const DrawItem& it = items_[i];
        Mix(h, reinterpret_cast<uintptr_t>(it.graphic));
        Mix(h, static_cast<uint64_t>(it.kind));
        const Affine2& m = it.toPixels;
        Mix(h, Bits(m.a) << 32 | Bits(m.b));
        Mix(h, Bits(m.c) << 32 | Bits(m.d));
        Mix(h, Bits(m.tx) << 32 | Bits(m.ty));
        Mix(h, static_cast<uint64_t>(static_cast<uint32_t>(it.clip.rect.x)) << 32 |
                   static_cast<uint32_t>(it.clip.rect.y));
        Mix(h, static_cast<uint64_t>(static_cast<uint32_t>(it.clip.rect.w)) << 32 |
                   static_cast<uint32_t>(it.clip.rect.h));
        const Rect r = it.node->localRect();
        Mix(h, Bits(r.x) << 32 | Bits(r.y));
        Mix(h, Bits(r.w) << 32 | Bits(r.h));
        Mix(h, it.graphic->drawColor());
        switch (it.kind) {
            case DrawItem::Kind::Image: {
                const auto& image = static_cast<const Image&>(*it.graphic);
                Mix(h, reinterpret_cast<uintptr_t>(image.sprite().get()));
                Mix(h, Bits(image.bleed().x) << 32 | Bits(image.bleed().y));
                Mix(h, static_cast<uint64_t>(image.fillMethod()) << 40 ^
                           static_cast<uint64_t>(static_cast<uint32_t>(image.drawFillOrigin())) << 32 ^
                           Bits(image.fillAmount()));
                break;
            }
            case DrawItem::Kind::Text: {
                const auto& text = static_cast<const Text&>(*it.graphic);
                Mix(h, static_cast<uint64_t>(text.revision()) << 8 ^ static_cast<uint64_t>(text.alignment()));
                break;
            }
            case DrawItem::Kind::Hole: {
                const auto& hole = static_cast<const HoleOverlay&>(*it.graphic);
                Mix(h, Bits(hole.center().x) << 32 | Bits(hole.center().y));
                Mix(h, Bits(hole.radius()) << 32 | Bits(hole.softness()));
                break;
            }
        }
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
}

void SdlRenderer::DrawCollected() {
    clip_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The canvas fills the target, so there are no bars: the clear colour is behind everything.
    SDL_Color bg = ToSdl(options_.clearColor);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    clip_ = canvasClip_;
    ApplyClip(clip_);
    for (size_t i = drawFrom_; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        if (item.clip.rect.x != clip_.rect.x || item.clip.rect.y != clip_.rect.y ||
            item.clip.rect.w != clip_.rect.w || item.clip.rect.h != clip_.rect.h) {
            Flush();
            clip_ = item.clip;
            ApplyClip(clip_);
        }
        switch (item.kind) {
            case DrawItem::Kind::Image:
                DrawImage(static_cast<const Image&>(*item.graphic), item.toPixels);
                break;
            case DrawItem::Kind::Text:
                DrawText(static_cast<const Text&>(*item.graphic), item.toPixels);
                break;
            case DrawItem::Kind::Hole:
                DrawHole(static_cast<const HoleOverlay&>(*item.graphic), *item.node, item.toPixels);
                break;
        }
    }
    Flush();
    stats_.textRasterised = textCache_->rasterised();
    stats_.textCacheHits = textCache_->hits();
    clip_ = {};
    ApplyClip(clip_);
}

void SdlRenderer::ApplyClip(const Clip& clip) {
    // A null rectangle turns clipping off in SDL.
    SDL_RenderSetClipRect(renderer_, clip.on ? &clip.rect : nullptr);
}

// Clips are upright pixel rectangles, so a turned node is clipped by the box around its four
// corners.
SdlRenderer::Clip SdlRenderer::Intersect(const Clip& outer, const Node& node, const Affine2& toPixels) {
    Rect r = node.localRect();
    const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
    // Start values beyond any pixel position, so the first corner replaces them all.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : corners) {
        Vec2 p = toPixels.Apply(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    int ix1 = static_cast<int>(std::lround(x1)), iy1 = static_cast<int>(std::lround(y1));
    if (outer.on) {
        ix0 = std::max(ix0, outer.rect.x);
        iy0 = std::max(iy0, outer.rect.y);
        ix1 = std::min(ix1, outer.rect.x + outer.rect.w);
        iy1 = std::min(iy1, outer.rect.y + outer.rect.h);
    }
    Clip c;
    c.on = true;
    // Rectangles that do not meet end up with no size instead of a negative one: an outer clip of
    // 0 to 100 and a mask from 150 to 200 give width 0, which the callers test for.
    c.rect = {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
    return c;
}

bool SdlRenderer::HasTexture(const Sprite& sprite) const {
    const auto* st = static_cast<const SpriteTexture*>(sprite.texture.get());
    return st && st->magic == SpriteTexture::kMagic && st->texture && st->generation == *alive_ &&
           st->owner.lock() == alive_;
}

SDL_Texture* SdlRenderer::TextureOf(const SpritePtr& spritePtr, bool* opaque) {
    Sprite& sprite = *spritePtr;
    if (sprite.texture) {
        auto* st = static_cast<SpriteTexture*>(sprite.texture.get());
        if (st->magic == SpriteTexture::kMagic && st->owner.lock() == alive_) {
            if (st->generation == *alive_) {
                if (opaque) *opaque = st->opaque;
                st->lastUsed = stats_.frames;
                return st->texture;
            }
            // Made before the device lost its textures: made again from the picture.
            if (st->texture) SDL_DestroyTexture(st->texture);
            st->texture = nullptr;
        }
    }
    // In a window the texture is the picture: the decoded pixels are dropped once it is made, and
    // decoded again from the picture's file bytes only if the device loses its textures. Headless
    // runs keep them (tests read them).
    std::shared_ptr<PendingPixels> source =
        options_.dropPixelsAfterUpload.value_or(!headless()) ? sprite.pending : nullptr;
    if (!sprite.Pixels()) return nullptr;
    auto* st = new SpriteTexture;
    st->owner = alive_;
    st->generation = *alive_;
    st->opaque = SurfaceOpaque(sprite.surface);
    st->lastUsed = stats_.frames;
    if (opaque) *opaque = st->opaque;
    st->texture = SDL_CreateTextureFromSurface(renderer_, sprite.surface);
    if (st->texture) {
        SDL_SetTextureBlendMode(st->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(st->texture, SDL_ScaleModeLinear);
        ++stats_.textureUploads;
        made_.push_back(spritePtr);
        if (auto again = source && !sprite.placeholder ? source->Again() : nullptr) {
            SDL_FreeSurface(sprite.surface);
            sprite.surface = nullptr;
            sprite.pending = std::move(again);
        }
    } else {
        LogError("picture " + sprite.name + " cannot become a texture: " + SDL_GetError());
    }
    sprite.texture = std::shared_ptr<void>(st, [](void* p) {
        auto* t = static_cast<SpriteTexture*>(p);
        if (t->texture && !t->owner.expired()) SDL_DestroyTexture(t->texture);
        delete t;
    });
    return st->texture;
}

void SdlRenderer::DrawImage(const Image& image, const Affine2& toPixels) {
    const Rect rect = image.node()->localRect();
    bool opaqueTexture = false;
    SDL_Texture* texture = image.sprite() ? TextureOf(image.sprite(), &opaqueTexture) : nullptr;
    SDL_Color color = ToSdl(image.drawColor());
    bool whole = image.fillMethod() == FillMethod::None || image.fillAmount() >= 1;
    if (whole && Upright(toPixels)) {
        Flush();
        SDL_FRect dst = PixelRect(toPixels, rect);
        // Opaque at full alpha, blending would give the source pixels back: copying is the same
        // picture for much less work.
        const bool opaque = color.a == 255 && (!image.sprite() || opaqueTexture);
        if (opaque) ++stats_.opaqueCopies;
        if (texture) {
            SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
            DrawBleed(image, texture, toPixels, rect);
        } else {
            if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            const Vec2 bleed = image.bleed();
            if (bleed.x > 0 || bleed.y > 0)
                dst = PixelRect(toPixels, {rect.x, rect.y - bleed.x, rect.w, rect.h + bleed.x + bleed.y});
            SDL_RenderFillRectF(renderer_, &dst);
            if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        ++stats_.drawCalls;
        ++stats_.quads;
        return;
    }
    BuildImageMesh(rect, image.fillMethod(), image.fillAmount(), image.drawFillOrigin(), imageMesh_);
    if (imageMesh_.indexCount == 0) return;
    SDL_Vertex v[ImageMesh::kMaxVertices];
    for (int i = 0; i < imageMesh_.vertexCount; ++i)
        v[i] = Vertex(toPixels.Apply(imageMesh_.position[i]), color, imageMesh_.uv[i]);
    Submit(texture, v, imageMesh_.vertexCount, imageMesh_.indices, imageMesh_.indexCount);
    ++stats_.quads;
}

void SdlRenderer::DrawBleed(const Image& image, SDL_Texture* texture, const Affine2& toPixels,
                            const Rect& rect) {
    const Vec2 bleed = image.bleed();
    if (bleed.x <= 0 && bleed.y <= 0) return;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    // The picture's edge row, stretched over the strip between the rectangle and the screen's edge.
    if (bleed.x > 0) {
        const SDL_Rect row{0, th - 1, tw, 1};
        const SDL_FRect strip = PixelRect(toPixels, {rect.x, rect.y - bleed.x, rect.w, bleed.x});
        SDL_RenderCopyF(renderer_, texture, &row, &strip);
    }
    if (bleed.y > 0) {
        const SDL_Rect row{0, 0, tw, 1};
        const SDL_FRect strip = PixelRect(toPixels, {rect.x, rect.y + rect.h, rect.w, bleed.y});
        SDL_RenderCopyF(renderer_, texture, &row, &strip);
    }
    ++stats_.drawCalls;
}

void SdlRenderer::DrawText(const Text& text, const Affine2& toPixels) {
    const TextCache::Entry& e = textCache_->Get(text, box_.scale, stats_.frames);
    if (!e.texture) return;
    Rect r = text.node()->localRect();
    // The lines are aligned in the rectangle; the overhang above and below them is drawn beyond.
    const float overhang = e.overhang / box_.scale;
    float tw = e.width / box_.scale, th = e.height / box_.scale - 2 * overhang;
    HAlign h = HorizontalOf(text.drawAlignment());
    float x0 = h == HAlign::Left ? r.x : h == HAlign::Right ? r.x + r.w - tw : r.x + (r.w - tw) / 2;
    TextAlign a = text.alignment();
    float y0 = IsTop(a) ? r.y + r.h - th : IsBottom(a) ? r.y : r.y + (r.h - th) / 2;
    y0 -= overhang;
    th += 2 * overhang;

    SDL_Color color = ToSdl(text.drawColor());
    if (Upright(toPixels)) {
        SDL_FRect dst = PixelRect(toPixels, {x0, y0, tw, th});
        // An unscaled label lands on whole pixels, so its glyphs stay as sharp as rasterised.
        if (std::fabs(toPixels.a - box_.scale) < 1e-4f && std::fabs(toPixels.d + box_.scale) < 1e-4f)
            dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(e.width),
                   static_cast<float>(e.height)};
        Flush();
        SDL_SetTextureColorMod(e.texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(e.texture, color.a);
        SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
        ++stats_.drawCalls;
        ++stats_.quads;
        return;
    }
    SDL_Vertex v[4];
    v[0] = Vertex(toPixels.Apply({x0, y0}), color, {0, 1});
    v[1] = Vertex(toPixels.Apply({x0, y0 + th}), color, {0, 0});
    v[2] = Vertex(toPixels.Apply({x0 + tw, y0 + th}), color, {1, 0});
    v[3] = Vertex(toPixels.Apply({x0 + tw, y0}), color, {1, 1});
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    Submit(e.texture, v, 4, kQuad, 6);
    ++stats_.quads;
}

// Draws the dimmed area as a mesh, cut to the node's bounding box within the clip already in
// force.
void SdlRenderer::DrawHole(const HoleOverlay& hole, const Node& node, const Affine2& toPixels) {
    Clip c = Intersect(clip_, node, toPixels);
    if (c.rect.w <= 0 || c.rect.h <= 0) return;
    // The hole's centre is in canvas units, so the mesh is built in canvas space over the node's
    // world bounds and mapped with the canvas transform alone.
    Vec2 corners[4];
    // World corners are in canvas units and may be turned, so the loop below takes the box around
    // them.
    node.WorldCorners(corners);
    Rect bounds{corners[0].x, corners[0].y, 0, 0};
    float x1 = bounds.x, y1 = bounds.y;
    for (Vec2 p : corners) {
        bounds.x = std::min(bounds.x, p.x);
        bounds.y = std::min(bounds.y, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    bounds.w = x1 - bounds.x;
    bounds.h = y1 - bounds.y;
    // The mesh carries an alpha factor per vertex, which ToSdl multiplies into the overlay's
    // colour to fade the hole's edge.
    BuildHoleMesh(bounds, hole.center(), hole.radius(), hole.softness(), holeMesh_);
    holeVertices_.clear();
    for (size_t i = 0; i < holeMesh_.position.size(); ++i)
        holeVertices_.push_back(Vertex(canvasToPixels_.Apply(holeMesh_.position[i]),
                                       ToSdl(hole.drawColor(), holeMesh_.alpha[i])));
    // Sends out what was batched under the wider clip before narrowing it.
    Flush();
    Clip saved = clip_;
    clip_ = c;
    ApplyClip(clip_);
    Submit(nullptr, holeVertices_.data(), static_cast<int>(holeVertices_.size()), holeMesh_.indices.data(),
           static_cast<int>(holeMesh_.indices.size()));
    // The hole must be drawn while its own clip holds, so it cannot wait in the batch past this
    // point.
    Flush();
    clip_ = saved;
    ApplyClip(clip_);
    ++stats_.quads;
}

// Copies the vertices, so the caller's array may be local. Shapes with the same texture join one
// draw call until something forces a flush.
void SdlRenderer::Submit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                         const int* indices, int indexCount) {
    // An untextured batch has a null texture too, so the open flag is what tells it from having no
    // batch.
    if (batchOpen_ && texture != batchTexture_) Flush();
    batchTexture_ = texture;
    batchOpen_ = true;
    // Indices are shifted past the vertices already there: after a quad of 4, the indices 0, 1, 2
    // become 4, 5, 6.
    int base = static_cast<int>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) batchIndices_.push_back(base + indices[i]);
}

// Does nothing when no batch is waiting, so callers may flush without checking.
void SdlRenderer::Flush() {
    if (batchOpen_ && !batchIndices_.empty()) {
        // An opaque picture copied upright last may have left its texture unblended.
        if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(),
                           static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                           static_cast<int>(batchIndices_.size()));
        ++stats_.drawCalls;
    }
    // Clearing keeps the storage, so later batches seldom allocate.
    batchVertices_.clear();
    batchIndices_.clear();
    batchOpen_ = false;
}

}  // namespace ts
