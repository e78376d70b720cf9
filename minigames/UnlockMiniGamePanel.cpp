/*
 * Runs the unlock window, from choosing a game to recording its unlock after a rewarded ad. Waking
 * fills the records and connects the buttons and the ad notification; Reload then picks the game
 * whose name is later used as the preference key. The ad's outcome arrives through the
 * notification centre and not as a return value, so _isViewAd links the button press to the result
 * that follows.
 */
#include "minigames/UnlockMiniGamePanel.h"

#include "core/base/MiniGameCatalogue.h"
#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "minigames/MiniGameSupport.h"
#include "platform/scene/World.h"
#include "platform/storage/PrefsStore.h"
#include "platform/tween/Tween.h"
#include "services/AdsManager.h"
#include "services/LanguageKey.h"

namespace ts::MiniGame {

using Notification::NotificationCenter;
using Notification::NotificationKey;

// Every game can be unlocked for nothing but a watched ad: cost 0, no condition.
void UnlockMiniGamePanel::FillFromCatalogue() {
    std::vector<std::string> art;
    for (const MiniGameRow& row : kMiniGames) art.emplace_back(row.cardArt);
    const std::vector<SpritePtr> pictures = UiPictures(art);
    unlockMiniGameInfos.clear();
    // Pictures are matched to rows by position, which relies on UiPictures returning one entry per
    // name even when loading fails.
    for (size_t i = 0; i < kMiniGameCount; ++i)
        unlockMiniGameInfos.push_back(UnlockMiniGameInfo{std::string(kMiniGames[i].name), 0, "", pictures[i],
                                                         std::string(kMiniGames[i].titleKey)});
}

void UnlockMiniGamePanel::Awake() {
    FillFromCatalogue();
    if (_costButton) _costButton->onClick().AddListener([this] { CostBtnEvent(); });
    if (_closeButton) _closeButton->onClick().AddListener([this] { CloseEvent(); });
    // The handler captures this window, so OnDestroy has to remove the registration made under the
    // same key and owner.
    NotificationCenter::Default().Register(
        NotificationKey::ViewRewardAd, this,
        [this](const Notification::NotificationMessage& m) { OnViewAd(m.BoolInfo()); });
    if (_closeButton) SetLang(_closeButton->node()->GetComponent<Text>(), LanguageKey::Game_Continue);
    if (_costButton) SetLangAt(_costButton->node()->Find("Text"), LanguageKey::Mini_Unlock);
}

void UnlockMiniGamePanel::OnDestroy() {
    NotificationCenter::Default().RemoveRegister(NotificationKey::ViewRewardAd, this);
}

void UnlockMiniGamePanel::Reload(const std::string& name) {
    const UnlockMiniGameInfo* found = nullptr;
    for (const UnlockMiniGameInfo& info : unlockMiniGameInfos)
        if (info.name == name) {
            found = &info;
            break;
        }
    if (Image* image = _gameImage.get()) {
        image->SetSprite(found ? found->gameSprite : nullptr);
        SetLangAt(image->node()->Find("Text"), LanguageKey::Mini_ViewAdPlay);
        if (Node* title = image->node()->Find("Title")) {
            // An unknown name hides the title, and the activeSelf test below then keeps `found`
            // from being read while null.
            title->SetActive(found && !found->titleKey.empty());
            if (title->activeSelf()) SetLangAt(title, found->titleKey);
        }
    }
    _gameName = name;
}

void UnlockMiniGamePanel::CostBtnEvent() {
    // Further presses are ignored until OnViewAd clears the flag, so one press asks for one ad.
    if (_isViewAd) return;
    _isViewAd = true;
    AdsManager::PlayRewardVideoAd();
}

void UnlockMiniGamePanel::CloseEvent() {
    Hide();
    // The window is held through a Ref and looked up again after the 0.4 s delay, in case it has
    // gone by then.
    Ref<Node> window(node());
    Sequence::Create().AppendInterval(kCloseDelay).SetLink(this).OnComplete([window] {
        if (Node* w = window.get()) Destroy(w);
    });
}

void UnlockMiniGamePanel::OnViewAd(bool watched) {
    // A result that arrives when this window asked for no ad unlocks nothing.
    if (watched && _isViewAd) {
        PrefsStore::Current().SetInt(_gameName, 1);
        if (!BuyEvent.empty()) {
            // The list is moved out before it runs, so an action that adds another does not
            // disturb the loop, and no action runs twice.
            std::vector<std::function<void()>> actions = std::move(BuyEvent);
            BuyEvent.clear();
            for (auto& action : actions)
                if (action) action();
            Hide();
        }
    }
    // Cleared after an unfinished ad too, so the player can press the button again.
    _isViewAd = false;
}

}  // namespace ts::MiniGame
