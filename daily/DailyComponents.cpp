/*
 * Ties the daily-challenge component classes to the names by which layouts refer to them.
 */
#include "daily/DailyComponents.h"

#include "daily/DailyChallengesPanel.h"
#include "daily/DailyGamePanel.h"
#include "daily/DayItem.h"
#include "daily/MenuChallengeButton.h"
#include "daily/TrophyPanel.h"
#include "platform/assets/ComponentRegistry.h"

namespace ts {

// Each string has to match the layouts exactly; when a class is renamed, its string must stay as
// it is.
void RegisterDailyComponents(ComponentRegistry& registry) {
    registry.Register<DailyChallengesPanel>("DailyChallengesPanel");
    registry.Register<DayItem>("DayItem");
    registry.Register<DailyGamePanel>("DailyGamePanel");
    registry.Register<TrophyPanel>("TrophyPanel");
    registry.Register<TrophyListScroll>("TrophyListScroll");
    registry.Register<MenuChallengeButton>("MenuChallengeButton");
}

}  // namespace ts
