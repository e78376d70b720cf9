// A steady frame of the largest gradient memory board, all 25 tiles glowing (update and render, into
// the headless 1080 x 1920 canvas), against the same draws issued straight to SDL with the same glow
// colour computed per tile each frame. Target: ratio at most 1.25.
//
// Every tile is a target, and the glow is started again each time it has run its course, so every
// measured frame has 25 colour tweens running; the countdown keeps running and is wound back.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "bench/BenchGame.h"
#include "bench/BenchTable.h"
#include "bench/MedianReporter.h"
#include "bench/RawSdl.h"
#include "core/base/UIFactory.h"
#include "minigames/MiniGamePanel.h"
#include "minigames/gradientmemory/MiniGame_GradientMemoryGame.h"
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
#include "platform/scene/World.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/time/GameLoop.h"
#include "platform/time/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ts {
namespace {

using MiniGame::MiniGame_GradienItem;
using MiniGame::MiniGame_GradientMemoryGame;

constexpr float kFrame = 1.f / 60;
// At 60 frames a second the 1.5 s glow takes 90 frames, 45 out and 45 back.
constexpr int kGlowFrames = 90;  // 0.75 s to the highlight and 0.75 s back

// Every tile of every deal is a target.
class AllTargets : public Random {
public:
    // Only a draw from exactly 0 to 2 is pinned to 0; every other range still goes to the base
    // class, so the rest of a deal stays random.
    int Range(int min, int max) override { return min == 0 && max == 2 ? 0 : Random::Range(min, max); }
};

class GradientScreen : public BenchGame {
public:
    GradientScreen() : BenchGame("bench_gradient_frame") {
        // Installed before the board is instantiated and dealt, so that the deal draws from
        // AllTargets.
        Random::SetCurrent(&random);
        Node* canvas = AddCanvas();
        prefs.SetInt("GradientMemoryGame(Clone)", 1);  // the guide was seen
        TemplatePtr t = UIFactory::instance->GetAB("GradientMemoryGame", MiniGame::MiniGamePanel::kBundle);
        UIFactory::instance->_assetBundle.Close();
        Node* node = Instantiate(*t, canvas);
        loop->Step(kFrame);
        game = node->GetComponent<MiniGame_GradientMemoryGame>();
        game->_index = 5;
        game->Init();
        for (int i = 0; i < 120; ++i) loop->Step(kFrame);  // dealt, laid out, glowing
        Glow();
        for (int i = 0; i < 30; ++i) loop->Step(kFrame);  // textures and labels made
    }
    // The destructor body runs before the members are destroyed, so random still exists while
    // Shutdown runs.
    ~GradientScreen() { Shutdown(); }

    void Glow() {
        for (const Ref<MiniGame_GradienItem>& tile : game->_goList)
            if (tile) tile->HightLightAnim();
    }
    void Frame() {
        // The glow is restarted before the step, so this frame already advances the new tweens.
        if (++frame % kGlowFrames == 0) {
            Glow();
            // The remaining time is looked at once per glow, every 1.5 s of game time, so the
            // margin of 20 has to be larger than what can elapse between two looks.
            if (game->_gameTime - game->_currentTime < 20) game->_currentTime = 0;
        }
        loop->Step(kFrame);
    }

