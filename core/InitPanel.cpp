/*
 * Wires the tab buttons, opens the menu as the first panel and swaps panels on later taps. The tab
 * events go through CreatPanel, which records the chosen tab and hands the swap to the screen fade
 * as a callback. _tabName and _currentPanel hold what is selected and shown, and _isTabClicked
 * blocks further switches until the callback has run.
 */
#include "core/InitPanel.h"

#include "core/UIPanelName.h"
#include "core/base/Common.h"
#include "core/base/CommonConfigs.h"
#include "core/base/UIFactory.h"
#include "core/base/UIGradient.h"
#include "platform/host/UrlOpener.h"
#include "platform/log/Log.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/Image.h"

namespace ts {

std::string InitPanel::NameOf(const Ref<Button>& button) {
    return button ? button->node()->name() : std::string();
}

void InitPanel::Awake() {
    // The switches are not saved: they are on at every start.
    Common::isVibration = true;
    Common::isSound = true;
    Common::isMusic = true;

    PrefsStore& prefs = PrefsStore::Current();
    // Only a stage of 0 is replaced, by 1, the lowest value ReadCurrentStage accepts.
    if (prefs.GetInt("CurrentStage") == 0) prefs.SetInt("CurrentStage", 1);

    if (_miniGameButton) _miniGameButton->onClick().AddListener([this] { MiniGameEvent(); });
    if (_mainMenuButton) _mainMenuButton->onClick().AddListener([this] { MainMenuEvent(); });
    if (_challengeButton) _challengeButton->onClick().AddListener([this] { ChallengeEvent(); });
    if (_achieveButton) _achieveButton->onClick().AddListener([this] { AchieveEvent(); });

    // The order here is the sprite index: mini-game 0, main menu 1, challenge 2, achievement 3.
    // Both sprite lists must follow it.
    _btns = {_miniGameButton, _mainMenuButton, _challengeButton, _achieveButton};

    _tabName = NameOf(_mainMenuButton);
    SetBtnStatus(_tabName);

    if (UIFactory::instance)
        _currentPanel = UIFactory::instance->CreateUI(UIPanelName::Menu, node()->parent());
    node()->SetAsLastSibling();
}

void InitPanel::SetBtnStatus(const std::string& btnName) {
    for (size_t i = 0; i < _btns.size(); ++i) {
        Button* button = _btns[i].get();
        if (!button) continue;
        Image* image = button->node()->GetComponent<Image>();
        if (!image) continue;
        const std::vector<SpritePtr>& looks =
            button->node()->name() == btnName ? _btnSelectedSprites : _btnNormalSprites;
        // A list shorter than the tab row leaves the remaining tabs' pictures as they are.
        if (i < looks.size()) image->SetSprite(looks[i]);
    }
}

void InitPanel::MiniGameEvent() {
    OpenUrl(CommonConfigs::MoreGame_Android_Url);
}

void InitPanel::MainMenuEvent() {
    CreatPanel(NameOf(_mainMenuButton), UIPanelName::Menu);
}

void InitPanel::ChallengeEvent() {
    CreatPanel(NameOf(_challengeButton), UIPanelName::Challenges);
}

void InitPanel::AchieveEvent() {
    CreatPanel(NameOf(_achieveButton), UIPanelName::Achievement);
}

void InitPanel::CreatPanel(const std::string& btnName, std::string_view panelName) {
    // Drops a tap on the tab already chosen and any tap while a switch is still pending.
    if (btnName == _tabName || _isTabClicked) return;
    _tabName = btnName;
    _isTabClicked = true;
    // The callback may run after this call has returned, so it keeps its own copy of the name.
    std::string panel(panelName);
    auto change = [this, panel] {
        _isTabClicked = false;
        if (Node* current = _currentPanel.get(); current && UIFactory::instance)
            UIFactory::instance->DestoryGo(current);
        SetBtnStatus(_tabName);
        if (UIFactory::instance) _currentPanel = UIFactory::instance->CreateUI(panel, node()->parent());
        // Keeps the tab bar after the newly built panel in the sibling order, as Awake does for
        // the first one.
        node()->SetAsLastSibling();
    };
    if (UIGradient::instance) {
        UIGradient::instance->Show(change);
    } else {
        LogWarning("InitPanel: no screen fade in the scene; the tab changes at once");
        change();
    }
}

}  // namespace ts
