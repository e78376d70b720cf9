#include "daily/DailyComponents.h"

#include "core/ShellHooks.h"
#include "daily/DailyChallengesPanel.h"
#include "daily/DailyGamePanel.h"
#include "daily/DayItem.h"
#include "daily/MenuChallengeButton.h"
#include "daily/TrophyPanel.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace ts {

void RegisterDailyComponents(ComponentRegistry& registry) {
    registry.Register<DailyChallengesPanel>("DailyChallengesPanel");
    registry.Register<DayItem>("DayItem");
    registry.Register<DailyGamePanel>("DailyGamePanel");
    registry.Register<TrophyPanel>("TrophyPanel");
    registry.Register<TrophyListScroll>("TrophyListScroll");
    registry.Register<MenuChallengeButton>("MenuChallengeButton");

    // The menu's challenge button builds "DailyGamePanel" for today and dates it before it starts.
    ShellHooks::reloadDailyDate = [](Node* panel, int day, int month, int year) {
        if (!panel) return;
        if (auto* game = panel->GetComponent<DailyGamePanel>()) game->ReloadDate(day, month, year);
    };
}

}  // namespace ts
