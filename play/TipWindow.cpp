/*
 * Lets the player stay in the stage or leave it: staying hides the window and, after a short
 * delay, runs the one-shot callback or else resumes the clock, while leaving fades and destroys
 * the stage screen that holds this window.
 */
#include "play/TipWindow.h"

#include "core/base/UIFactory.h"
#include "platform/tween/Tween.h"
#include "play/DailyGamePanelBase.h"
#include "play/WindowSupport.h"
#include "play/ZelGamePanel.h"
#include "services/LanguageKey.h"

namespace ts {

using namespace play_detail;

void TipWindow::Awake() {
    if (_continueButton) _continueButton->onClick().AddListener([this] { ContinueEvent(); });
    if (_quitButton) _quitButton->onClick().AddListener([this] { QuitEvent(); });
    _screen = StageScreen::On(node()->parent());
    _gamePanel = StageScreen::As<ZelGamePanel>(_screen);
    _dailyPanel = StageScreen::As<DailyGamePanelBase>(_screen);
    SetChildLabel(_continueButton.get(), LanguageKey::Game_Continue);
    SetChildLabel(_quitButton.get(), LanguageKey::Game_Menu);
    SetText(_descText.get(), LanguageKey::Game_TipDesc);
}

void TipWindow::ContinueEvent() {
    if (_isAniming) return;  // as in the pause window: one close per opening
    Hide();
    Ref<TipWindow> self(this);
    Sequence::Create().AppendInterval(kCloseDelay).SetLink(this).OnComplete([self] {
        TipWindow* tip = self.get();
        if (!tip) return;
        if (tip->_action) {
            // Moved out and cleared before the call, so a callback that sets a new one through
            // SetCloseCallBack does not have it wiped afterwards.
            std::function<void()> action = std::move(tip->_action);
            tip->_action = nullptr;
            action();
        } else if (StageScreen* screen = tip->_screen.get()) {
            screen->Resume();
        }
    });
}

void TipWindow::QuitEvent() {
    Ref<TipWindow> self(this);
    Fade([self] {
        // Destroys the parent panel and this window with it, so nothing here may use the window
        // after this.
        if (self && UIFactory::instance) UIFactory::instance->DestoryGo(self->node()->parent());
    });
}

}  // namespace ts
