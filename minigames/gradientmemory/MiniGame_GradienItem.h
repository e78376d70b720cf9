#pragma once
// One tile of the gradient memory game: plain white, or a target that glows in its highlight colour
// once after the deal and takes that colour for good when the player finds it.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace ts::MiniGame {

class MiniGame_GradientMemoryGame;

class MiniGame_GradienItem : public Cloneable<MiniGame_GradienItem> {
public:
    static constexpr float kGlowSeconds = 0.75f;  // to the highlight, and as long back to white

    // The tile's tap: always a pulse and the click; an answer once the board takes taps.
    void ClickEvent();
    // Glows once: to the highlight colour and back to white, holding the board's taps meanwhile.
    void HightLightAnim();
    // Found: the tile shows its highlight colour.
    bool IsRightClicked() const;

    void Reflect(Fields& f) override { f("_hightLightColor", _hightLightColor); }

    Color _hightLightColor{1.f, 0.784f, 0.239f, 1.f};
    bool _isTarget = false;
    Ref<MiniGame_GradientMemoryGame> _gradientMemory;

protected:
    void Awake() override;
};

}  // namespace ts::MiniGame
