// A steady frame of the busiest mini-game board: the memory game's 16 cards all turning (half of
// each turn mirrored, past 90 degrees) while two result markers rise, with the countdown running.
// Update and render into the headless 1080 x 1920 canvas, against the same draws issued straight to
// SDL: upright pictures and labels as texture copies, the mirrored halves of the turn as one textured
// quad each, with the turn and the rise computed per frame. Target: ratio at most 1.25, and no heap
// allocation in a steady frame (counted by the operator new below).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/MedianReporter.h"
#include "core/GameComponents.h"
#include "core/UIFactory.h"
#include "minigames/memory/MiniGame_MemoryGame.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/host/FakeLocale.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/log/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/World.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/time/GameLoop.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Every allocation in the process is counted, so a benchmark can read how many its frames made.
namespace {
std::atomic<long long> gAllocations{0};
}

// GCC sees free() meet memory from "operator new" and cannot tell that both are these replacements.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace ts {
namespace {

constexpr float kFrame = 1.f / 60;
constexpr float kTurnSeconds = 0.8f;  // a whole turn of a card, looping
constexpr float kRiseSeconds = MiniGame::MiniGame_Frame::kMarkerSeconds;
constexpr float kRise = MiniGame::MiniGame_Frame::kMarkerRise;
constexpr int kBlock = 48;

class MemoryScreen {
public:
    MemoryScreen() {
        SetLogToStderr(false);
        SetDataFolder(TS_DATA_DIR);
        RegisterGameComponents(registry);
        InstallComponentLookup(registry);
        assets = std::make_unique<AssetBundles>(registry);
        RendererOptions o;
        o.headless = true;
        o.fontFolder = std::string(TS_DATA_DIR) + "/Fonts";
        renderer = SdlRenderer::Create(o);
        Renderer::SetCurrent(renderer.get());
        loop = std::make_unique<GameLoop>();
        loop->render = [this] { renderer->Render(*loop->world().root()); };
        Node* canvas = loop->world().root()->CreateChild("Canvas");
        canvas->SetSize({1080, 1920});
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<UIFactory>();
        prefs.SetInt("MemoryGame(Clone)", 1);  // no guide
        TemplatePtr screen = UIFactory::instance->GetAB("MemoryGame", "minigame");
        UIFactory::instance->_assetBundle.Close();
        game = Instantiate(*screen, canvas)->GetComponent<MiniGame::MiniGame_MemoryGame>();
        game->_index = 3;  // 16 cards
        game->Init();
        for (int i = 0; i < 6 * 60; ++i) loop->Step(kFrame);  // dealt, previewed, turned face down

        // Every card turning for good, and two markers rising over the first two cards.
        for (const Ref<Node>& card : game->_goList)
            for (const char* part : {"Content", "Mask"})
                Tweens::Rotate(Ref<Node>(card->Find(part)), {0, 360, 0}, kTurnSeconds)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1);
        for (int i = 0; i < 2; ++i) {
            Node* marker = Instantiate(*game->_rightGo, game->node());
            marker->SetPosition(game->_goList[static_cast<size_t>(i)]->position());
            marker->SetActive(true);
            Tweens::MoveY(Ref<Node>(marker), marker->position().y + kRise, kRiseSeconds).SetLoops(-1);
        }
        for (int i = 0; i < 60; ++i) Frame();  // textures and labels made
    }
    ~MemoryScreen() {
        loop.reset();
        Renderer::SetCurrent(nullptr);
    }

    void Frame() {
        if (game->_currentTime > 100) game->_currentTime = 0;  // the countdown never ends
        loop->Step(kFrame);
    }

    ComponentRegistry registry;
    std::unique_ptr<AssetBundles> assets;
    MemoryPrefsStore prefs;
    ScopedCurrent<PrefsStore> usePrefs{prefs};
    FakeLocale locale{DeviceLanguage::English};
    ScopedCurrent<Locale> useLocale{locale};
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<GameLoop> loop;
    MiniGame::MiniGame_MemoryGame* game = nullptr;
};

MemoryScreen& Screen() {
    static MemoryScreen screen;
    return screen;
}

// One draw of the screen in drawing order. A turning draw is squashed about its card's centre by
// the cosine of the turn; a rising one moves up with the marker's ease.
struct RawDraw {
    enum class Motion { None, Turn, Rise } motion = Motion::None;
    SDL_Texture* texture = nullptr;
    SDL_FRect rect{};  // as laid out, unturned and at the start of the rise
    SDL_Color color{255, 255, 255, 255};
    float axis = 0;  // pixel x of the card's centre
};

class RawScreen {
public:
    explicit RawScreen(MemoryScreen& screen)
        : r_(screen.renderer->sdl()), fonts_(std::string(TS_DATA_DIR) + "/Fonts") {
        TextLayout layout(fonts_);
        const Letterbox box = Letterbox::Fit(1080, 1920);
        Walk(*screen.loop->world().root(), box.CanvasToPixelMatrix(), RawDraw::Motion::None, 0, layout);
    }
    ~RawScreen() {
        for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
    }

