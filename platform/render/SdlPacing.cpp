#include "platform/render/SdlPacing.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/render/SdlRenderer.h"

namespace ts {

GameLoop::Pacing WindowPacing(std::function<bool()> quit) {
    GameLoop::Pacing p;
#ifdef __EMSCRIPTEN__
    // The browser's clock straight: SDL's counter reaches it through a 64-bit call out of the wasm,
    // several times a frame.
    p.now = [] { return emscripten_get_now() / 1000.0; };
#else
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    p.now = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
#endif
    p.waitForInput = [](double seconds) {
        SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(seconds * 1000)));
    };
    // To the microsecond: SDL_Delay counts whole milliseconds, a sixteenth of a frame.
    p.sleep = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
    p.quit = std::move(quit);
    if (auto* renderer = dynamic_cast<SdlRenderer*>(Renderer::Current()); renderer && !renderer->headless()) {
        SDL_RendererInfo info{};
        p.vsync =
            SDL_GetRendererInfo(renderer->sdl(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    }
    return p;
}

}  // namespace ts
