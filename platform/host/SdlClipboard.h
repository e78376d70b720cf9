#pragma once
// The clipboard through SDL; needs SDL's video subsystem to be running.
#include "platform/host/Clipboard.h"

namespace ts {

class SdlClipboard : public Clipboard {
public:
    bool SetText(std::string_view text) override;
};

}  // namespace ts
