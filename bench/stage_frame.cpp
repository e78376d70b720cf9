// A steady frame of the main-mode stage screen while the hint hole closes (update and render, into the
// headless 1080 x 1920 canvas), against the same draws issued straight to SDL: the screen's pictures
// and labels as texture copies with their clips, and the hole overlay as one geometry draw rebuilt each
// frame for the shrinking radius. Target: ratio at most 1.25.
//
// The hole is opened again every 48 frames, so the measured frames are all frames of a closing hole;
// the countdown keeps running (its label changes once a second) and is wound back before it ends.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "bench/MedianReporter.h"
#include "bench/RawSdl.h"
#include "core/UIPanelName.h"
#include "core/base/UIFactory.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/host/FakeLocale.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/log/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Geometry.h"
#include "platform/render/HoleOverlay.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/World.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/time/GameLoop.h"
#include "platform/time/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "play/GuideManager.h"
#include "play/LevelItem.h"
#include "play/ZelGamePanel.h"

namespace ts {
namespace {

constexpr int kReopenEvery = 48;
constexpr float kFrame = 1.f / 60;

// Always the same stage: house 17.
class FixedStage : public Random {
public:
    int Range(int min, int max) override {
        if (min == 0 && max == 5) return 3;
        if (min == 1 && max == 51) return 17;
        return Random::Range(min, max);
    }
};

class StageScreen {
public:
    StageScreen() {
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
        prefs.SetInt("CurrentStage", 12);
        Node* node = UIFactory::instance->CreateUI(UIPanelName::Game, canvas);
        loop->Step(kFrame);
        panel = node->GetComponent<ZelGamePanel>();
        guide = FindObjectOfType<GuideManager>();
        // A found difference and a hint on the next one, as the player sees them.
        panel->item1->ClickBtn(panel->item1->buttons[0].get(), true);
        panel->item2->ClickBtn(panel->item2->buttons[0].get(), false);
        for (int i = 0; i < 30; ++i) loop->Step(kFrame);
        panel->item1->Tip();
        panel->item2->Tip();
        guide->SetHole();
        for (int i = 0; i < 60; ++i) loop->Step(kFrame);  // textures and labels made
    }
    ~StageScreen() {
        loop.reset();
        Renderer::SetCurrent(nullptr);
        Random::SetCurrent(nullptr);
    }

    void Frame() {
        if (++frame % kReopenEvery == 0) {
            guide->SetHole();
            if (panel->RemainingTime() < 40) panel->_currentTime = 0;
        }
        loop->Step(kFrame);
    }

    ComponentRegistry registry;
    std::unique_ptr<AssetBundles> assets;
    MemoryPrefsStore prefs;
    ScopedCurrent<PrefsStore> usePrefs{prefs};
    FakeLocale locale{DeviceLanguage::English};
    ScopedCurrent<Locale> useLocale{locale};
    FixedStage random;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<GameLoop> loop;
    ZelGamePanel* panel = nullptr;
    GuideManager* guide = nullptr;
    uint64_t frame = 0;
};

StageScreen& Screen() {
    static StageScreen screen;
    return screen;
}

// The draws of the screen in drawing order, for the raw path.
struct RawDraw {
    SDL_Texture* texture = nullptr;  // null: the hole overlay
    SDL_FRect rect{};
    SDL_Color color{255, 255, 255, 255};
    int clip = -1;
    Rect bounds;  // the hole overlay's, in canvas units
    Color holeColor;
    float softness = 0;
};

class RawScreen {
public:
    explicit RawScreen(StageScreen& screen)
        : r_(screen.renderer->sdl()), fonts_(std::string(TS_DATA_DIR) + "/Fonts"), textures_(r_) {
        TextLayout layout(fonts_);
        const Letterbox box = Letterbox::Fit(1080, 1920);
        Walk(*screen.loop->world().root(), box.CanvasToPixelMatrix(), -1, layout);
        const Vec2 c = screen.guide->mask->center();
        centre_ = c;
        target_ = screen.guide->diameter;
        for (Vec2 corner : {Vec2{-540, -960}, Vec2{-540, 960}, Vec2{540, 960}, Vec2{540, -960}})
            full_ = std::max(full_, (corner - c).Length());
        radius_ = full_;
    }

