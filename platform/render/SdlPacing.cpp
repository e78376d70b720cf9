#include "platform/render/SdlPacing.h"

#include <SDL.h>

#include <algorithm>

namespace ts {

GameLoop::Pacing WindowPacing(std::function<bool()> quit) {
    GameLoop::Pacing p;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    p.now = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    p.waitForInput = [](double seconds) {
        SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(seconds * 1000)));
    };
    p.sleep = [](double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000)); };
    p.quit = std::move(quit);
    return p;
}

}  // namespace ts
