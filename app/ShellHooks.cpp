#include "core/base/ShellHooks.h"

#include "achievements/AchieveCompletePanel.h"
#include "achievements/AchievementDataHandler.h"
#include "achievements/AchievementEvents.h"
#include "app/BrokenInstall.h"
#include "app/GameComponents.h"
#include "daily/DailyGamePanel.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "services/AdsManager.h"

namespace ts {

// The shell knows only the hooks; here each is bound to the subsystem that answers it.
void InstallShellHooks(World& world) {
    ShellHooks& hooks = world.services().Get<ShellHooks>();
    hooks.initAds = &AdsManager::Init;
    hooks.playInterstitial = &AdsManager::PlayInterstitial;
    // The menu's challenge button builds "DailyGamePanel" for today and dates it before it starts.
    hooks.reloadDailyDate = [](Node* panel, int day, int month, int year) {
        if (!panel) return;
        if (auto* game = panel->GetComponent<DailyGamePanel>()) game->ReloadDate(day, month, year);
    };
    hooks.reloadAchievements = [] { AchievementDataHandler::instance().Reload(); };
    // Completed achievements are announced between screens: once a fade has ended and nothing is
    // being played.
    hooks.fadeEnded = [](Node* screens) { AchieveCompletePanel::ShowQueued(screens); };
    hooks.playEvent = &AchievementEvents::Record;
    // The hooks live in the world's services, so the world outlives every call.
    hooks.brokenInstall = [&world](const std::string& problem) { ShowBrokenInstallScreen(world, problem); };
}

}  // namespace ts
