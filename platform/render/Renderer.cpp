/*
 * Holds the one current-renderer pointer, which WindowPacing reads, and saves screenshots through
 * whichever backend implements Capture.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/log/Log.h"

namespace ts {
namespace {
// Not owned: whoever sets it must replace or clear it before that renderer is destroyed.
Renderer* g_current = nullptr;
}

void SurfaceDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

Renderer* Renderer::Current() {
    return g_current;
}

// Hands back the renderer it replaces, so a caller can restore it later.
Renderer* Renderer::SetCurrent(Renderer* renderer) {
    Renderer* previous = g_current;
    g_current = renderer;
    return previous;
}

bool Renderer::SaveScreenshot(const Node& root, const std::string& path) {
    SurfacePtr shot = Capture(root);
    if (!shot) {
        LogError("screenshot: could not read the canvas for " + ForLog(path));
        return false;
    }
    // SurfacePtr frees the pixels on both the failure and success returns.
    if (IMG_SavePNG(shot.get(), path.c_str()) != 0) {
        LogError("screenshot: cannot write " + ForLog(path) + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace ts
