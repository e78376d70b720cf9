#pragma once
// One card of the memory game: shown face up for 4 s after it is dealt, then turned face down; a tap
// turns it over, and the screen compares the two open cards.
#include "platform/scene/Component.h"
#include "platform/scene/Sprite.h"

namespace ts::MiniGame {

class MiniGame_MemoryGame;

enum class MemoryItemStatus { None = 0, Cover = 1, Open = 2, Successful = 3 };

class MiniGame_MemoryItem : public Cloneable<MiniGame_MemoryItem> {
public:
    static constexpr float kPreviewSeconds = 4;

    void Init(MiniGame_MemoryGame* game);
    void Cover();
    void Open();
    void BtnEvent();
    // The card's part after a comparison: a pulse, then the mark rises from the card and the card
    // is matched or turned face down again.
    void DetermineResults(bool result, Node* mark);
    SpritePtr GetSprite() const;
    MemoryItemStatus GetStatus() const { return _itemStatus; }

    MemoryItemStatus _itemStatus = MemoryItemStatus::None;
    Ref<MiniGame_MemoryGame> _memoryGame;

protected:
    void Awake() override;
};

}  // namespace ts::MiniGame