    void Frame() {
        if (++frame_ % kReopenEvery == 0) radius_ = full_;
        Smooth();
        SDL_SetRenderDrawColor(r_, 0xFF, 0xF6, 0xE5, 255);
        SDL_RenderClear(r_);
        int clip = -2;
        for (const RawDraw& d : draws_) {
            if (d.clip != clip) {
                clip = d.clip;
                SDL_RenderSetClipRect(r_, clip < 0 ? nullptr : &clips_[static_cast<size_t>(clip)]);
            }
            if (d.texture) {
                SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
                SDL_SetTextureAlphaMod(d.texture, d.color.a);
                SDL_RenderCopyF(r_, d.texture, nullptr, &d.rect);
                continue;
            }
            BuildHoleMesh(d.bounds, centre_, radius_, d.softness, mesh_);
            vertices_.clear();
            for (size_t i = 0; i < mesh_.position.size(); ++i) {
                SDL_Color col = Bytes(d.holeColor);
                col.a = static_cast<Uint8>(std::lround(col.a * mesh_.alpha[i]));
                const Vec2 p = mesh_.position[i];
                vertices_.push_back({{p.x + 540, 960 - p.y}, col, {0, 0}});
            }
            SDL_RenderGeometry(r_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                               mesh_.indices.data(), static_cast<int>(mesh_.indices.size()));
        }
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_RenderPresent(r_);
    }
    size_t draws() const { return draws_.size(); }

private:
    void Smooth() {
        const float omega = 2.f / GuideManager::kSmoothTime, x = omega * kFrame;
        const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float c = radius_ - target_, t = (velocity_ + omega * c) * kFrame;
        velocity_ = (velocity_ - omega * t) * e;
        radius_ = target_ + (c + t) * e;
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
            RawDraw d;
            d.clip = clip;
            d.color = Bytes(g->drawColor());
            if (auto* image = dynamic_cast<const Image*>(g)) {
                if (!image->sprite() || !image->sprite()->surface) continue;
                d.texture = textures_.Of(*image->sprite());
                d.rect = Bounds(n, m);
            } else if (auto* text = dynamic_cast<const Text*>(g)) {
                d.texture = textures_.Label(*text, Bounds(n, m), layout, d.rect);
                if (!d.texture) continue;
            } else if (auto* hole = dynamic_cast<const HoleOverlay*>(g)) {
                Vec2 c[4];
                n.WorldCorners(c);
                d.bounds = {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
                d.holeColor = hole->drawColor();
                d.softness = hole->softness();
            } else {
                continue;
            }
            draws_.push_back(d);
        }
        for (const auto& child : n.children()) Walk(*child, m, clip, layout);
    }

    SDL_Renderer* r_;
    FontLibrary fonts_;
    RawTextures textures_;
    std::vector<RawDraw> draws_;
    std::vector<SDL_Rect> clips_;
    HoleMesh mesh_;
    std::vector<SDL_Vertex> vertices_;
    Vec2 centre_;
    float target_ = 0, full_ = 0, radius_ = 0, velocity_ = 0;
    uint64_t frame_ = 0;
};

void BM_StageScreen_HintClosing(benchmark::State& state) {
    StageScreen& screen = Screen();
    const uint64_t calls = screen.renderer->stats().drawCalls, frames = screen.renderer->stats().frames;
    for (auto _ : state) screen.Frame();
    const uint64_t n = std::max<uint64_t>(1, screen.renderer->stats().frames - frames);
    state.SetLabel(std::to_string((screen.renderer->stats().drawCalls - calls) / n) +
                   " SDL draw calls per frame");
}
BENCHMARK(BM_StageScreen_HintClosing)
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
    if (auto ratio = reporter.Ratio("BM_StageScreen_HintClosing", "BM_RawSdl_SameDraws"))
        std::printf("\nstage frame with the hint hole closing: ours / raw SDL %.3f (target at most 1.25)\n",
                    *ratio);
    ts::RawScreen raw(ts::Screen());
    const double interleaved = ts::InterleavedRatio(
        20, ts::kReopenEvery, [] { ts::Screen().Frame(); }, [&] { raw.Frame(); });
    std::printf("ratio (interleaved): %.3f (target at most 1.25)\n", interleaved);
    benchmark::Shutdown();
    return 0;
}
