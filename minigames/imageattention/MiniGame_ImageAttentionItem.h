#pragma once
// One tile of the image attention game: a framed picture that the player taps once per board.
#include "platform/scene/Component.h"

namespace ts::MiniGame {

class MiniGame_ImageAttentionGame;

class MiniGame_ImageAttentionItem : public Cloneable<MiniGame_ImageAttentionItem> {
public:
    void Reload(MiniGame_ImageAttentionGame* game);
    // The tile's tap: always a press pulse; an answer while the game takes one and the tile has not
    // been answered yet.
    void BtnEvent();

    Ref<MiniGame_ImageAttentionGame> _imageAttentionGame;
    bool _isClicked = false;

protected:
    void Awake() override;
};

}  // namespace ts::MiniGame
