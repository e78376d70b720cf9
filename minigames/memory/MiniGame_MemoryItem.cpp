/*
 * Runs one card through its states: None during the preview, then Cover and Open in turn, and
 * Successful once matched. A tap turns the card, and after opening it reports to the game, which
 * calls DetermineResults() on both cards of a pair. The game's isAniming flag is shared by all
 * cards: a turning card sets it, and taps are ignored until it is cleared.
 */
#include "minigames/memory/MiniGame_MemoryItem.h"

#include "minigames/MiniGameSupport.h"
#include "minigames/memory/MiniGame_MemoryGame.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/SoundType.h"

namespace ts::MiniGame {

namespace {

constexpr float kHalfTurn = 0.1f;

// Linear easing lets two quarter turns in a row look like one steady half turn, and makes half the
// time equal half the angle.
Tween Turn(Node* node, float degrees, float seconds) {
    return Tweens::Rotate(Ref<Node>(node), {0, degrees, 0}, seconds).SetEase(Ease::Linear);
}

}  // namespace

void MiniGame_MemoryItem::Awake() {
    if (auto* button = node()->GetComponent<Button>()) button->onClick().AddListener([this] { BtnEvent(); });
}

void MiniGame_MemoryItem::Init(MiniGame_MemoryGame* game) {
    _memoryGame = game;
    _itemStatus = MemoryItemStatus::None;
    // The status stays None for these 4 s, and BtnEvent() has no branch for None, so the preview
    // cannot be tapped away.
    Sequence::Create().AppendInterval(kPreviewSeconds).SetLink(this).OnComplete([this] { Cover(); });
}

SpritePtr MiniGame_MemoryItem::GetSprite() const {
    Node* image = node()->Find("Content/Image");
    auto* picture = image ? image->GetComponent<Image>() : nullptr;
    return picture ? picture->sprite() : nullptr;
}

void MiniGame_MemoryItem::Cover() {
    if (_itemStatus == MemoryItemStatus::Cover) return;
    MiniGame_MemoryGame* game = _memoryGame.get();
    if (game) {
        // A card turned back by the player must give up its place among the open ones, or it would
        // be compared with the next card.
        game->RemoveItem(this);
        game->isAniming = true;
    }
    _itemStatus = MemoryItemStatus::Cover;
    Node* mask = node()->Find("Mask");
    Node* content = node()->Find("Content");
    if (!mask || !content) return;
    // One handle in the completion: it stays within std::function's own storage (no allocation).
    Ref<MiniGame_MemoryItem> self(this);
    Turn(mask, 90, kHalfTurn);
    Turn(content, 90, kHalfTurn).OnComplete([self] {
        MiniGame_MemoryItem* item = self.get();
        Node* m = item ? item->node()->Find("Mask") : nullptr;
        Node* c = item ? item->node()->Find("Content") : nullptr;
        if (!m || !c) return;
        // The mask appears between the two 90-degree turns, 0.1 s into the 0.2 s movement.
        m->SetActive(true);
        Turn(m, 90, kHalfTurn);
        Turn(c, 90, kHalfTurn).OnComplete([gameRef = item->_memoryGame] {
            if (MiniGame_MemoryGame* g = gameRef.get()) g->isAniming = false;
        });
    });
}

void MiniGame_MemoryItem::Open() {
    if (_itemStatus == MemoryItemStatus::Open) return;
    MiniGame_MemoryGame* game = _memoryGame.get();
    if (game) game->isAniming = true;
    _itemStatus = MemoryItemStatus::Open;
    Node* mask = node()->Find("Mask");
    Node* content = node()->Find("Content");
    if (!mask || !content) return;
    Ref<Node> maskRef(mask);
    Ref<MiniGame_MemoryItem> self(this);
    Turn(content, 180, 2 * kHalfTurn);
    Turn(mask, 180, 2 * kHalfTurn).OnComplete([self] {
        MiniGame_MemoryItem* item = self.get();
        if (!item) return;
        if (MiniGame_MemoryGame* g = item->_memoryGame.get()) {
            // Cleared before AddItem(). If this is the second card, the full list of open cards
            // takes over blocking taps while the result is shown.
            g->isAniming = false;
            g->AddItem(item);
        }
    });
    // Hides the mask after 0.1 s, halfway through the 0.2 s half turn, to uncover the picture.
    Sequence::Create().AppendInterval(kHalfTurn).SetLink(this).OnComplete([maskRef] {
        if (Node* m = maskRef.get()) m->SetActive(false);
    });
}

void MiniGame_MemoryItem::BtnEvent() {
    MiniGame_MemoryGame* game = _memoryGame.get();
    // Two listed cards mean that a comparison is still being shown, so no other card may turn.
    if (!game || _itemStatus == MemoryItemStatus::Successful || game->GetMemoryItems().size() >= 2 ||
        game->isAniming)
        return;
    // Tapping the single open card again turns it back without a comparison.
    if (_itemStatus == MemoryItemStatus::Open) {
        PlaySound(SoundType::Btn, 1);
        Cover();
    } else if (_itemStatus == MemoryItemStatus::Cover) {
        PlaySound(SoundType::Btn, 1);
        Open();
    }
}

// The status changes only after the 0.3 s pulse, so until then both cards stay Open and listed.
// The mark is just tested for presence; the result decides which marker is spawned.
void MiniGame_MemoryItem::DetermineResults(bool result, Node* mark) {
    Ref<Node> card(node());
    Ref<Node> markRef(mark);
    Ref<MiniGame_MemoryItem> self(this);
    Sequence::Create()
        .Append(Tweens::LocalScale(card, 1.1f, 0.1f))
        .Append(Tweens::LocalScale(card, 0.9f, 0.1f))
        .Append(Tweens::LocalScale(card, 1.f, 0.1f))
        .OnComplete([self, markRef, result] {
            MiniGame_MemoryItem* item = self.get();
            if (!item) return;
            MiniGame_MemoryGame* game = item->_memoryGame.get();
            if (game && markRef) game->SpawnMarker(result, item->node(), {}, item->node());
            if (result)
                item->_itemStatus = MemoryItemStatus::Successful;
            else
                item->Cover();
            // Frees the place of a matched card. After a mismatch Cover() has already done so, and
            // this call finds nothing to remove.
            if (game) game->RemoveItem(item);
        });
}

}  // namespace ts::MiniGame
