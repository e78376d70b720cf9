#pragma once
// The game-over window of a stage screen: 60 more seconds for a rewarded video, play the stage again,
// or leave it.
#include "core/base/BaseWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ts {

class StageScreen;
class ZelGamePanel;
class DailyGamePanelBase;

class GameOverWindow : public Cloneable<GameOverWindow, BaseWindow> {
public:
    static constexpr int kAddSeconds = 60;

    void AddTimeEvent();
    void AgainEvent();
    void QuitEvent();

    void Reflect(Fields& f) override {
        f("_addTimeButton", _addTimeButton);
        f("_againButton", _againButton);
        f("_quitGameButton", _quitGameButton);
        f("_descText", _descText);
    }

    Ref<Button> _addTimeButton;
    Ref<Button> _againButton;
    Ref<Button> _quitGameButton;
    Ref<Text> _descText;
    Ref<ZelGamePanel> _zelGamePanel;
    Ref<DailyGamePanelBase> _dailyGamePanel;
    Ref<StageScreen> _screen;  // every call goes through it; the typed fields above are what it is
    bool _isView = false;      // from the add-time request until the next "ViewAd"

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnViewAd(bool rewarded);
};

}  // namespace ts
