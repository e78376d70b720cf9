/*
 * Enters the gradient memory game's screen and its tile class in the given registry.
 */
#include "minigames/gradientmemory/GradientMemoryGameComponents.h"

#include "minigames/gradientmemory/MiniGame_GradienItem.h"
#include "minigames/gradientmemory/MiniGame_GradientMemoryGame.h"
#include "platform/assets/ComponentRegistry.h"

namespace ts {

void RegisterGradientMemoryGameComponents(ComponentRegistry& registry) {
    registry.Register<MiniGame::MiniGame_GradientMemoryGame>("MiniGame_GradientMemoryGame");
    // Init() looks for this component on each tile it copies from the template.
    registry.Register<MiniGame::MiniGame_GradienItem>("MiniGame_GradienItem");
}

}  // namespace ts
