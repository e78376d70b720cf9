/*
 * Enters the attention game's screen in the given registry; its tiles need no component class of
 * their own.
 */
#include "minigames/attention/AttentionGameComponents.h"

#include "minigames/attention/MiniGame_AttentionGame.h"
#include "platform/assets/ComponentRegistry.h"

namespace ts {

void RegisterAttentionGameComponents(ComponentRegistry& registry) {
    registry.Register<MiniGame::MiniGame_AttentionGame>("MiniGame_AttentionGame");
}

}  // namespace ts
