/*
 * Enters two classes of the image attention game, the game and its item, in the given registry,
 * each under its plain class name without the namespace.
 */
#include "minigames/imageattention/ImageAttentionGameComponents.h"

#include "minigames/imageattention/MiniGame_ImageAttentionGame.h"
#include "minigames/imageattention/MiniGame_ImageAttentionItem.h"
#include "platform/assets/ComponentRegistry.h"

namespace ts {

void RegisterImageAttentionGameComponents(ComponentRegistry& registry) {
    registry.Register<MiniGame::MiniGame_ImageAttentionGame>("MiniGame_ImageAttentionGame");
    registry.Register<MiniGame::MiniGame_ImageAttentionItem>("MiniGame_ImageAttentionItem");
}

}  // namespace ts
