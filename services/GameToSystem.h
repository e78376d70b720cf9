#pragma once
// The game's way to the host operating system: share, vibrate, toast, e-mail. Every operation
// forwards to the current HostCore and reports nothing; a host that cannot do it simply does not.
#include <string_view>

namespace ts {

class GameToSystem {
public:
    GameToSystem() = delete;

    static void ShareGame();
    // Only while the vibration switch (Common::isVibration) is on.
    static void Vibrator();
    static void ComposeEmail();
    static void ShowMessage(std::string_view message);
};

}  // namespace ts
