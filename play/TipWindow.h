#pragma once
// The quit confirmation of a stage screen (the panel's child "Tip"): stay, or leave the stage. Opened
// by the back button and by the pause window's menu button; in the second case its close callback
// brings the pause window back instead of resuming the stage.
#include <functional>

#include "core/base/BaseWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ts {

class StageScreen;
class ZelGamePanel;
class DailyGamePanelBase;

class TipWindow : public Cloneable<TipWindow, BaseWindow> {
public:
    static constexpr float kCloseDelay = 0.4f;

    void ContinueEvent();
    void QuitEvent();
    void SetCloseCallBack(std::function<void()> action) { _action = std::move(action); }

    void Reflect(Fields& f) override {
        f("_descText", _descText);
        f("_continueButton", _continueButton);
        f("_quitButton", _quitButton);
    }

    Ref<Text> _descText;
    Ref<Button> _continueButton;
    Ref<Button> _quitButton;
    std::function<void()> _action;  // one-shot, run instead of resuming the stage
    Ref<ZelGamePanel> _gamePanel;
    Ref<DailyGamePanelBase> _dailyPanel;
    Ref<StageScreen> _screen;  // every call goes through it; the typed fields above are what it is

protected:
    void Awake() override;
    void OnEnable() override { Show(); }
};

}  // namespace ts
