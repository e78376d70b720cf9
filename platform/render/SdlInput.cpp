/*
 * Translates each SDL event into a call on Input, with positions taken from window points to
 * canvas units by the renderer. Handle is the single entry: PumpAll drains the queue through it,
 * and it first notes whether the event calls for a redraw, then dispatches by type. Finger ids
 * from SDL are mapped to small slots that live from finger down to finger up. Quit and redraw are
 * only recorded as flags, which the owner of the loop reads after pumping.
 */
#include "platform/render/SdlInput.h"

#include "platform/host/AppLifecycle.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Key.h"

namespace ts {

SdlInput::SdlInput(Input& input, const Renderer& renderer) : input_(input), renderer_(renderer) {
    // Fingers arrive as finger events and the mouse as mouse events, never one dressed as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // With both hints off each device reports once; Handle still checks for SDL_TOUCH_MOUSEID as a
    // second guard.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

Vec2 SdlInput::ToCanvas(float windowX, float windowY) const {
    return renderer_.WindowToCanvas({windowX, windowY});
}

// Looks for the id among slots in use first, so a repeated down for the same finger keeps its
// slot. With `create` it then takes the lowest free slot: if fingers A and B hold 0 and 1 and A
// lifts, the next finger becomes 0 while B stays 1. Without `create` an unknown id gives -1.
int SdlInput::FingerSlot(SDL_FingerID id, bool create) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (used_[i] && fingers_[i] == id) return static_cast<int>(i);
    if (!create) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (!used_[i]) {
            used_[i] = true;
            fingers_[i] = id;
            return static_cast<int>(i);
        }
    }
    fingers_.push_back(id);
    used_.push_back(true);
    return static_cast<int>(fingers_.size() - 1);
}

void SdlInput::ReleaseFinger(SDL_FingerID id) {
    int slot = FingerSlot(id, false);
    // The slot is only marked free, never erased, because erasing would renumber the fingers still
    // down.
    if (slot >= 0) used_[static_cast<size_t>(slot)] = false;
}

bool SdlInput::Handle(const SDL_Event& e) {
    // Done before the switch because window events fall to its default and return false, yet still
    // need the redraw flag.
    if (NeedsRedraw(e)) redrawRequested_ = true;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            AppLifecycle::Current().Dispatch(LifecycleEvent::WillEnterBackground);
            return true;
        case SDL_APP_DIDENTERBACKGROUND:
            AppLifecycle::Current().Dispatch(LifecycleEvent::DidEnterBackground);
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
            AppLifecycle::Current().Dispatch(LifecycleEvent::WillEnterForeground);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            AppLifecycle::Current().Dispatch(LifecycleEvent::DidEnterForeground);
            return true;
        case SDL_APP_LOWMEMORY:
            AppLifecycle::Current().Dispatch(LifecycleEvent::LowMemory);
            return true;
        case SDL_RENDER_TARGETS_RESET:
            // The renderer subscribes to this and the next event, and drops its textures when
            // either arrives.
            AppLifecycle::Current().Dispatch(LifecycleEvent::RenderTargetsReset);
            return true;
        case SDL_RENDER_DEVICE_RESET:
            AppLifecycle::Current().Dispatch(LifecycleEvent::RenderDeviceReset);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Other buttons are reported as unused, so only the left one moves the pointer between
            // down and up.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Vec2 p = ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input_.PointerDown(p.x, p.y);
            else
                input_.PointerUp(p.x, p.y);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            Vec2 p = ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // Moves are passed on whether or not the button is held.
            input_.PointerMove(p.x, p.y);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            float delta = e.wheel.preciseY;
            // A flipped wheel reports the opposite sign; negating it gives one direction for both
            // settings.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            if (delta == 0) return false;
            Vec2 p = ToCanvas(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
            input_.Wheel(p.x, p.y, delta);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 of the window.
            Vec2 size = renderer_.windowSize();
            // In a window 540 points wide, an x of 0.5 becomes point 270, the unit WindowToCanvas
            // expects.
            Vec2 p = ToCanvas(e.tfinger.x * size.x, e.tfinger.y * size.y);
            if (e.type == SDL_FINGERDOWN) {
                input_.TouchDown(FingerSlot(e.tfinger.fingerId, true), p.x, p.y);
            } else {
                int slot = FingerSlot(e.tfinger.fingerId, false);
                // A motion or lift for a finger whose down was not seen here has no slot, so it is
                // ignored.
                if (slot < 0) return false;
                if (e.type == SDL_FINGERMOTION) {
                    input_.TouchMove(slot, p.x, p.y);
                } else {
                    input_.TouchUp(slot, p.x, p.y);
                    // Freed after the lift is delivered, so the game sees the touch end before its
                    // number can be reused.
                    ReleaseFinger(e.tfinger.fingerId);
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key gives one KeyDown; the system's auto-repeats are dropped.
            if (e.key.repeat) return false;
            SDL_Keycode sym = e.key.keysym.sym;
            Key key = sym == SDLK_AC_BACK ? kBackKey : KeyFromSdlKeycode(sym);
            if (key == Key::Unknown) return false;
            if (e.type == SDL_KEYDOWN)
                input_.KeyDown(key);
            else
                input_.KeyUp(key);
            return true;
        }
        default:
            return false;
    }
}

// Static and free of side effects: it only classifies, and Handle keeps the result until
// TakeRedrawRequest clears it.
bool SdlInput::NeedsRedraw(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return true;
        default:
            return false;
    }
}

void SdlInput::PumpAll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

}  // namespace ts
