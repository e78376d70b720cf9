/*
 * Binds the rhythm game's two component classes, the game and its button, to the name strings
 * under which the registry knows them.
 */
#include "minigames/rhythm/RhythmGameComponents.h"

#include "minigames/rhythm/MiniGame_RhythmGame.h"
#include "minigames/rhythm/MiniGame_RhythmGameItem.h"
#include "platform/assets/ComponentRegistry.h"

namespace ts {

void RegisterRhythmGameComponents(ComponentRegistry& registry) {
    registry.Register<MiniGame::MiniGame_RhythmGame>("MiniGame_RhythmGame");
    registry.Register<MiniGame::MiniGame_RhythmGameItem>("MiniGame_RhythmGameItem");
}

}  // namespace ts
