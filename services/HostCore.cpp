/*
 * Holds a pointer to the installed core, without owning it, and builds the desktop fallback on
 * first use.
 */
#include "services/HostCore.h"

#include "services/DesktopHostCore.h"

namespace ts {
namespace {
HostCore*& Installed() {
    static HostCore* core = nullptr;
    return core;
}
}  // namespace

HostCore& HostCore::Current() {
    if (HostCore* c = Installed()) return *c;
    static DesktopHostCore desktop;
    return desktop;
}

// Passing null brings the desktop core back.
HostCore* HostCore::SetCurrent(HostCore* core) {
    HostCore* previous = Installed();
    Installed() = core;
    return previous;
}

}  // namespace ts
