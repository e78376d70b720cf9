/*
 * Hands text to SDL's clipboard and logs a refusal.
 */
#include "platform/host/SdlClipboard.h"

#include <SDL.h>

#include <string>

#include "platform/log/Log.h"

namespace ts {

bool SdlClipboard::SetText(std::string_view text) {
    // SDL takes a null-terminated string, which a string_view does not promise.
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        LogError(std::string("Clipboard: could not set the text: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace ts
