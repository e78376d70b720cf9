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

#include "bench/MedianReporter.h"
#include "bench/RawScene.h"
#include "core/GameComponents.h"
#include "core/UIFactory.h"
#include "minigames/MiniGamePanel.h"
#include "minigames/gradientmemory/MiniGame_GradientMemoryGame.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/host/FakeLocale.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/log/Log.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/World.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/time/GameLoop.h"
#include "platform/time/Random.h"
#include "platform/ui/Canvas.h"

namespace ts {
namespace {

using MiniGame::MiniGame_GradienItem;
using MiniGame::MiniGame_GradientMemoryGame;

constexpr float kFrame = 1.f / 60;
constexpr int kGlowFrames = 90;  // 0.75 s to the highlight and 0.75 s back

// Every tile of every deal is a target.
class AllTargets : public Random {
public:
    int Range(int min, int max) override { return min == 0 && max == 2 ? 0 : Random::Range(min, max); }
};

class GradientScreen {
public:
    GradientScreen() {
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
        Random::SetCurrent(&random);
        Node* canvas = loop->world().root()->CreateChild("Canvas");
        canvas->SetSize({1080, 1920});
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<UIFactory>();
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
    ~GradientScreen() {
        loop.reset();
        Renderer::SetCurrent(nullptr);
        Random::SetCurrent(nullptr);
    }

    void Glow() {
        for (const Ref<MiniGame_GradienItem>& tile : game->_goList)
            if (tile) tile->HightLightAnim();
    }
    void Frame() {
        if (++frame % kGlowFrames == 0) {
            Glow();
            if (game->_gameTime - game->_currentTime < 20) game->_currentTime = 0;
        }
        loop->Step(kFrame);
    }

    ComponentRegistry registry;
    std::unique_ptr<AssetBundles> assets;
    MemoryPrefsStore prefs;
    ScopedCurrent<PrefsStore> usePrefs{prefs};
    FakeLocale locale{DeviceLanguage::English};
    ScopedCurrent<Locale> useLocale{locale};
    AllTargets random;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<GameLoop> loop;
    MiniGame_GradientMemoryGame* game = nullptr;
    uint64_t frame = 0;
};

GradientScreen& Screen() {
    static GradientScreen screen;
    return screen;
}

// The same draws, each tile's colour mod set from the glow's value for the frame.
class RawGradient {
public:
    explicit RawGradient(GradientScreen& screen)
        : scene_(screen.renderer->sdl(), *screen.loop->world().root()) {
        for (RawScene::Draw& d : scene_.draws())
            if (d.node && d.node->GetComponent<MiniGame_GradienItem>()) tiles_.push_back(&d);
        highlight_ = Color{1.f, 0.784f, 0.239f, 1.f};
    }
    void Frame() {
        const int f = static_cast<int>(++frame_ % kGlowFrames);
        const float half = kGlowFrames / 2.f;
        const float t = f < half ? f / half : 2 - f / half;
        const float eased = 1 - (1 - t) * (1 - t);
        const Color c{1 + (highlight_.r - 1) * eased, 1 + (highlight_.g - 1) * eased,
                      1 + (highlight_.b - 1) * eased, 1};
        for (RawScene::Draw* d : tiles_) d->color = Bytes(c);
        scene_.Frame();
    }
    size_t draws() { return scene_.draws().size(); }
    size_t tiles() const { return tiles_.size(); }

private:
    RawScene scene_;
    std::vector<RawScene::Draw*> tiles_;
    Color highlight_;
    uint64_t frame_ = 0;
};

double InterleavedRatio(int blocks) {
    GradientScreen& screen = Screen();
    RawGradient raw(screen);
    std::vector<double> ours, base;
    using Clock = std::chrono::steady_clock;
    for (int b = 0; b < blocks; ++b) {
        auto t0 = Clock::now();
        for (int i = 0; i < kGlowFrames; ++i) screen.Frame();
        auto t1 = Clock::now();
        for (int i = 0; i < kGlowFrames; ++i) raw.Frame();
        auto t2 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count() / kGlowFrames);
        base.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count() / kGlowFrames);
    }
    std::sort(ours.begin(), ours.end());
    std::sort(base.begin(), base.end());
    const double a = ours[ours.size() / 2], b = base[base.size() / 2];
    std::printf("interleaved, %d blocks of %d frames: ours %.2f ms, raw SDL %.2f ms per frame (%zu tiles)\n",
                blocks, kGlowFrames, a, b, raw.tiles());
    return a / b;
}

void BM_GradientMemory_25Glowing(benchmark::State& state) {
    GradientScreen& screen = Screen();
    const uint64_t calls = screen.renderer->stats().drawCalls, frames = screen.renderer->stats().frames;
    for (auto _ : state) screen.Frame();
    const uint64_t n = std::max<uint64_t>(1, screen.renderer->stats().frames - frames);
    state.SetLabel(std::to_string((screen.renderer->stats().drawCalls - calls) / n) +
                   " SDL draw calls per frame, " + std::to_string(screen.game->_goList.size()) +
                   " tiles glowing");
}
BENCHMARK(BM_GradientMemory_25Glowing)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RawSdl_SameDraws(benchmark::State& state) {
    RawGradient raw(Screen());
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
    if (auto ratio = reporter.Ratio("BM_GradientMemory_25Glowing", "BM_RawSdl_SameDraws"))
        std::printf("\ngradient memory, 25 tiles glowing: ours / raw SDL %.3f (target at most 1.25)\n",
                    *ratio);
    std::printf("ratio (interleaved): %.3f (target at most 1.25)\n", ts::InterleavedRatio(20));
    benchmark::Shutdown();
    return 0;
}
