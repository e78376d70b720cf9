#include "platform/render/BrowserPacing.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <memory>

namespace ts {
namespace {

struct BrowserRun {
    explicit BrowserRun(GameLoop& loop, GameLoop::Pacing pacing) : frames(loop, std::move(pacing)) {}
    PacedFrames frames;
    bool resting = false;
    long restTimer = 0;
};

BrowserRun* gRun = nullptr;

void Wake() {
    if (!gRun || !gRun->resting) return;
    gRun->resting = false;
    if (gRun->restTimer) emscripten_clear_timeout(gRun->restTimer);
    gRun->restTimer = 0;
    emscripten_resume_main_loop();
}

void OnRestOver(void*) {
    if (gRun) gRun->restTimer = 0;
    Wake();
}

// Every event SDL queues (touch, key, resize, visibility) ends a rest.
int OnEvent(void*, SDL_Event*) {
    Wake();
    return 0;
}

void OnFrame() {
    if (!gRun || gRun->resting) return;
    const PacedFrames::After after = gRun->frames.Frame();
    // A frame that presented is followed by the next animation frame: the browser's refresh paces it.
    if (!after.resting) return;
    gRun->resting = true;
    emscripten_pause_main_loop();
    gRun->restTimer = emscripten_set_timeout(OnRestOver, after.wait * 1000.0, nullptr);
}

}  // namespace

// The page was hidden (another tab, the home screen, the tab closing) or shown again: the game's
// background and foreground, as a phone's OS would send them. Handled in a frame run at once,
// because a hidden page gets no animation frames.
extern "C" EMSCRIPTEN_KEEPALIVE void ts_page_visibility(int hidden) {
    static bool inBackground = false;
    if (!gRun || (hidden != 0) == inBackground) return;
    inBackground = hidden != 0;
    const SDL_EventType events[2][2] = {{SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND},
                                        {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}};
    for (SDL_EventType type : events[inBackground]) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    Wake();
    gRun->frames.Frame();
}

void RunInBrowser(GameLoop& loop, GameLoop::Pacing pacing) {
    // Lives as long as the page: the run never returns to free it.
    gRun = new BrowserRun(loop, std::move(pacing));
    SDL_AddEventWatch(OnEvent, nullptr);
    emscripten_set_main_loop(OnFrame, 0, 1);
    __builtin_unreachable();
}

bool BrowserLoopResting() {
    return gRun && gRun->resting;
}

}  // namespace ts
#endif
