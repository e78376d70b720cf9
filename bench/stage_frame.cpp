// A steady frame of the main-mode stage screen while the hint hole closes (update and render, into the
// headless 1080 x 1920 canvas), with the whole tree as the game builds it (start scene, tab bar, menu,
// then the stage opened from the menu through the fade), against the draws of only what is visible
// issued straight to SDL: the pictures and labels in front of the stage's opaque background as
// texture copies with their clips (opaque pictures unblended), and the hole overlay as one geometry
// draw rebuilt each frame for the shrinking radius. Target: ratio at most 1.25.
//
// Also the frames of the fade that reveals the stage, against a steady frame: at most 1.5.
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
#include "bench/BenchGame.h"
#include "bench/BenchTable.h"
#include "bench/MedianReporter.h"
#include "bench/RawSdl.h"
#include "core/UIPanelName.h"
#include "core/base/UIFactory.h"
#include "core/base/UIGradient.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/host/FakeLocale.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/log/Log.h"
#include "platform/render/CanvasFit.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Geometry.h"
#include "platform/render/HoleOverlay.h"
#include "platform/render/SdlPacing.h"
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
// --window: the screen in a real window of the game's default size (540 x 960), paced as the game
// runs, instead of the headless canvas. Its presents do not wait for vsync, so a frame's time is its
// work (update, draw, present) and not the wait for the display's refresh; the 60 Hz schedule paces
// both sides.
bool gWindow = false;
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

