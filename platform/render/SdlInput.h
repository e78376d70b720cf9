#pragma once
// Turns SDL's events into the toolkit's input, in canvas units: the left mouse button drives the
// mouse pointer, fingers become touches (with small ids, as the game expects), the wheel over the
// canvas becomes a two-finger pinch around the pointer, keys become keys (Escape and the Android
// back key both read as the back key). Mouse events that SDL makes up from touches are dropped,
// so a finger is never counted twice. The host's lifecycle events (background, foreground, low
// memory, lost render targets or device) go to AppLifecycle.
#include <SDL.h>

#include <utility>
#include <vector>

#include "platform/ui/Input.h"

namespace ts {

class Renderer;

class SdlInput {
public:
    SdlInput(Input& input, const Renderer& renderer);

    // Feeds one event; true when it was used.
    bool Handle(const SDL_Event& event);
    // Drains SDL's queue into the input.
    void PumpAll();
    bool quitRequested() const { return quit_; }
    // True once after an event that leaves the window's contents undefined (uncovered, resized,
    // render targets lost): the next frame must be drawn even when nothing in the game changed.
    bool TakeRedrawRequest() { return std::exchange(redrawRequested_, false); }
    static bool NeedsRedraw(const SDL_Event& event);

private:
    Vec2 ToCanvas(float windowX, float windowY) const;
    int FingerSlot(SDL_FingerID id, bool create);
    void ReleaseFinger(SDL_FingerID id);

    Input& input_;
    const Renderer& renderer_;
    bool quit_ = false;
    bool redrawRequested_ = false;
    // Slot i holds the SDL finger the game sees as finger i; freed slots are reused.
    std::vector<SDL_FingerID> fingers_;
    std::vector<bool> used_;
};

}  // namespace ts
