/*
 * Holds one process-wide pointer to the installed clipboard and falls back to an SDL one, built on
 * first need.
 */
#include "platform/host/Clipboard.h"

#include "platform/host/SdlClipboard.h"

namespace ts {
namespace {
Clipboard*& Installed() {
    static Clipboard* clipboard = nullptr;
    return clipboard;
}
}  // namespace

Clipboard& Clipboard::Current() {
    if (Clipboard* c = Installed()) return *c;
    static SdlClipboard desktop;
    return desktop;
}

// Null brings the fallback back; the caller keeps ownership.
Clipboard* Clipboard::SetCurrent(Clipboard* clipboard) {
    Clipboard* previous = Installed();
    Installed() = clipboard;
    return previous;
}

}  // namespace ts