class StageScreen : public BenchGame {
public:
    // As in a window, the stage's textures are made behind the fade.
    StageScreen()
        : BenchGame("bench_stage_frame", {.window = gWindow, .prepareAhead = true, .vsync = !gWindow}) {
        Random::SetCurrent(&random);
        prefs.SetInt("CurrentStage", 12);
        // The shipped game as it starts: the start scene, its tab bar and menu; then the stage is
        // opened from the menu's Start button, through the fade, as a player opens it.
        LoadScene("scene.json", loop->world(), *assets);
        for (int i = 0; i < 30; ++i) loop->Step(kFrame);
        Node* start = loop->world().root()->Find("Canvas/MenuPanel(Clone)/Start");
        if (!start) {
            std::fprintf(stderr, "bench_stage_frame: the menu has no Start button\n");
            std::exit(1);
        }
        Vec2 c[4];
        start->WorldCorners(c);
        const Vec2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        loop->input().PointerDown(centre.x, centre.y);
        loop->Step(kFrame);
        loop->input().PointerUp(centre.x, centre.y);
        // Every frame until the fade is gone, timed: the frames that show the new stage are the
        // ones after the mask starts to clear.
        Image* mask = UIGradient::instance ? UIGradient::instance->_mask.get() : nullptr;
        bool covered = false;
        using Clock = std::chrono::steady_clock;
        for (int i = 0; i < 240; ++i) {
            const auto t0 = Clock::now();
            loop->Step(kFrame);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            const float alpha = mask ? mask->color().a : 0;
            if (alpha >= 1) covered = true;
            if (covered && alpha < 1) revealMs = std::max(revealMs, ms);
            if (covered && alpha <= 0) break;
        }
        {
            const auto t0 = Clock::now();
            loop->Step(kFrame);
            firstAfterFadeMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        }
        panel = FindObjectOfType<ZelGamePanel>();
        guide = FindObjectOfType<GuideManager>();
        if (!panel || !guide) {
            std::fprintf(stderr, "bench_stage_frame: the stage screen did not open\n");
            std::exit(1);
        }
        for (int i = 0; i < 30; ++i) loop->Step(kFrame);
        for (int i = 0; i < 60; ++i) {
            const auto t0 = Clock::now();
            loop->Step(kFrame);
            steadyMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        // A found difference and a hint on the next one, as the player sees them.
        panel->item1->ClickBtn(panel->item1->buttons[0].get(), true);
        panel->item2->ClickBtn(panel->item2->buttons[0].get(), false);
        for (int i = 0; i < 30; ++i) loop->Step(kFrame);
        panel->item1->Tip();
        panel->item2->Tip();
        guide->SetHole();
        for (int i = 0; i < 60; ++i) loop->Step(kFrame);  // textures and labels made
    }
    ~StageScreen() { Shutdown(); }

    void Frame() {
        if (++frame % kReopenEvery == 0) {
            guide->SetHole();
            if (panel->RemainingTime() < 40) panel->_currentTime = 0;
        }
        loop->Step(kFrame);
    }

    FixedStage random;
    ZelGamePanel* panel = nullptr;
    GuideManager* guide = nullptr;
    uint64_t frame = 0;
    double revealMs = 0;           // the slowest frame of the fade out that shows the new stage
    double firstAfterFadeMs = 0;   // the first frame once the fade is gone
    std::vector<double> steadyMs;  // frames of the open stage, nothing happening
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
    bool opaque = false;  // an opaque picture at full alpha: copied without blending (or a full fill)
};

class RawScreen {
public:
    explicit RawScreen(StageScreen& screen)
        : r_(screen.renderer->sdl()), fonts_(std::string(TS_DATA_DIR) + "/Fonts") {
        TextLayout layout(fonts_);
        const CanvasFit box = screen.renderer->fit();
        box_ = box;
        Walk(*screen.loop->world().root(), box.CanvasToPixelMatrix(), -1, layout);
        DropHidden(draws_, box);
        const Vec2 c = screen.guide->mask->center();
        centre_ = c;
        target_ = screen.guide->diameter;
        for (Vec2 corner : {Vec2{-540, -960}, Vec2{-540, 960}, Vec2{540, 960}, Vec2{540, -960}})
            full_ = std::max(full_, (corner - c).Length());
        radius_ = full_;
    }
    ~RawScreen() {
        for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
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
                SDL_SetTextureBlendMode(d.texture, d.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
                SDL_SetTextureAlphaMod(d.texture, d.color.a);
                SDL_RenderCopyF(r_, d.texture, nullptr, &d.rect);
                continue;
            }
            if (d.softness < 0) {
                SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r_, d.color.r, d.color.g, d.color.b, 255);
                SDL_RenderFillRectF(r_, &d.rect);
                SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
                continue;
            }
            BuildHoleMesh(d.bounds, centre_, radius_, d.softness, mesh_);
            vertices_.clear();
            for (size_t i = 0; i < mesh_.position.size(); ++i) {
                SDL_Color col = Bytes(d.holeColor);
                col.a = static_cast<Uint8>(std::lround(col.a * mesh_.alpha[i]));
                const Vec2 p = mesh_.position[i];
                const Vec2 px = box_.CanvasToPixel(p);
                vertices_.push_back({{px.x, px.y}, col, {0, 0}});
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
                d.rect = Bounds(n, m);
                const bool solid = d.color.a == 255 && m.b == 0 && m.c == 0;
                if (!image->sprite() || !image->sprite()->Pixels()) {
                    // A plain fill: only one that hides everything under it matters to the raw path.
                    if (solid && CoversCanvas(d.rect, box_)) {
                        d.opaque = true;
                        d.texture = nullptr;
                        d.holeColor = g->drawColor();
                        d.softness = -1;  // marks a fill
                        draws_.push_back(d);
                    }
                    continue;
                }
                d.texture = TextureOf(*image->sprite());
                d.opaque = solid && !image->sprite()->Pixels()->format->Amask;
            } else if (auto* text = dynamic_cast<const Text*>(g)) {
                const SDL_FRect b = Bounds(n, m);
                SDL_Surface* s =
                    layout.Render(text->text(), {static_cast<int>(std::lround(text->fontSize() * box_.scale)),
                                                 static_cast<int>(b.w), HAlign::Center});
                if (!s) continue;
                d.texture = SDL_CreateTextureFromSurface(r_, s);
                SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(d.texture, SDL_ScaleModeLinear);
                owned_.push_back(d.texture);
                d.rect = {std::round(b.x + (b.w - s->w) / 2), std::round(b.y + (b.h - s->h) / 2),
                          static_cast<float>(s->w), static_cast<float>(s->h)};
                SDL_FreeSurface(s);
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

    SDL_Texture* TextureOf(Sprite& sprite) {
        auto it = textures_.find(&sprite);
        if (it != textures_.end()) return it->second;
        SDL_Texture* t = SDL_CreateTextureFromSurface(r_, sprite.Pixels());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // as the game draws pictures
        owned_.push_back(t);
        textures_[&sprite] = t;
        return t;
    }

    SDL_Renderer* r_;
    CanvasFit box_;
    FontLibrary fonts_;
    std::vector<RawDraw> draws_;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Texture*> owned_;
    std::map<const Sprite*, SDL_Texture*> textures_;
    HoleMesh mesh_;
    std::vector<SDL_Vertex> vertices_;
    Vec2 centre_;
    float target_ = 0, full_ = 0, radius_ = 0, velocity_ = 0;
    uint64_t frame_ = 0;
};

double P95(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * 95 / 100)];
}

// Presents per second over blocks of frames: the intervals between a block's first and last
// present over their time, so the block's ends do not count a frame more or less.
class PresentRate {
public:
    void Present(double t) {
        if (first_ < 0) first_ = t;
        last_ = t;
        ++presents_;
    }
    void EndBlock() {
        if (presents_ > 1) {
            intervals_ += presents_ - 1;
            seconds_ += last_ - first_;
        }
        first_ = -1;
        presents_ = 0;
    }
    double perSecond() const { return seconds_ > 0 ? intervals_ / seconds_ : 0; }

private:
    double first_ = -1, last_ = 0, seconds_ = 0;
    int presents_ = 0, intervals_ = 0;
};

