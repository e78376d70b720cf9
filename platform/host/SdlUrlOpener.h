#pragma once
// Opens addresses with SDL_OpenURL, which hands them to the system's opener as one argument, never
// through a shell.
#include "platform/host/UrlOpener.h"

namespace ts {

class SdlUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& address) override;
};

}  // namespace ts
