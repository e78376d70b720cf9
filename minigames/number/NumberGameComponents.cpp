/*
 * Binds the number game's component class to the name string under which the registry knows it.
 */
#include "minigames/number/NumberGameComponents.h"

#include "minigames/number/MiniGame_NumberGame.h"
#include "platform/assets/ComponentRegistry.h"

namespace ts {

void RegisterNumberGameComponents(ComponentRegistry& registry) {
    registry.Register<MiniGame::MiniGame_NumberGame>("MiniGame_NumberGame");
}

}  // namespace ts
