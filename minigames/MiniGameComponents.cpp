/*
 * Ties each component class to a text name in the given registry, so that the type can be found by
 * that name; the names repeat the class names exactly, underscore included.
 */
#include "minigames/MiniGameComponents.h"

#include "minigames/MiniGameAdTip.h"
#include "minigames/MiniGamePanel.h"
#include "minigames/MiniGame_ResultPanel.h"
#include "minigames/UnlockMiniGamePanel.h"
#include "platform/assets/ComponentRegistry.h"

namespace ts {

void RegisterMiniGameComponents(ComponentRegistry& registry) {
    using namespace MiniGame;
    registry.Register<MiniGamePanel>("MiniGamePanel");
    registry.Register<UnlockMiniGamePanel>("UnlockMiniGamePanel");
    registry.Register<MiniGameAdTip>("MiniGameAdTip");
    registry.Register<MiniGame_ResultPanel>("MiniGame_ResultPanel");
}

}  // namespace ts
