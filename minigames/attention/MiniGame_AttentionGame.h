#pragma once
// The attention game: a board of picture tiles of which exactly two show the same picture. The
// player selects two tiles; the identical pair scores and makes the next board larger, and either
// way a new board follows 0.7 s after the second selection.
#include <vector>

#include "minigames/MiniGame_Frame.h"
#include "platform/ui/GridLayout.h"

namespace ts::MiniGame {

class MiniGame_AttentionGame : public Cloneable<MiniGame_AttentionGame, MiniGame_Frame> {
public:
    static constexpr float kSettleSeconds = 0.7f;

    MiniGame_AttentionGame()
        : Cloneable(Settings{90, "Mini_Guide1", "MINIGAME_ATTENTIONGAME_SCORE", 5, "Mini_Attention"}) {}

    // Tiles and rows of the board for a level.
    struct BoardSize {
        int tiles;
        int rows;
    };
    static BoardSize BoardFor(int index);

    void Init() override;
    void TileEvent(Node* tile);
    Text* BestScoreLabel() override { return _scoreText.get(); }

    void Reflect(Fields& f) override {
        ReflectFrame(f);
        f("_scoreText", _scoreText);
        f("_gridLayout", _gridLayout);
        f("_item", _item);
        f("_itemParent", _itemParent);
        f("_sprites", _sprites);
        f("_btnNormalSprite", _btnNormalSprite);
        f("_btnSelectedSprite", _btnSelectedSprite);
        f("_btnRightSprite", _btnRightSprite);
        f("_btnWrongSprite", _btnWrongSprite);
    }

    Ref<Text> _scoreText;
    Ref<GridLayout> _gridLayout;
    Ref<Node> _item;
    Ref<Node> _itemParent;
    std::vector<SpritePtr> _sprites;
    SpritePtr _btnNormalSprite;
    SpritePtr _btnSelectedSprite;  // picked, not yet judged
    // The judged pair's look: green for the identical pair, red for two that differ.
    SpritePtr _btnRightSprite;
    SpritePtr _btnWrongSprite;
    std::vector<int> _spriteIndexList;
    std::vector<Ref<Node>> _goList;
    bool _isSettlement = false;

protected:
    void OnCreate() override;
};

}  // namespace ts::MiniGame
