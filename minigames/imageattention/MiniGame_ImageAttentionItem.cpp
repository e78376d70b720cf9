/*
 * Turns a tap on a tile into an answer for the game that dealt it. Reload() supplies the game and
 * clears the one-answer flag.
 */
#include "minigames/imageattention/MiniGame_ImageAttentionItem.h"

#include "minigames/imageattention/MiniGame_ImageAttentionGame.h"
#include "platform/ui/Button.h"

namespace ts::MiniGame {

void MiniGame_ImageAttentionItem::Awake() {
    if (auto* button = node()->GetComponent<Button>()) button->onClick().AddListener([this] { BtnEvent(); });
}

void MiniGame_ImageAttentionItem::Reload(MiniGame_ImageAttentionGame* game) {
    _imageAttentionGame = game;
    _isClicked = false;
}

void MiniGame_ImageAttentionItem::BtnEvent() {
    MiniGame_Frame::PressPulse(node());
    MiniGame_ImageAttentionGame* game = _imageAttentionGame.get();
    // isStart is false during the first look, and isAniming is true while a marker is showing.
    if (!game || !game->isStart || game->isAniming || _isClicked) return;
    _isClicked = true;
    const SpritePtr shown = MiniGame_ImageAttentionGame::PictureOf(node());
    // The null test keeps a tile without a picture from matching an unset target.
    game->SpawnResultGo(shown && shown == game->targetSprite, node());
}

}  // namespace ts::MiniGame
