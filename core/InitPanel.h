#pragma once
// The tab bar at the bottom of the screen. It switches the content area between the main menu, the
// daily-challenge calendar and the achievement list, each built by name as a sibling of the tab bar
// inside the screen fade; a fourth tab opens the more-games page outside the app. Tabs are identified
// by their buttons' node names.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

namespace ts {

class InitPanel : public Cloneable<InitPanel> {
public:
    void MiniGameEvent();
    void MainMenuEvent();
    void ChallengeEvent();
    void AchieveEvent();
    // Switches to the tab whose button's node is named `btnName`, showing the panel `panelName`.
    void CreatPanel(const std::string& btnName, std::string_view panelName);
    // Gives every tab its selected or normal look.
    void SetBtnStatus(const std::string& btnName);

    void Reflect(Fields& f) override {
        f("_miniGameButton", _miniGameButton);
        f("_mainMenuButton", _mainMenuButton);
        f("_challengeButton", _challengeButton);
        f("_achieveButton", _achieveButton);
        f("_btnSelectedSprites", _btnSelectedSprites);
        f("_btnNormalSprites", _btnNormalSprites);
    }

    Ref<Button> _miniGameButton;
    Ref<Button> _mainMenuButton;
    Ref<Button> _challengeButton;
    Ref<Button> _achieveButton;
    std::vector<SpritePtr> _btnSelectedSprites;  // by tab position
    std::vector<SpritePtr> _btnNormalSprites;
    RunState<std::vector<Ref<Button>>> _btns;
    RunState<std::string> _tabName;
    RunState<Ref<Node>> _currentPanel;
    RunState<bool> _isTabClicked;

protected:
    void Awake() override;

private:
    static std::string NameOf(const Ref<Button>& button);
};

}  // namespace ts
