#pragma once
// The game's world as the screen benchmarks build it: the shipped data and every registered
// component, the preferences in memory, English, a game loop, and (unless asked for none) a software
// renderer that draws the world at every step. A benchmark's screen derives from it and opens what
// it measures in its own constructor.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "core/base/UIFactory.h"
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

struct BenchGameOptions {
    bool render = true;         // a renderer that draws every step
    bool window = false;        // in a 540 x 960 window rather than headless
    bool prepareAhead = false;  // textures made behind the fade, as in a window
    bool vsync = true;          // in a window: presents wait for the display's refresh
};

class BenchGame {
public:
    explicit BenchGame(const char* bench, BenchGameOptions options = {}) {
        SetLogToStderr(false);
        SetDataFolder(TS_DATA_DIR);
        RegisterGameComponents(registry);
        InstallComponentLookup(registry);
        assets = std::make_unique<AssetBundles>(registry);
        if (options.render) {
            RendererOptions o;
            o.headless = !options.window;
            o.windowWidth = 540;
            o.windowHeight = 960;
            o.fontFolder = std::string(TS_DATA_DIR) + "/Fonts";
            o.prepareAhead = options.prepareAhead;
            o.vsync = options.vsync;
            renderer = SdlRenderer::Create(o);
            if (!renderer) {
                std::fprintf(stderr, "%s: no renderer (a window needs a display)\n", bench);
                std::exit(1);
            }
            Renderer::SetCurrent(renderer.get());
        }
        loop = std::make_unique<GameLoop>();
        InstallShellHooks(loop->world());
        if (renderer) loop->render = [this] { renderer->Render(*loop->world().root()); };
    }
    // A screen that installs a random source of its own calls this from its destructor, while that
    // source still lives.
    ~BenchGame() { Shutdown(); }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    void Shutdown() {
        loop.reset();
        if (renderer) Renderer::SetCurrent(nullptr);
        Random::SetCurrent(nullptr);
    }

    // The root canvas at 1080 x 1920 with the panel factory, as the start scene has it.
    Node* AddCanvas() {
        Node* canvas = loop->world().root()->CreateChild("Canvas");
        canvas->SetSize({1080, 1920});
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<UIFactory>();
        return canvas;
    }

    // Runs `frame` for the benchmark's iterations and labels the run with the SDL draw calls per
    // frame (and `more`).
    template <class Frame>
    void TimeFrames(benchmark::State& state, Frame&& frame, const std::string& more = "") {
        const uint64_t calls = renderer->stats().drawCalls, frames = renderer->stats().frames;
        for (auto _ : state) frame();
        const uint64_t n = std::max<uint64_t>(1, renderer->stats().frames - frames);
        state.SetLabel(std::to_string((renderer->stats().drawCalls - calls) / n) +
                       " SDL draw calls per frame" + more);
    }

    ComponentRegistry registry;
    std::unique_ptr<AssetBundles> assets;
    MemoryPrefsStore prefs;
    ScopedCurrent<PrefsStore> usePrefs{prefs};
    FakeLocale locale{DeviceLanguage::English};
    ScopedCurrent<Locale> useLocale{locale};
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<GameLoop> loop;
};

}  // namespace ts
