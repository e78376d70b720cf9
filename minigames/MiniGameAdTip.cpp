/*
 * Asks for a rewarded ad and spends the stored callback when the matching notification comes in.
 * The flag _isViewAd ties the two together: the button sets it and the next notification clears
 * it, so a result that arrives while this prompt has no request pending runs nothing.
 */
#include "minigames/MiniGameAdTip.h"

#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "minigames/MiniGameSupport.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "services/AdsManager.h"
#include "services/LanguageKey.h"

namespace ts::MiniGame {

using Notification::NotificationCenter;
using Notification::NotificationKey;

void MiniGameAdTip::Awake() {
    NotificationCenter::Default().Register(
        NotificationKey::ViewRewardAd, this,
        [this](const Notification::NotificationMessage& m) { OnViewAd(m.BoolInfo()); });
    if (_adButton) _adButton->onClick().AddListener([this] { AdBtnEvent(); });
    if (_closeButton) _closeButton->onClick().AddListener([this] { CloseBtnEvent(); });
    SetLang(_descText.get(), LanguageKey::Mini_ViewAdPlay);
    if (_adButton) SetLangAt(_adButton->node()->Find("Text"), LanguageKey::Start);
    if (_closeButton) SetLangAt(_closeButton->node()->Find("Text"), LanguageKey::Continue);
}

void MiniGameAdTip::OnDestroy() {
    // The registered handler captures this object, so it must not outlive it.
    NotificationCenter::Default().RemoveRegister(NotificationKey::ViewRewardAd, this);
}

void MiniGameAdTip::AdBtnEvent() {
    if (_isViewAd) return;
    _isViewAd = true;
    AdsManager::PlayRewardVideoAd();
}

void MiniGameAdTip::CloseBtnEvent() {
    // Dropped before the window starts to hide, so an ad result that arrives during the close
    // delay has no action to run.
    action = nullptr;
    Hide();
    Ref<Node> window(node());
    Sequence::Create().AppendInterval(kCloseDelay).SetLink(this).OnComplete([window] {
        if (Node* w = window.get()) Destroy(w);
    });
}

void MiniGameAdTip::OnViewAd(bool watched) {
    if (_isViewAd && watched) {
        if (action) {
            // Emptied before the call, so the action runs once and may itself store a new one.
            std::function<void()> run = std::move(action);
            action = nullptr;
            run();
        }
        node()->SetActive(false);  // at once, no pop-out
    }
    // Cleared after an unfinished ad too, so the button can ask again.
    _isViewAd = false;
}

}  // namespace ts::MiniGame
