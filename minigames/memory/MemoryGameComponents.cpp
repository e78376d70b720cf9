/*
 * Makes the memory board and its card known to the registry under fixed strings, which do not
 * follow a rename of the classes.
 */
#include "minigames/memory/MemoryGameComponents.h"

#include "minigames/memory/MiniGame_MemoryGame.h"
#include "minigames/memory/MiniGame_MemoryItem.h"
#include "platform/assets/ComponentRegistry.h"

namespace ts {

void RegisterMemoryGameComponents(ComponentRegistry& registry) {
    registry.Register<MiniGame::MiniGame_MemoryGame>("MiniGame_MemoryGame");
    registry.Register<MiniGame::MiniGame_MemoryItem>("MiniGame_MemoryItem");
}

}  // namespace ts
