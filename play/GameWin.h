#pragma once
// The win window of a stage screen: praise, then (2 s after it shows) the continue button and (3 s
// after) the menu button. On the first win of the installation it also builds the rating prompt.
// Continue plays on: the next random stage, or the next picture of a daily challenge; after the third
// daily picture, and from the menu button, the stage panel is left.
//
// The window's own node carries the backdrop image whose colour fades in. A child node "WinEffect"
// holds the celebration, which runs each time the window shows (its node becomes visible with the
// window) and is stopped when the window is left, so every win starts clean.
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ts {

class StageScreen;
class ZelGamePanel;
class DailyGamePanelBase;

class GameWin : public Cloneable<GameWin> {
public:
    // The preferences flag of the rating prompt: 1 once it has been offered.
    static constexpr std::string_view kRateKey = "Rate";

    void ContinuEvent();
    void MenuEvent();

    void Reflect(Fields& f) override {
        f("_descText", _descText);
        f("_continueButton", _continueButton);
        f("_menuButton", _menuButton);
        f("_effect", _effect);
    }

    Ref<Text> _descText;
    Ref<Button> _continueButton;
    Ref<Button> _menuButton;
    Ref<Node> _effect;
    Ref<ZelGamePanel> _gamePanel;
    Ref<DailyGamePanelBase> _dailyGamePanel;
    // Its continue was pressed: the window goes under the fade by itself.
    bool leaving() const { return _leaving; }
    bool _leaving = false;
    Ref<StageScreen> _screen;  // whichever of the two was found

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowMenuButton();
    void StopCelebration();

    Color _backdropColor;
    Color _descColor = Color::White();
};

}  // namespace ts
