/*
 * Runs two optional start-up hooks in Awake, then in Start sets the canvas's layout direction from
 * the current language and has the UI factory build the tab bar there.
 */
#include "core/GameManager.h"

#include "core/UIPanelName.h"
#include "core/base/ShellHooks.h"
#include "core/base/UIFactory.h"
#include "platform/host/Locale.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace ts {

void GameManager::Init() {
    if (ShellHooks::reloadAchievements) ShellHooks::reloadAchievements();
    if (ShellHooks::initAds) ShellHooks::initAds();
}

// A missing canvas or factory is logged and ends the start-up without a screen. The hooks called
// from Awake have already run by then.
void GameManager::Start() {
    World* world = node()->world();
    Node* canvas = world ? world->root()->Find("Canvas") : nullptr;
    if (!canvas) {
        LogError("GameManager: the start scene has no node \"Canvas\"; no screen is built");
        return;
    }
    if (!UIFactory::instance) {
        LogError("GameManager: the start scene has no UIFactory; no screen is built");
        return;
    }
    // Every panel inherits the canvas's direction, so one setting mirrors all screens.
    canvas->SetDirection(ReadsRightToLeft(Locale::Current().Language()) ? LayoutDirection::RightToLeft
                                                                        : LayoutDirection::Inherit);
    UIFactory::instance->CreateUI(UIPanelName::Init, canvas);
}

}  // namespace ts
