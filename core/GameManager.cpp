#include "core/GameManager.h"

#include "core/InitPanel.h"
#include "core/MenuPanel.h"
#include "core/UIPanelName.h"
#include "core/base/ShellHooks.h"
#include "core/base/UIFactory.h"
#include "platform/host/Locale.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"

namespace ts {
namespace {

// The first picture under `node` that stands in for one the bundle could not give, or null.
const Sprite* PlaceholderUnder(const Node& node) {
    if (const Image* image = node.GetComponent<Image>();
        image && image->sprite() && image->sprite()->placeholder)
        return image->sprite().get();
    for (const auto& child : node.children())
        if (const Sprite* found = PlaceholderUnder(*child)) return found;
    return nullptr;
}

// What keeps the first screen (the tab bar and the menu under it) from showing; empty when it is whole.
std::string FirstScreenProblem(const Node* tabs, const Node& canvas) {
    if (!tabs || !tabs->GetComponent<InitPanel>())
        return "the first screen's template \"" + std::string(UIPanelName::Init) +
               "\" of ui.ab cannot be built";
    const MenuPanel* menu = canvas.GetComponentInChildren<MenuPanel>(true);
    if (!menu)
        return "the first screen's template \"" + std::string(UIPanelName::Menu) +
               "\" of ui.ab cannot be built";
    for (const Node* shown : {tabs, static_cast<const Node*>(menu->node())})
        if (const Sprite* missing = PlaceholderUnder(*shown)) {
            std::string_view name = missing->name;
            if (name.starts_with("Missing:")) name.remove_prefix(8);
            return "the first screen's picture " + std::string(name) + " cannot be read";
        }
    return {};
}

void BrokenInstall(const Node* scene, const std::string& problem) {
    if (const auto& brokenInstall = ShellHooks::Of(scene).brokenInstall)
        brokenInstall(problem);
    else
        LogError("GameManager: " + problem);
}

}  // namespace

void GameManager::Init() {
    const ShellHooks& hooks = ShellHooks::Of(node());
    if (hooks.reloadAchievements) hooks.reloadAchievements();
    if (hooks.initAds) hooks.initAds();
}

void GameManager::Start() {
    World* world = node()->world();
    Node* canvas = world ? world->root()->Find("Canvas") : nullptr;
    if (!canvas) return BrokenInstall(node(), "the start scene has no node \"Canvas\"; no screen is built");
    if (!UIFactory::instance)
        return BrokenInstall(node(), "the start scene has no UIFactory; no screen is built");
    // Every panel inherits the canvas's direction, so one setting mirrors all screens.
    canvas->SetDirection(ReadsRightToLeft(Locale::Current().Language()) ? LayoutDirection::RightToLeft
                                                                        : LayoutDirection::Inherit);
    // The tab bar builds the menu under it as it wakes.
    const Node* tabs = UIFactory::instance->CreateUI(UIPanelName::Init, canvas);
    if (std::string problem = FirstScreenProblem(tabs, *canvas); !problem.empty())
        BrokenInstall(node(), problem);
}

}  // namespace ts
