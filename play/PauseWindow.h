#pragma once
// The pause window of a stage screen: the sound, music and vibration switches, continue, and the way
// out (through the quit confirmation, which comes back here when the player stays).
#include "core/base/BaseWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace ts {

class StageScreen;
class ZelGamePanel;
class DailyGamePanelBase;

class PauseWindow : public Cloneable<PauseWindow, BaseWindow> {
public:
    // The wait between the pop-out starting and the quit confirmation opening.
    static constexpr float kTipDelay = 0.4f;

    void SoundEvent(bool isOn);
    void MusicEvent(bool isOn);
    void VibrationEvent(bool isOn);
    void ContinuEvent();
    void MenuEvent();
    // Shown again (the back key while it pops out towards the quit confirmation): the
    // confirmation no longer comes.
    void Show() override;

    void Reflect(Fields& f) override {
        f("_pauseText", _pauseText);
        f("_soundButton", _soundButton);
        f("_musicButton", _musicButton);
        f("_vibrationButton", _vibrationButton);
        f("_continueButton", _continueButton);
        f("_menuButton", _menuButton);
        f("_musicText", _musicText);
        f("_soundText", _soundText);
        f("_vibrationText", _vibrationText);
    }

    Ref<Text> _pauseText;
    Ref<Toggle> _soundButton;
    Ref<Toggle> _musicButton;
    Ref<Toggle> _vibrationButton;
    Ref<Button> _continueButton;
    Ref<Button> _menuButton;
    Ref<Text> _musicText;
    Ref<Text> _soundText;
    Ref<Text> _vibrationText;
    Ref<ZelGamePanel> _gamePanel;
    Ref<DailyGamePanelBase> _dailyGamePanel;
    Ref<StageScreen> _screen;  // every call goes through it; the typed fields above are what it is

protected:
    Sequence _toTip;  // the wait before the quit confirmation
    void Awake() override;
    void OnEnable() override { Show(); }
};

}  // namespace ts
