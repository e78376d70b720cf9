#pragma once
// Receives the host's message about the device kind: "IsPad" with "True" or "False" (letter case
// free, surrounding spaces allowed) sets Common::isPad. Any other text leaves it as it was.
#include <optional>
#include <string_view>

#include "platform/scene/Component.h"

namespace ts {

class SystemCallback : public Cloneable<SystemCallback> {
public:
    void IsPad(std::string_view argument);

    bool Invoke(std::string_view method, const Scalar& arg) override;
};

// "true" or "false" in any letter case, with spaces around; nothing for anything else.
std::optional<bool> ParseHostBool(std::string_view text);

}  // namespace ts