// The running stage in the window: the game's paced loop presenting only changed frames (the hole
// keeps closing, so every frame changes), against the raw draws paced by the same 60 Hz schedule, in
// alternating blocks so that both see the same machine. Presents per second of each, and the p95 of
// the frame time (update, draw and present).
void RunInWindow(double seconds) {
    StageScreen& screen = Screen();
    GameLoop& loop = *screen.loop;
    GameLoop::Pacing pacing = WindowPacing({});
    const auto now = pacing.now;
    double end = 0, frameStart = 0;
    std::vector<double> ours, base;
    PresentRate oursRate, rawRate;
    pacing.quit = [&] {
        frameStart = now();
        if (++screen.frame % kReopenEvery == 0) {
            screen.guide->SetHole();
            if (screen.panel->RemainingTime() < 40) screen.panel->_currentTime = 0;
        }
        return frameStart >= end;
    };
    loop.render = [&] {
        loop.presented = screen.renderer->RenderIfChanged(*loop.world().root());
        if (!loop.presented) return;
        const double t = now();
        oursRate.Present(t);
        ours.push_back((t - frameStart) * 1000);
    };
    RawScreen raw(screen);
    constexpr int kBlocks = 10;
    for (int b = 0; b < kBlocks; ++b) {
        end = now() + seconds / kBlocks;
        loop.RunPaced(pacing);
        oursRate.EndBlock();

        FrameSchedule schedule(pacing.framePeriod, pacing.vsync);
        const double t0 = now();
        for (double start = t0; start < t0 + seconds / kBlocks; start = now()) {
            raw.Frame();
            const double t = now();
            rawRate.Present(t);
            base.push_back((t - start) * 1000);
            if (const double wait = schedule.AfterPresent(start, t); wait > 0) pacing.sleep(wait);
        }
        rawRate.EndBlock();
        screen.renderer->Invalidate();  // the raw frames covered what the game showed
    }
    const double rate = oursRate.perSecond(), rawPerSecond = rawRate.perSecond();
    std::printf(
        "window 540x960, %.0f s in %d alternating blocks (vsync %s): ours %.1f presents per second, frame "
        "p95 "
        "%.2f ms; raw SDL %.1f presents per second, p95 %.2f ms\n",
        seconds, kBlocks, pacing.vsync ? "reported" : "not reported", rate, P95(ours), rawPerSecond,
        P95(base));
    TableRow("running stage in a window, vsync off: presents per second", Figure(rate, "/s", 1),
             Figure(rawPerSecond, "/s", 1), rawPerSecond > 0 ? rate / rawPerSecond : 0, ">= 58 /s",
             rate >= 58);
    RatioRow(
        "running stage in a window, vsync off: frame time p95 (work, not waiting) vs the same draws "
        "through SDL",
        P95(ours), P95(base), "ms", 1.25);
}

void BM_StageScreen_HintClosing(benchmark::State& state) {
    StageScreen& screen = Screen();
    screen.TimeFrames(state, [&] { screen.Frame(); });
}
TS_MEDIAN_BENCHMARK(BM_StageScreen_HintClosing);

void BM_RawSdl_SameDraws(benchmark::State& state) {
    RawSdlSameDraws<RawScreen>(state, Screen());
}
TS_MEDIAN_BENCHMARK(BM_RawSdl_SameDraws);

}  // namespace
}  // namespace ts

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--window") {
        ts::gWindow = true;
        ts::RunInWindow(20);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    ts::Screen();
    ts::RunAgainstRawSdl("BM_StageScreen_HintClosing", "BM_RawSdl_SameDraws",
                         "stage frame with the hint hole closing", 1.25);
    {
        ts::RawScreen raw(ts::Screen());
        const ts::FrameTimes t = ts::InterleavedTimes(
            20, ts::kReopenEvery, [] { ts::Screen().Frame(); }, [&raw] { raw.Frame(); });
        std::printf("ratio (interleaved): %.3f (target at most 1.25)\n", t.ours / t.raw);
        ts::RatioRow("shipped stage frame (whole tree, hint closing) vs raw draws of what is visible", t.ours,
                     t.raw, "ms", 1.25);
    }
    auto& screen = ts::Screen();
    std::vector<double> steady = screen.steadyMs;
    std::sort(steady.begin(), steady.end());
    const double steadyMs = steady.empty() ? 0 : steady[steady.size() / 2];
    std::printf(
        "first frames of a stage: slowest frame of the fade out (the mask blended over the whole "
        "canvas) %.2f ms, first frame after the fade %.2f ms, steady frame %.2f ms\n",
        screen.revealMs, screen.firstAfterFadeMs, steadyMs);
    ts::RatioRow("first stage frame after the fade vs a steady frame", screen.firstAfterFadeMs, steadyMs,
                 "ms", 1.5);
    // The fade out already shows the stage under the clearing mask: each of its frames is one the
    // player sees.
    ts::RatioRow("slowest frame of the fade that reveals the stage vs a steady frame", screen.revealMs,
                 steadyMs, "ms", 1.5);
    benchmark::Shutdown();
    return 0;
}
