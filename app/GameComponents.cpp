/*
 * Fills one ComponentRegistry by handing it to each subsystem's own registrar in turn, from the
 * toolkit up to the single mini-games, and then binds the shell's hooks. One call therefore
 * prepares both halves, and it has to come before anything looks up a component type in that
 * registry.
 */
#include "app/GameComponents.h"

#include "achievements/AchievementComponents.h"
#include "core/CoreComponents.h"
#include "daily/DailyComponents.h"
#include "minigames/MiniGameComponents.h"
#include "minigames/attention/AttentionGameComponents.h"
#include "minigames/gradientmemory/GradientMemoryGameComponents.h"
#include "minigames/imageattention/ImageAttentionGameComponents.h"
#include "minigames/logic/LogicGameComponents.h"
#include "minigames/memory/MemoryGameComponents.h"
#include "minigames/number/NumberGameComponents.h"
#include "minigames/rhythm/RhythmGameComponents.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/render/RenderComponents.h"
#include "play/PlayComponents.h"
#include "services/ServiceComponents.h"

namespace ts {

void RegisterGameComponents(ComponentRegistry& registry) {
    RegisterToolkitComponents(registry);
    RegisterRenderComponents(registry);
    RegisterCoreComponents(registry);
    RegisterServiceComponents(registry);
    RegisterPlayComponents(registry);
    RegisterDailyComponents(registry);
    RegisterAchievementComponents(registry);
    RegisterMiniGameComponents(registry);
    // The shared mini-game registrar above does not stand in for the single games: each brings its
    // own, so a new game needs its own call here.
    RegisterAttentionGameComponents(registry);
    RegisterLogicGameComponents(registry);
    RegisterMemoryGameComponents(registry);
    RegisterImageAttentionGameComponents(registry);
    RegisterNumberGameComponents(registry);
    RegisterGradientMemoryGameComponents(registry);
    RegisterRhythmGameComponents(registry);
    InstallShellHooks();
}

}  // namespace ts
