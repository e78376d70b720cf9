#include "achievements/AchievementComponents.h"

#include "achievements/AchieveCompletePanel.h"
#include "achievements/AchievementDataHandler.h"
#include "achievements/AchievementItem.h"
#include "achievements/AchievementPanel.h"
#include "core/ShellHooks.h"
#include "platform/assets/ComponentRegistry.h"

namespace ts {

void RegisterAchievementComponents(ComponentRegistry& registry) {
    registry.Register<AchievementPanel>("AchievementPanel");
    registry.Register<AchievementItem>("AchievementItem");
    registry.Register<AchieveCompletePanel>("AchieveCompletePanel");

    ShellHooks::reloadAchievements = [] { AchievementDataHandler::instance().Reload(); };
    // Completed achievements are announced between screens: once a fade has ended and nothing is
    // being played.
    ShellHooks::fadeEnded = [](Node* screens) { AchieveCompletePanel::ShowQueued(screens); };
}

}  // namespace ts
