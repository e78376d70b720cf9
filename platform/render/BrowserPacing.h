#pragma once
// The interactive loop in a browser, which owns the main loop: the game's frames run from its
// animation-frame callback, paced as in a window (platform/render/SdlPacing.h). A frame that changed
// nothing pauses the browser's loop until the next input event or the end of the rest the loop
// allows, so a page at rest asks the browser for no frames at all.
#include "platform/time/GameLoop.h"

namespace ts {

// Hands `loop` to the browser and returns to it at once (the caller's stack is kept: the run goes
// on from the browser's callbacks until the page closes).
[[noreturn]] void RunInBrowser(GameLoop& loop, GameLoop::Pacing pacing);

// Whether the browser's loop is paused for a rest (for the page's own checks).
bool BrowserLoopResting();

}  // namespace ts
