/*
 * Runs one tile: its glow after the deal and its answer to a tap. The tile reports to the game in
 * _gradientMemory, which Init() sets, and shares that game's isAniming flag to hold taps. The
 * image colour doubles as the found state.
 */
#include "minigames/gradientmemory/MiniGame_GradienItem.h"

#include "minigames/MiniGameSupport.h"
#include "minigames/gradientmemory/MiniGame_GradientMemoryGame.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/SoundType.h"

namespace ts::MiniGame {

void MiniGame_GradienItem::Awake() {
    if (auto* button = node()->GetComponent<Button>())
        button->onClick().AddListener([this] { ClickEvent(); });
}

bool MiniGame_GradienItem::IsRightClicked() const {
    const auto* image = node()->GetComponent<Image>();
    return image && image->color() == _hightLightColor;
}

void MiniGame_GradienItem::HightLightAnim() {
    auto* image = node()->GetComponent<Image>();
    MiniGame_GradientMemoryGame* game = _gradientMemory.get();
    if (!image || !game) return;
    game->isAniming = true;
    Ref<MiniGame_GradientMemoryGame> gameRef(game);
    // Takes 0.75 s each way, 1.5 s in all. It has to end on white, because a tile left in the
    // highlight colour would count as found.
    Sequence::Create()
        .Append(Tweens::Color(Ref<Graphic>(image), _hightLightColor, kGlowSeconds))
        .Append(Tweens::Color(Ref<Graphic>(image), Color::White(), kGlowSeconds))
        .SetLink(this)
        .OnComplete([gameRef] {
            if (gameRef) gameRef->isAniming = false;
        });
}

void MiniGame_GradienItem::ClickEvent() {
    MiniGame_Frame::PressPulse(node());
    PlaySound(SoundType::Btn, 1);
    MiniGame_GradientMemoryGame* game = _gradientMemory.get();
    if (!game || game->isAniming || IsRightClicked()) return;
    game->SpawnResultGo(_isTarget, node());
    if (!_isTarget) {
        game->Clear();
        return;
    }
    // Coloured before DetermineWin(), which checks every target's colour, this one included.
    if (auto* image = node()->GetComponent<Image>()) image->SetColor(_hightLightColor);
    game->DetermineWin();
}

}  // namespace ts::MiniGame