    void Frame() {
        time_ += kFrame;
        const float turn = std::fmod(time_, kTurnSeconds) / kTurnSeconds * 2 * 3.14159265f;
        const float squash = std::cos(turn);
        const float t = std::fmod(time_, kRiseSeconds) / kRiseSeconds;
        const float rise = kRise * (1 - (1 - t) * (1 - t));  // the default ease, OutQuad
        SDL_SetRenderDrawColor(r_, 0xFF, 0xF6, 0xE5, 255);
        SDL_RenderClear(r_);
        for (const RawDraw& d : draws_) {
            SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
            SDL_SetTextureAlphaMod(d.texture, d.color.a);
            if (d.motion == RawDraw::Motion::Rise) {
                SDL_FRect r = d.rect;
                r.y -= rise;
                SDL_RenderCopyF(r_, d.texture, nullptr, &r);
            } else if (d.motion == RawDraw::Motion::Turn) {
                const float x0 = d.axis + (d.rect.x - d.axis) * squash;
                const float x1 = d.axis + (d.rect.x + d.rect.w - d.axis) * squash;
                if (std::fabs(squash) < 1e-6f) continue;  // edge-on: nothing to draw
                if (squash > 0) {
                    const SDL_FRect r{x0, d.rect.y, x1 - x0, d.rect.h};
                    SDL_RenderCopyF(r_, d.texture, nullptr, &r);
                } else {  // mirrored: a textured quad, as the game draws it
                    const float y0 = d.rect.y, y1 = d.rect.y + d.rect.h;
                    const SDL_Vertex v[4] = {{{x0, y0}, d.color, {0, 0}},
                                             {{x1, y0}, d.color, {1, 0}},
                                             {{x1, y1}, d.color, {1, 1}},
                                             {{x0, y1}, d.color, {0, 1}}};
                    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
                    SDL_RenderGeometry(r_, d.texture, v, 4, kIndices, 6);
                }
            } else {
                SDL_RenderCopyF(r_, d.texture, nullptr, &d.rect);
            }
        }
        SDL_RenderPresent(r_);
    }
    size_t draws() const { return draws_.size(); }

private:
    static SDL_FRect Bounds(const Node& n, const Affine2& m) {
        const Rect r = n.localRect();
        const Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    static SDL_Color Bytes(Color c) {
        auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
        return {b(c.r), b(c.g), b(c.b), b(c.a)};
    }

    // The layout as it stands unturned: the turning parts are walked with their rotation taken out.
    void Walk(const Node& n, const Affine2& parent, RawDraw::Motion motion, float axis, TextLayout& layout) {
        if (!n.activeSelf()) return;
        Affine2 local = n.LocalMatrix();
        if (n.name() == "Content" || n.name() == "Mask") {
            Node copy(n.name());
            copy.SetLocalPosition(n.localPosition());
            copy.SetLocalScale(n.localScale());
            local = copy.LocalMatrix();
            motion = RawDraw::Motion::Turn;
            axis = (parent * local).Apply({0, 0}).x;
        }
        if (n.name() == "RightGo(Clone)") motion = RawDraw::Motion::Rise;
        const Affine2 m = parent * local;
        for (const auto& component : n.components()) {
            auto* g = dynamic_cast<const Graphic*>(component.get());
            if (!g || g->drawColor().a <= 0) continue;
            RawDraw d;
            d.motion = motion;
            d.axis = axis;
            d.color = Bytes(g->drawColor());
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
            } else {
                continue;
            }
            draws_.push_back(d);
        }
        for (const auto& child : n.children()) Walk(*child, m, motion, axis, layout);
    }

    SDL_Texture* TextureOf(const Sprite& sprite) {
        auto it = textures_.find(&sprite);
        if (it != textures_.end()) return it->second;
        SDL_Texture* t = SDL_CreateTextureFromSurface(r_, sprite.surface);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        owned_.push_back(t);
        textures_[&sprite] = t;
        return t;
    }

    SDL_Renderer* r_;
    FontLibrary fonts_;
    std::vector<RawDraw> draws_;
    std::vector<SDL_Texture*> owned_;
    std::map<const Sprite*, SDL_Texture*> textures_;
    float time_ = 0;
};

// Blocks of frames of one side, then of the other, so both see the same machine load; the ratio of
// the medians of the blocks.
double InterleavedRatio(int blocks) {
    MemoryScreen& screen = Screen();
    RawScreen raw(screen);
    std::vector<double> ours, base;
    using Clock = std::chrono::steady_clock;
    for (int b = 0; b < blocks; ++b) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) screen.Frame();
        auto t1 = Clock::now();
        for (int i = 0; i < kBlock; ++i) raw.Frame();
        auto t2 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count() / kBlock);
        base.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count() / kBlock);
    }
    std::sort(ours.begin(), ours.end());
    std::sort(base.begin(), base.end());
    const double a = ours[ours.size() / 2], b = base[base.size() / 2];
    std::printf("interleaved, %d blocks of %d frames: ours %.2f ms, raw SDL %.2f ms per frame\n", blocks,
                kBlock, a, b);
    return a / b;
}

void BM_MemoryBoard_CardsTurning(benchmark::State& state) {
    MemoryScreen& screen = Screen();
    const long long before = gAllocations.load();
    for (auto _ : state) screen.Frame();
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load() - before) /
                                         static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_MemoryBoard_CardsTurning)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RawSdl_SameDraws(benchmark::State& state) {
    RawScreen raw(Screen());
    for (auto _ : state) raw.Frame();
    state.SetLabel(std::to_string(raw.draws()) + " draws per frame");
}
BENCHMARK(BM_RawSdl_SameDraws)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ts

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ts::Screen();
    ts::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ratio = reporter.Ratio("BM_MemoryBoard_CardsTurning", "BM_RawSdl_SameDraws"))
        std::printf(
            "\nmemory board, 16 cards turning, markers rising: ours / raw SDL %.3f (target at most 1.25)\n",
            *ratio);
    std::printf("ratio (interleaved): %.3f (target at most 1.25)\n", ts::InterleavedRatio(20));
    benchmark::Shutdown();
    return 0;
}
