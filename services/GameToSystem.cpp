/*
 * Looks up HostCore::Current() at each request, so a core installed later takes effect at the next
 * call; vibration first checks the player's switch.
 */
#include "services/GameToSystem.h"

#include "core/base/Common.h"
#include "services/HostCore.h"

namespace ts {

void GameToSystem::ShareGame() {
    HostCore::Current().ShareGame();
}

void GameToSystem::Vibrator() {
    if (!Common::isVibration) return;
    HostCore::Current().Vibrator();
}

void GameToSystem::ComposeEmail() {
    HostCore::Current().ComposeEmail();
}

void GameToSystem::ShowMessage(std::string_view message) {
    HostCore::Current().ShowMessage(message);
}

}  // namespace ts
