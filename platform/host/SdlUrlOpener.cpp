/*
 * Hands the address to SDL_OpenURL; a nonzero result is logged with SDL's error text and returned
 * as false.
 */
#include "platform/host/SdlUrlOpener.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace ts {

bool SdlUrlOpener::Open(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        LogError("OpenUrl: could not open '" + ForLog(address, 120) + "': " + SDL_GetError());
        return false;
    }
    LogInfo("OpenUrl: opened '" + ForLog(address, 120) + "'");
    return true;
}

}  // namespace ts
