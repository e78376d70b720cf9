// A steady frame of the busiest mini-game board: the memory game's 16 cards all turning (half of
// each turn mirrored, past 90 degrees) while two result markers rise, with the countdown running.
// Update and render into the headless 1080 x 1920 canvas, against the same draws issued straight to
// SDL: upright pictures and labels as texture copies, the mirrored halves of the turn as one textured
// quad each, with the turn and the rise computed per frame. Target: ratio at most 1.25, and no heap
// allocation in a steady frame (counted by the operator new below).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"
#include "bench/BenchTable.h"
#include "bench/MedianReporter.h"
#include "bench/RawSdl.h"
#include "core/base/UIFactory.h"
#include "minigames/memory/MiniGame_MemoryGame.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/host/FakeLocale.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/log/Log.h"
#include "platform/render/CanvasFit.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/World.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/time/GameLoop.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ts {
namespace {

constexpr float kFrame = 1.f / 60;
constexpr float kTurnSeconds = 0.8f;  // a whole turn of a card, looping
constexpr float kRiseSeconds = MiniGame::MiniGame_Frame::kMarkerSeconds;
constexpr float kRise = MiniGame::MiniGame_Frame::kMarkerRise;
constexpr int kBlock = 48;

class MemoryScreen : public BenchGame {
public:
    MemoryScreen() : BenchGame("bench_minigame_frame") {
        Node* canvas = AddCanvas();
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

    void Frame() {
        if (game->_currentTime > 100) game->_currentTime = 0;  // the countdown never ends
        loop->Step(kFrame);
    }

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
    float axis = 0;       // pixel x of the card's centre
    bool opaque = false;  // copied without blending
};

class RawScreen {
public:
    explicit RawScreen(MemoryScreen& screen)
        : r_(screen.renderer->sdl()), fonts_(std::string(TS_DATA_DIR) + "/Fonts"), textures_(r_) {
        TextLayout layout(fonts_);
        const CanvasFit box = CanvasFit::Fit(1080, 1920);
        Walk(*screen.loop->world().root(), box.CanvasToPixelMatrix(), RawDraw::Motion::None, 0, layout);
        DropHidden(draws_, box);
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
            SDL_SetTextureBlendMode(d.texture, d.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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
                    // Corners in the game's order (bottom-left first, clockwise on screen): SDL's
                    // software renderer then copies the quad as a mirrored rectangle instead of
                    // rasterising two triangles, as it does for the game.
                    const SDL_Vertex v[4] = {{{x0, y1}, d.color, {0, 1}},
                                             {{x0, y0}, d.color, {0, 0}},
                                             {{x1, y0}, d.color, {1, 0}},
                                             {{x1, y1}, d.color, {1, 1}}};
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
                if (!image->sprite() || !image->sprite()->Pixels()) continue;
                d.texture = textures_.Of(*image->sprite());
                d.rect = Bounds(n, m);
                d.opaque = motion == RawDraw::Motion::None && d.color.a == 255 && m.b == 0 && m.c == 0 &&
                           textures_.Opaque(*image->sprite());
            } else if (auto* text = dynamic_cast<const Text*>(g)) {
                d.texture = textures_.Label(*text, Bounds(n, m), layout, d.rect);
                if (!d.texture) continue;
            } else {
                continue;
            }
            draws_.push_back(d);
        }
        for (const auto& child : n.children()) Walk(*child, m, motion, axis, layout);
    }

    SDL_Renderer* r_;
    FontLibrary fonts_;
    RawTextures textures_;
    std::vector<RawDraw> draws_;
    float time_ = 0;
};

void BM_MemoryBoard_CardsTurning(benchmark::State& state) {
    MemoryScreen& screen = Screen();
    const long long before = gAllocations.load();
    screen.TimeFrames(state, [&] { screen.Frame(); });
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load() - before) /
                                         static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
TS_MEDIAN_BENCHMARK(BM_MemoryBoard_CardsTurning);

void BM_RawSdl_SameDraws(benchmark::State& state) {
    RawSdlSameDraws<RawScreen>(state, Screen());
}
TS_MEDIAN_BENCHMARK(BM_RawSdl_SameDraws);

}  // namespace
}  // namespace ts

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ts::Screen();
    ts::RunAgainstRawSdl("BM_MemoryBoard_CardsTurning", "BM_RawSdl_SameDraws",
                         "memory board, 16 cards turning, markers rising", 1.25);
    ts::RawScreen raw(ts::Screen());
    const ts::FrameTimes t = ts::InterleavedTimes(
        20, ts::kBlock, [] { ts::Screen().Frame(); }, [&] { raw.Frame(); });
    std::printf("ratio (interleaved): %.3f (target at most 1.25)\n", t.ours / t.raw);
    ts::RatioRow("memory board, 16 cards turning, markers rising, vs the same draws through SDL", t.ours,
                 t.raw, "ms", 1.25);
    benchmark::Shutdown();
    return 0;
}
