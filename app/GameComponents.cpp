/*
 * Fills one registry with the component types of each subsystem, the toolkit's first, and then
 * with those of each mini-game in the catalogue.
 */
#include "app/GameComponents.h"

#include "achievements/AchievementComponents.h"
#include "core/CoreComponents.h"
#include "core/base/MiniGameCatalogue.h"
#include "daily/DailyComponents.h"
#include "minigames/MiniGameComponents.h"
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
// Pastes the first argument of a catalogue entry into a function name: an entry Foo calls
// RegisterFooComponents(registry), and its further arguments are ignored.
#define TS_REGISTER_MINI_GAME(name, ...) Register##name##Components(registry);
    TS_MINI_GAMES(TS_REGISTER_MINI_GAME)
#undef TS_REGISTER_MINI_GAME
}

}  // namespace ts
