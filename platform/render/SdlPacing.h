#pragma once
// The interactive loop's clock and waits in a window: SDL's performance counter, a rest that ends
// at the first event (SDL_WaitEventTimeout, which leaves the event for the next frame's pump), a
// plain sleep to a frame deadline, and whether the current renderer's present waits for vsync.
#include <functional>

#include "platform/time/GameLoop.h"

namespace ts {

GameLoop::Pacing WindowPacing(std::function<bool()> quit);

}  // namespace ts
