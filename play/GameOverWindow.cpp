/*
 * Connects the three buttons to the stage screen, which Awake looks up once. Added time takes two
 * steps: AddTimeEvent raises _isView and asks for the video, and the answer arrives later as a
 * ViewRewardAd notification, which OnViewAd turns into seconds. Awake registers that listener and
 * OnDestroy removes it, so the two must stay paired.
 */
#include "play/GameOverWindow.h"

#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "core/base/StringFormat.h"
#include "platform/scene/World.h"
#include "play/DailyGamePanelBase.h"
#include "play/WindowSupport.h"
#include "play/ZelGamePanel.h"
#include "services/AdsManager.h"
#include "services/LanguageKey.h"
#include "services/SoundManager.h"
#include "services/SoundType.h"

namespace ts {

using namespace play_detail;
using Notification::NotificationCenter;
using Notification::NotificationKey;
using Notification::NotificationMessage;

void GameOverWindow::Awake() {
    if (_addTimeButton) _addTimeButton->onClick().AddListener([this] { AddTimeEvent(); });
    if (_againButton) _againButton->onClick().AddListener([this] { AgainEvent(); });
    if (_quitGameButton) _quitGameButton->onClick().AddListener([this] { QuitEvent(); });
    _screen = StageScreen::InScene();
    _zelGamePanel = StageScreen::As<ZelGamePanel>(_screen);
    _dailyGamePanel = StageScreen::As<DailyGamePanelBase>(_screen);
    // The listener captures this, so it must not outlive the window; OnDestroy removes it by the
    // same key and owner.
    NotificationCenter::Default().Register(NotificationKey::ViewRewardAd, this,
                                           [this](const NotificationMessage& m) { OnViewAd(m.BoolInfo()); });
    SetText(_descText.get(), LanguageKey::TimeUp);
    SetFirstLabel(_addTimeButton.get(),
                  FormatString(Language::GetNativeLanguage(LanguageKey::Game_AddTime), kAddSeconds));
    SetFirstLabel(_againButton.get(), Language::GetNativeLanguage(LanguageKey::Game_Again));
    SetFirstLabel(_quitGameButton.get(), Language::GetNativeLanguage(LanguageKey::Game_Menu));
}

void GameOverWindow::OnEnable() {
    Show();
    if (SoundManager::instance) SoundManager::instance->Play(SoundType::GameOver, 1);
}

void GameOverWindow::OnDestroy() {
    NotificationCenter::Default().RemoveRegister(NotificationKey::ViewRewardAd, this);
}

void GameOverWindow::AddTimeEvent() {
    if (_isView) return;  // the previous request is still unanswered
    _isView = true;
    AdsManager::PlayRewardVideoAd();
}

void GameOverWindow::OnViewAd(bool rewarded) {
    // A reward counts only for a request made here: one that comes while _isView is false adds no
    // time. An unrewarded answer just clears the flag, leaving the window up and the button ready
    // for another try.
    if (rewarded && _isView) {
        node()->SetActive(false);
        if (StageScreen* screen = _screen.get()) screen->AddGameTime(kAddSeconds);
    }
    _isView = false;
}

void GameOverWindow::AgainEvent() {
    AdsManager::PlayInterstitial();
    node()->SetActive(false);
    if (StageScreen* screen = _screen.get()) screen->Replay();
}

void GameOverWindow::QuitEvent() {
    AdsManager::PlayInterstitial();
    // The fade's callback holds the node by Ref and tests it again when it runs, so it needs
    // neither this window nor a screen that still exists.
    Ref<Node> screen;
    if (StageScreen* stage = _screen.get()) screen = stage->node();
    Fade([screen] {
        if (Node* n = screen.get()) Destroy(n);
    });
}

}  // namespace ts