    AllTargets random;
    MiniGame_GradientMemoryGame* game = nullptr;
    uint64_t frame = 0;
};

// Built on the first call and then shared: both benchmarks and main use the same board, and the
// raw side borrows its renderer.
GradientScreen& Screen() {
    static GradientScreen screen;
    return screen;
}

// The same draws in the same order, pictures and labels as textures made once, each tile's colour mod
// set from the glow's value for the frame.
class RawGradient {
public:
    // The tree is walked once and the draws are kept, so the board must already be dealt and laid
    // out; later changes to its nodes do not reach draws_.
    explicit RawGradient(GradientScreen& screen)
        : r_(screen.renderer->sdl()), textures_(r_), fonts_(std::string(TS_DATA_DIR) + "/Fonts") {
        TextLayout layout(fonts_);
        const CanvasFit box = CanvasFit::Fit(1080, 1920);
        Walk(*screen.loop->world().root(), box.CanvasToPixelMatrix(), layout);
        DropHidden(draws_, box);
    }
    void Frame() {
        const int f = static_cast<int>(++frame_ % kGlowFrames);
        const float half = kGlowFrames / 2.f;
        // A triangle wave, 0 at frame 0, 1 at frame 45 and back towards 0 at frame 89, which the
        // next line eases out quadratically. At frame 15, t is 1/3 and eased is 1 - 4/9 = 0.556,
        // so green is 1 - 0.216 * 0.556 = 0.88.
        const float t = f < half ? f / half : 2 - f / half;
        const float eased = 1 - (1 - t) * (1 - t);
        const SDL_Color glow = Bytes({1 + (kHighlight.r - 1) * eased, 1 + (kHighlight.g - 1) * eased,
                                      1 + (kHighlight.b - 1) * eased, 1});
        SDL_SetRenderDrawColor(r_, 0xFF, 0xF6, 0xE5, 255);
        SDL_RenderClear(r_);
        for (const Draw& d : draws_) {
            // The glow replaces a tile's recorded colour, so it does not matter which shade the
            // tile had when the tree was walked.
            const SDL_Color c = d.tile ? glow : d.color;
            // SDL keeps blend mode, colour mod and alpha mod on the texture, and draws of the same
            // picture may share one, so all three are set again for each draw.
            SDL_SetTextureBlendMode(d.texture, d.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(d.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(d.texture, c.a);
            SDL_RenderCopyF(r_, d.texture, nullptr, &d.rect);
        }
        SDL_RenderPresent(r_);
    }
    size_t draws() const { return draws_.size(); }
    size_t tiles() const {
        return static_cast<size_t>(
            std::count_if(draws_.begin(), draws_.end(), [](const Draw& d) { return d.tile; }));
    }

private:
    static constexpr Color kHighlight{1.f, 0.784f, 0.239f, 1.f};
    struct Draw {
        SDL_Texture* texture = nullptr;
        SDL_FRect rect{};
        SDL_Color color{255, 255, 255, 255};
        bool tile = false;
        bool opaque = false;  // copied without blending
    };

    // Depth first, a node's own graphics before its children, so draws_ ends up in painting order.
    // An inactive node drops its whole subtree.
    void Walk(const Node& n, const Affine2& parent, TextLayout& layout) {
        if (!n.activeSelf()) return;
        const Affine2 m = parent * n.LocalMatrix();
        for (const auto& component : n.components()) {
            auto* g = dynamic_cast<const Graphic*>(component.get());
            // A fully transparent graphic is left out, but the node's other components and its
            // children are still visited.
            if (!g || g->drawColor().a <= 0) continue;
            Draw d;
            d.color = Bytes(g->drawColor());
            // Only graphics on the node that holds the tile component take the glow; those on
            // child nodes keep their own colour.
            d.tile = n.GetComponent<MiniGame_GradienItem>() != nullptr;
            if (auto* image = dynamic_cast<const Image*>(g)) {
                if (!image->sprite() || !image->sprite()->Pixels()) continue;
                d.texture = textures_.Of(*image->sprite());
                d.rect = Bounds(n, m);
                // Skipping the blend gives the same pixels only when the alpha is full, the matrix
                // has no turn or skew, and the picture itself is opaque. Tiles can keep the flag
                // because the glow's alpha is 1.
                d.opaque = d.color.a == 255 && m.b == 0 && m.c == 0 && textures_.Opaque(*image->sprite());
            } else if (auto* text = dynamic_cast<const Text*>(g)) {
                // Label also fills in d.rect, which can differ from the node's bounds passed to
                // it.
                d.texture = textures_.Label(*text, Bounds(n, m), layout, d.rect);
                if (!d.texture) continue;
            } else {
                continue;
            }
            draws_.push_back(d);
        }
        for (const auto& child : n.children()) Walk(*child, m, layout);
    }

    SDL_Renderer* r_;
    RawTextures textures_;
    FontLibrary fonts_;
    std::vector<Draw> draws_;
    uint64_t frame_ = 0;
};

void BM_GradientMemory_25Glowing(benchmark::State& state) {
    GradientScreen& screen = Screen();
    screen.TimeFrames(
        state, [&] { screen.Frame(); },
        ", " + std::to_string(screen.game->_goList.size()) + " tiles glowing");
}
TS_MEDIAN_BENCHMARK(BM_GradientMemory_25Glowing);

void BM_RawSdl_SameDraws(benchmark::State& state) {
    RawSdlSameDraws<RawGradient>(state, Screen());
}
TS_MEDIAN_BENCHMARK(BM_RawSdl_SameDraws);

}  // namespace
}  // namespace ts

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Builds the board up front, so that its loading and warm-up steps do not fall inside a
    // measurement.
    ts::Screen();
    ts::RunAgainstRawSdl("BM_GradientMemory_25Glowing", "BM_RawSdl_SameDraws",
                         "gradient memory, 25 tiles glowing", 1.25);
    ts::RawGradient raw(ts::Screen());
    // Printed so that a reader can check that 25 tiles were found.
    std::printf("%zu tiles glowing in %zu raw draws\n", raw.tiles(), raw.draws());
    // A block of kGlowFrames covers one whole glow, so both sides go through the same range of
    // shades wherever in the glow each of them starts.
    const ts::FrameTimes t = ts::InterleavedTimes(
        20, ts::kGlowFrames, [] { ts::Screen().Frame(); }, [&raw] { raw.Frame(); });
    std::printf("ratio (interleaved): %.3f (target at most 1.25)\n", t.ours / t.raw);
    ts::RatioRow("gradient memory board, 25 tiles glowing, vs the same draws through SDL", t.ours, t.raw,
                 "ms", 1.25);
    benchmark::Shutdown();
    // The target is only reported: the exit status is 0 whatever the ratio.
    return 0;
}
