/*
 * Binds three component classes to their type-name strings in the registry it is given, so a
 * layout can refer to them once this has run.
 */
#include "achievements/AchievementComponents.h"

#include "achievements/AchieveCompletePanel.h"
#include "achievements/AchievementItem.h"
#include "achievements/AchievementPanel.h"
#include "platform/assets/ComponentRegistry.h"

namespace ts {

void RegisterAchievementComponents(ComponentRegistry& registry) {
    registry.Register<AchievementPanel>("AchievementPanel");
    registry.Register<AchievementItem>("AchievementItem");
    registry.Register<AchieveCompletePanel>("AchieveCompletePanel");
}

}  // namespace ts
