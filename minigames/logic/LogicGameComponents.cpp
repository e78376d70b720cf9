/*
 * Binds the logic game's class to the string name by which the registry knows it.
 */
#include "minigames/logic/LogicGameComponents.h"

#include "minigames/logic/MiniGame_LogicGame.h"
#include "platform/assets/ComponentRegistry.h"

namespace ts {

void RegisterLogicGameComponents(ComponentRegistry& registry) {
    registry.Register<MiniGame::MiniGame_LogicGame>("MiniGame_LogicGame");
}

}  // namespace ts
