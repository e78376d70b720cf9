/*
 * Compares two randomly drawn cards and scores the player's claim about them. Init draws _leftInfo
 * and _rightInfo and shows them, a button handler turns the claim into right or wrong, and Result
 * shows the outcome and schedules the next Init. _isSettlement locks both buttons from the answer
 * until that Init, so a pair is answered once. Each picture's parent node is its card, which is
 * coloured, scaled and faded along with it.
 */
#include "minigames/logic/MiniGame_LogicGame.h"

#include "core/base/MiniGameCatalogue.h"
#include "minigames/MiniGameSupport.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/time/Random.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "services/SoundType.h"

namespace ts::MiniGame {

namespace {

Image* CardOf(Image* picture) {
    Node* card = picture ? picture->node()->parent() : nullptr;
    return card ? card->GetComponent<Image>() : nullptr;
}

void PopCard(Image* picture) {
    Node* card = picture ? picture->node()->parent() : nullptr;
    if (!card) return;
    // The card starts at nothing, overshoots to 1.03, dips to 0.98 and settles at 1, in 0.3 s
    // altogether.
    card->SetLocalScale({0, 0, 0});
    Ref<Node> ref(card);
    Sequence::Create()
        .Append(Tweens::LocalScale(ref, 1.03f, 0.1f))
        .Append(Tweens::LocalScale(ref, 0.98f, 0.1f))
        .Append(Tweens::LocalScale(ref, 1.f, 0.1f));
}

}  // namespace

// One match among the four is enough. Colours are compared by squared distance over all channels,
// alpha included: a difference of 1/255 in one channel gives about 0.000015, far above the limit,
// so only rounding noise is forgiven.
bool LogicImageInfo::Equals(const LogicImageInfo& b) const {
    const float dr = color.r - b.color.r, dg = color.g - b.color.g, db = color.b - b.color.b,
                da = color.a - b.color.a;
    const bool sameColor = dr * dr + dg * dg + db * db + da * da < 1e-10f;
    return count == b.count || sameColor || desc == b.desc || sprite == b.sprite;
}

void MiniGame_LogicGame::OnCreate() {
    // Read before any answer has faded a card. Init puts this colour back on both cards, so the
    // right card takes the left one's colour too.
    if (Image* card = CardOf(_leftImage.get())) _bgColor = card->color();
    if (_leftButton) _leftButton->onClick().AddListener([this] { LeftBtnEvent(); });
    if (_rightButton) _rightButton->onClick().AddListener([this] { RightBtnEvent(); });
}

void MiniGame_LogicGame::Init() {
    _isSettlement = false;
    if (_logicImageInfos.empty()) return;
    Random& random = Random::Current();
    const int n = static_cast<int>(_logicImageInfos.size());
    // The two draws are independent, so both sides can get the same entry, and that pair counts as
    // sharing.
    _leftInfo = _logicImageInfos[static_cast<size_t>(random.Range(0, n))];
    _rightInfo = _logicImageInfos[static_cast<size_t>(random.Range(0, n))];
    for (auto [image, info] :
         {std::pair{_leftImage.get(), &_leftInfo}, std::pair{_rightImage.get(), &_rightInfo}}) {
        if (!image) continue;
        image->SetSprite(info->sprite);
        image->SetNativeSize();
    }
    if (Image* image = _rightImage.get()) {
        // Setting the whole colour also restores the alpha, which the fade after the last answer
        // brought to 0.
        image->SetColor(_rightInfo.color);
        if (Image* card = CardOf(image)) card->SetColor(_bgColor);
    }
    if (Image* image = _leftImage.get()) {
        image->SetColor(_leftInfo.color);
        if (Image* card = CardOf(image)) card->SetColor(_bgColor);
    }
    PopCard(_rightImage.get());
    PopCard(_leftImage.get());
}

void MiniGame_LogicGame::LeftBtnEvent() {
    if (_isSettlement) return;
    Result(_leftInfo.Equals(_rightInfo));
}

void MiniGame_LogicGame::RightBtnEvent() {
    if (_isSettlement) return;
    // The exact opposite of the left button's test, so for every pair one button is right and the
    // other wrong.
    Result(!_leftInfo.Equals(_rightInfo));
}

void MiniGame_LogicGame::Result(bool isRight) {
    if (isRight) AddScore();
    SpawnResultGo(isRight, _rightImage.get());
    SpawnResultGo(isRight, _leftImage.get());
    // The wait equals the fade time, so the new pair appears when the old one has gone.
    Sequence::Create().AppendInterval(kFadeSeconds).SetLink(this).OnComplete([this] { Init(); });
}

void MiniGame_LogicGame::SpawnResultGo(bool isRight, Image* v) {
    // Set before the null check, so the buttons lock even when a picture is missing.
    _isSettlement = true;
    if (!v) return;
    SpawnMarker(isRight, v->node());
    if (isRight) {
        PlaySound(SoundType::Right, 1);
    } else {
        PlaySound(SoundType::Error, 1);
        Vibrate();
    }
    Color clear = v->color();
    clear.a = 0;
    Tweens::Color(Ref<Graphic>(v), clear, kFadeSeconds);
    if (Image* card = CardOf(v)) {
        Color c = card->color();
        c.a = 0;
        Tweens::Color(Ref<Graphic>(card), c, kFadeSeconds);
    }
}

}  // namespace ts::MiniGame

namespace ts {

void RegisterLogicGameComponents(ComponentRegistry& registry) {
    registry.Register<MiniGame::MiniGame_LogicGame>("MiniGame_LogicGame");
}

}  // namespace ts
