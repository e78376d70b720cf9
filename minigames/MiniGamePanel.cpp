/*
 * Runs the hub from which the small games are opened. Awake fills lists that share one index per
 * catalogue row, stores the unlock flags and has JundeUnlock draw the cards from both. A tapped
 * card leaves its node's name in _miniGameName, and ChallengeMiniGame uses that name to fetch the
 * screen's template during the fade. Starting a game and quitting both give way to a running fade
 * and to leaving_.
 */
#include "minigames/MiniGamePanel.h"

#include "core/base/MiniGameCatalogue.h"
#include "core/base/UIFactory.h"
#include "minigames/MiniGameSupport.h"
#include "minigames/MiniGame_Frame.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Key.h"
#include "services/LanguageKey.h"

namespace ts::MiniGame {

// Row i of the catalogue is card i: its node under "Cards", card_<Name> and card_<Name>_locked, and
// its title key. A row the layout has no card for keeps an empty place, logged.
void MiniGamePanel::FillFromCatalogue() {
    _miniGames.clear();
    _names.clear();
    std::vector<std::string> unlocked, locked;
    Node* cards = node()->Find("Cards");
    for (const MiniGameRow& row : kMiniGames) {
        const std::string name(row.name);
        Node* card = cards ? cards->Find(name) : nullptr;
        Button* button = card ? card->GetComponent<Button>() : nullptr;
        if (!button) LogWarning("MiniGamePanel: the layout has no card " + name + " under Cards");
        // A null button is stored too, so that index i means the same row in every list: if the
        // second of three rows has no card, the third still finds its title and art at index 2.
        _miniGames.emplace_back(button);
        _names.emplace_back(row.titleKey);
        unlocked.emplace_back(row.cardArt);
        locked.push_back(std::string(row.cardArt) + "_locked");
    }
    _unlockMiniGames = UiPictures(unlocked);
    _lockMiniGames = UiPictures(locked);
}

void MiniGamePanel::Awake() {
    FillFromCatalogue();
    PrefsStore& prefs = PrefsStore::Current();
    prefs.SetInt("AttentionGame", 1);
    for (const Ref<Button>& card : _miniGames) {
        Button* button = card.get();
        if (!button) continue;
        // The node's name is both the template's name and the key of the unlock flag, so renaming
        // a card in the layout affects both.
        const std::string name = button->node()->name();
        button->onClick().AddListener([this, name] {
            _miniGameName = name;
            ChallengeMiniGame();
        });
        // JundeUnlock reads this flag, so it is set before the call below.
        prefs.SetInt(name, 1);
    }
    // The sizes are taken before JundeUnlock first fits the titles, so a later call starts again
    // from the layout's size. A card without a label gets 0 to keep the index.
    for (const Ref<Button>& card : _miniGames) {
        Node* label = card ? card->node()->Find("Text") : nullptr;
        Text* text = label ? label->GetComponent<Text>() : nullptr;
        titleSizes_.push_back(text ? text->fontSize() : 0);
    }
    JundeUnlock();
    if (Text* title = _title.get()) SetFitted(title, Lang(LanguageKey::Mini_Title), title->fontSize());
    if (_quitButton) _quitButton->onClick().AddListener([this] { QuitEvent(); });
}

void MiniGamePanel::JundeUnlock() {
    PrefsStore& prefs = PrefsStore::Current();
    for (size_t i = 0; i < _miniGames.size(); ++i) {
        Button* button = _miniGames[i].get();
        if (!button) continue;
        Node* card = button->node();
        const bool unlocked = prefs.GetFlag(card->name());
        const std::vector<SpritePtr>& art = unlocked ? _unlockMiniGames : _lockMiniGames;
        // The art list's length is checked on its own; a card beyond its end keeps the picture it
        // has.
        if (auto* image = card->GetComponent<Image>(); image && i < art.size()) image->SetSprite(art[i]);
        if (Node* lock = card->Find("lock")) lock->SetActive(!unlocked);
        Node* label = card->Find("Text");
        Text* text = label ? label->GetComponent<Text>() : nullptr;
        if (text && i < _names.size())
            SetFitted(text, Lang(_names[i]), i < titleSizes_.size() ? titleSizes_[i] : text->fontSize());
    }
}

void MiniGamePanel::ChallengeMiniGame() {
    // The fade's mask blocks a second tap; a key or a call from code during a fade is dropped here.
    if (FadeRunning() || leaving_) return;
    // The callback holds a reference to the node and its own copy of the name instead of `this`,
    // and checks the node again, since the hub may be gone when it runs.
    Ref<Node> hub(node());
    const std::string name = _miniGameName;
    Fade([hub, name] {
        Node* h = hub.get();
        if (!h || !h->parent() || !UIFactory::instance) return;
        TemplatePtr screen = UIFactory::instance->GetAB(name, kBundle);
        // Closed before the null check, so the bundle is released whether or not the template was
        // found.
        UIFactory::instance->_assetBundle.Close();
        if (!screen) {
            LogWarning("MiniGamePanel: minigame.ab has no template " + name);
            return;
        }
        // The game becomes the hub's sibling, not its child; the hub stays in place beneath it.
        Instantiate(*screen, h->parent());
    });
    PlayInterstitial();
}

void MiniGamePanel::QuitEvent() {
    if (FadeRunning() || leaving_) return;
    // Set before the fade and not reset here, so no second quit or game start gets through once
    // the hub is closing.
    leaving_ = true;
    Ref<Node> hub(node());
    Fade([hub] {
        if (Node* h = hub.get(); h && UIFactory::instance)
            UIFactory::instance->DestoryGo(h);
        else if (h)
            Destroy(h);
    });
}

void MiniGamePanel::Update() {
    Input* input = Input::Current();
    if (!input || !input->GetKeyDown(kBackKey) || FadeRunning()) return;
    // A game screen open above the hub takes the back key itself.
    if (FindObjectOfType<MiniGame_Frame>()) return;
    QuitEvent();
}

}  // namespace ts::MiniGame
