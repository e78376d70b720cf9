#include "play/PauseWindow.h"

#include "core/base/Common.h"
#include "platform/tween/Tween.h"
#include "play/DailyGamePanelBase.h"
#include "play/TipWindow.h"
#include "play/WindowSupport.h"
#include "play/ZelGamePanel.h"
#include "services/LanguageKey.h"
#include "services/SoundManager.h"

namespace ts {

using namespace play_detail;

void PauseWindow::Awake() {
    if (_soundButton) _soundButton->onValueChanged().AddListener([this](bool on) { SoundEvent(on); });
    if (_musicButton) _musicButton->onValueChanged().AddListener([this](bool on) { MusicEvent(on); });
    if (_vibrationButton)
        _vibrationButton->onValueChanged().AddListener([this](bool on) { VibrationEvent(on); });
    if (_continueButton) _continueButton->onClick().AddListener([this] { ContinuEvent(); });
    if (_menuButton) _menuButton->onClick().AddListener([this] { MenuEvent(); });

    _screen = StageScreen::On(node()->parent());
    _gamePanel = StageScreen::As<ZelGamePanel>(_screen);
    _dailyGamePanel = StageScreen::As<DailyGamePanelBase>(_screen);

    SetChildLabel(_continueButton.get(), LanguageKey::Game_Continue);
    SetChildLabel(_menuButton.get(), LanguageKey::Game_Menu);
    SetText(_pauseText.get(), LanguageKey::Game_Pause);
    SetText(_musicText.get(), LanguageKey::Music);
    SetText(_soundText.get(), LanguageKey::Sound);
    SetText(_vibrationText.get(), LanguageKey::Vibration);

    // The toggles show the switches as they are; one that changes runs its handler.
    if (_soundButton) _soundButton->SetIsOn(Common::isSound);
    if (_musicButton) _musicButton->SetIsOn(Common::isMusic);
    if (_vibrationButton) _vibrationButton->SetIsOn(Common::isVibration);
}

void PauseWindow::Show() {
    _toTip.Kill(false);
    _toTip = Sequence();
    BaseWindow::Show();
}

void PauseWindow::SoundEvent(bool isOn) {
    SoundManager::SoundSwitch(isOn);
}
void PauseWindow::MusicEvent(bool isOn) {
    SoundManager::MusicSwitch(isOn);
}
void PauseWindow::VibrationEvent(bool isOn) {
    SoundManager::VibrationSwitch(isOn);
}

void PauseWindow::ContinuEvent() {
    // A press while the window is still popping in or out would leave the window and the countdown
    // out of step; the window takes it once it stands.
    if (_isAniming) return;
    Hide();
    if (StageScreen* screen = _screen.get()) screen->Resume();
}

void PauseWindow::MenuEvent() {
    if (_isAniming) return;
    // The stage stays paused: the quit confirmation comes up in this window's place, and staying
    // there brings this window back.
    Hide();
    Ref<PauseWindow> self(this);
    _toTip = Sequence::Create().AppendInterval(kTipDelay).SetLink(this).OnComplete([self] {
        PauseWindow* pause = self.get();
        Node* parent = pause ? pause->node()->parent() : nullptr;
        Node* tip = parent ? parent->Find("Tip") : nullptr;
        StageScreen* screen = pause ? pause->_screen.get() : nullptr;
        if (!tip || !screen) return;
        screen->ShowWindow(tip);
        if (auto* window = tip->GetComponent<TipWindow>())
            window->_action = [self] {
                if (self)
                    if (StageScreen* s = self->_screen.get()) s->ShowWindow(self->node());
            };
    });
}

}  // namespace ts
