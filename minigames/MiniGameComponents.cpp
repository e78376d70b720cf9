#include "minigames/MiniGameComponents.h"

#include "minigames/MiniGameAdTip.h"
#include "minigames/MiniGamePanel.h"
#include "minigames/MiniGame_ResultPanel.h"
#include "minigames/UnlockMiniGamePanel.h"
#include "minigames/attention/MiniGame_AttentionGame.h"
#include "minigames/logic/MiniGame_LogicGame.h"
#include "minigames/memory/MiniGame_MemoryGame.h"
#include "minigames/memory/MiniGame_MemoryItem.h"
#include "minigames/gradientmemory/MiniGame_GradientMemoryGame.h"
#include "minigames/imageattention/MiniGame_ImageAttentionGame.h"
#include "minigames/imageattention/MiniGame_ImageAttentionItem.h"
#include "minigames/number/MiniGame_NumberGame.h"
#include "minigames/rhythm/MiniGame_RhythmGame.h"
#include "platform/assets/ComponentRegistry.h"

namespace ts {

void RegisterMiniGameComponents(ComponentRegistry& registry) {
    using namespace MiniGame;
    registry.Register<MiniGamePanel>("MiniGamePanel");
    registry.Register<UnlockMiniGamePanel>("UnlockMiniGamePanel");
    registry.Register<MiniGameAdTip>("MiniGameAdTip");
    registry.Register<MiniGame_ResultPanel>("MiniGame_ResultPanel");
    // One line per game screen (and its own pieces).
    registry.Register<MiniGame_AttentionGame>("MiniGame_AttentionGame");
    registry.Register<MiniGame_LogicGame>("MiniGame_LogicGame");
    registry.Register<MiniGame_MemoryGame>("MiniGame_MemoryGame");
    registry.Register<MiniGame_MemoryItem>("MiniGame_MemoryItem");
    registry.Register<MiniGame_ImageAttentionGame>("MiniGame_ImageAttentionGame");
    registry.Register<MiniGame_ImageAttentionItem>("MiniGame_ImageAttentionItem");
    registry.Register<MiniGame_NumberGame>("MiniGame_NumberGame");
    registry.Register<MiniGame_GradientMemoryGame>("MiniGame_GradientMemoryGame");
    registry.Register<MiniGame_GradienItem>("MiniGame_GradienItem");
    registry.Register<MiniGame_RhythmGame>("MiniGame_RhythmGame");
    registry.Register<MiniGame_RhythmGameItem>("MiniGame_RhythmGameItem");
}

}  // namespace ts
