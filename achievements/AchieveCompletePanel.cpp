/*
 * Announces completed achievements one at a time in a single reused pop-up. ShowQueued finds or
 * builds the pop-up under the screens node and passes it the first queued record through Reload,
 * which fills the picture and texts and activates the node. Becoming active starts the entry
 * animation in OnEnable. Closing hides the node and loads the next record from the store's queue,
 * so the queue is worked off without ShowQueued being called again.
 */
#include "achievements/AchieveCompletePanel.h"

#include <array>
#include <string>
#include <string_view>

#include "achievements/AchievementDataHandler.h"
#include "achievements/AchievementPanel.h"
#include "core/UIPanelName.h"
#include "core/base/GameScreen.h"
#include "core/base/TextFit.h"
#include "core/base/UIFactory.h"
#include "platform/assets/AssetBundles.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/PersistentHandler.h"
#include "services/Language.h"
#include "services/SoundManager.h"

namespace ts {
namespace {

// Scales to `up` in `first` seconds, then to `down` and to 1 in 0.1 s each, so Pulse(icon, 1.1,
// 0.9, 0.2) lasts 0.4 s. `up` need not be the larger value: the banner starts at 5 and passes
// 0.95, then 1.1.
Sequence Pulse(const Ref<Node>& target, float up, float down, float first) {
    return Sequence::Create()
        .Append(Tweens::LocalScale(target, up, first))
        .Append(Tweens::LocalScale(target, down, 0.1f))
        .Append(Tweens::LocalScale(target, 1.f, 0.1f));
}

// 1.1, 0.95, 1 at 0.1 s each: how the lines after the banner pop in.
Sequence Pop(const Ref<Node>& target) {
    return Pulse(target, 1.1f, 0.95f, 0.1f);
}

void SetScale(const Ref<Node>& n, float s) {
    if (n) n->SetLocalScale(Vec3{s, s, s});
}

// The string is set before the fit, so the fit works on the new text and not on that of the
// previous achievement.
void Show(const Ref<Text>& text, const std::string& value) {
    if (!text) return;
    text->SetText(value);
    FitText(*text, text->fontSize());
}

}  // namespace

void AchieveCompletePanel::Awake() {
    if (_closeButton) _closeButton->onClick().AddListener([this] { CloseEvent(); });
    // The shine turns at an even pace, one turn per 6 s, for as long as the pop-up exists.
    if (_effect)
        Tweens::Rotate(_effect, Vec3{0, 0, 360}, kTurnSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(-1)
            .SetLink(this);
}

// Runs the entry animation as a chain: medal and shine from 0 to 0.4 s, banner to 0.8 s,
// description line to 1.1 s, coin line and close button to 1.4 s. The parts are scaled to 0 first
// so that none is seen before its turn.
void AchieveCompletePanel::OnEnable() {
    SetScale(_icon ? Ref<Node>(_icon->node()) : Ref<Node>(), 0);
    SetScale(_effect, 0);
    SetScale(_descLine, 0);
    SetScale(_coin, 0);
    SetScale(_closeButton ? Ref<Node>(_closeButton->node()) : Ref<Node>(), 0);
    // The banner starts five times too large and fully transparent, then shrinks and fades in
    // together, which gives the drop into place.
    SetScale(_achieveDesc, 5);
    Ref<Image> banner = _achieveDesc ? _achieveDesc->GetComponent<Image>() : nullptr;
    if (banner) banner->SetColor(Color{0, 0, 0, 0});

    const Ref<Node> icon = _icon ? _icon->node() : nullptr;
    const Ref<Node> close = _closeButton ? _closeButton->node() : nullptr;
    Pulse(icon, 1.1f, 0.9f, 0.2f).SetLink(this);
    Ref<AchieveCompletePanel> self = this;
    // The shine's sequence carries the chain on; the medal's runs beside it with the same timing.
    // Each callback tests `self` before it touches a field, because the steps start one after
    // another over more than a second.
    Pulse(_effect, 1.1f, 0.9f, 0.2f).SetLink(this).OnComplete([self, banner, close] {
        if (!self) return;
        if (banner) Tweens::Color(banner, Color::White(), 0.2f).SetLink(self.get());
        Pulse(self->_achieveDesc, 0.95f, 1.1f, 0.2f).SetLink(self.get()).OnComplete([self, close] {
            if (!self) return;
            Pop(self->_descLine).SetLink(self.get()).OnComplete([self, close] {
                if (!self) return;
                Pop(self->_coin).SetLink(self.get());
                Pop(close).SetLink(self.get());
            });
        });
    });
    if (SoundManager::instance) SoundManager::instance->Play("GetReward", 1);
}

void AchieveCompletePanel::Reload(const std::shared_ptr<AchievementData>& data) {
    if (!data || !node()) return;
    SpritePtr medal;
    if (AssetBundles* assets = AssetBundles::Current()) {
        Bundle medals = assets->Open(AchievementPanel::kMedalBundle);
        if (medals.isOpen()) medal = medals.LoadPicture(data->medalPath);
        medals.Close(true);
    }
    // A medal the bundle does not have leaves the picture empty (the bundle has logged it).
    if (medal && medal->placeholder) medal = nullptr;
    if (_icon) _icon->SetSprite(medal);
    Show(_nameText, Language::GetNativeLanguageOrText(data->name));
    node()->SetActive(true);
    Show(_descText, Language::GetNativeLanguageOrText(data->desc));
    _coinCount = kCoins;
    if (_coinsText) _coinsText->SetText("+" + std::to_string(_coinCount));
}

// Hiding comes before Reload so that its SetActive(true) is a real change from hidden to shown and
// the animation plays again. With an empty queue the checkout gives null and the pop-up stays
// hidden.
void AchieveCompletePanel::CloseEvent() {
    node()->SetActive(false);
    if (auto next = AchievementDataHandler::instance().CheckoutAchiDataComplete()) Reload(next);
}

bool AchieveCompletePanel::ShowQueued(Node* screens) {
    if (!screens) return false;
    AchievementDataHandler& store = AchievementDataHandler::instance();
    if (store.achievemenQueue.empty() || GameScreen::InGame(screens)) return false;

    AchieveCompletePanel* popup = nullptr;
    for (const auto& child : screens->children()) {
        // A child already being destroyed could still carry the component, and reusing it would
        // lose the announcement with it.
        if (child->isDying()) continue;
        if ((popup = child->GetComponent<AchieveCompletePanel>())) break;
    }
    // While it shows, it announces the rest of the queue itself, one per close.
    if (popup && popup->node()->activeSelf()) return false;
    if (!popup) {
        if (!UIFactory::instance) return false;
        Node* built = UIFactory::instance->CreateUI(UIPanelName::AchieveComplete, screens);
        popup = built ? built->GetComponent<AchieveCompletePanel>() : nullptr;
        if (!popup) {
            // The records stay queued for a later try.
            LogError("AchieveCompletePanel: ui.ab has no usable \"AchieveCompletePanel\"; " +
                     std::to_string(store.achievemenQueue.size()) + " achievements wait unannounced");
            if (built) Destroy(built);
            return false;
        }
    }
    popup->node()->SetAsLastSibling();
    // The record leaves the queue only here, once a usable pop-up exists. The early returns above
    // therefore lose nothing, and the emptiness test at the top means a record is there to take.
    popup->Reload(store.CheckoutAchiDataComplete());
    return true;
}

}  // namespace ts
