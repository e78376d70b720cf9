/*
 * Deals cards in pairs, compares the cards that are open and moves on when all are matched. Init
 * builds the board and hands each card this game; an opened card comes in through AddItem, which
 * judges it once a second is there. _memoryItems holds the open cards, at most two through
 * AddItem, and RemoveItem frees their places. Every match schedules DetermineWin, which reads the
 * cards' own status and leads back to Init with a higher _index.
 */
#include "minigames/memory/MiniGame_MemoryGame.h"

#include <algorithm>

#include "core/base/MiniGameCatalogue.h"
#include "minigames/MiniGameSupport.h"
#include "minigames/memory/MiniGame_MemoryItem.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "services/SoundType.h"

namespace ts::MiniGame {

namespace {

Image* Picture(Node* card) {
    Node* image = card ? card->Find("Content/Image") : nullptr;
    return image ? image->GetComponent<Image>() : nullptr;
}

}  // namespace

MiniGame_MemoryGame::BoardSize MiniGame_MemoryGame::BoardFor(int index) {
    switch (index) {
        case 0:
            return {6, 2};
        case 1:
            return {8, 2};
        case 2:
            return {12, 3};
        default:
            return {16, 4};
    }
}

void MiniGame_MemoryGame::OnCreate() {
    _goList.clear();
    _spriteIndexList.clear();
    _memoryItems.clear();
    if (_gridLayout) _gridLayout->SetConstraint(GridConstraint::FixedRowCount);
}

void MiniGame_MemoryGame::Init() {
    _goList.clear();
    _memoryItems.clear();
    _spriteIndexList.clear();
    const BoardSize board = BoardFor(_index);
    Node* parent = _itemParent.get();
    Node* templ = _item.get();
    // Every card first draws a picture of its own, so the pool needs as many pictures as the board
    // has cards, although half of them are replaced below. With too few, the function leaves
    // before ClearBoard and the old cards stay.
    if (!parent || !templ || static_cast<int>(_sprites.size()) < board.tiles) return;
    FitGrid(_gridLayout.get(), board.tiles, board.rows, kBoardMaxWidth);
    ClearBoard();

    Random& random = Random::Current();
    const int half = board.tiles / 2;
    const float step = board.tiles <= 12 ? 0.03f : 0.05f;
    const int spriteCount = static_cast<int>(_sprites.size());
    std::vector<int> groupA, groupB;
    for (int i = 0; i < board.tiles; ++i) {
        Node* card = Instantiate(*templ, parent);
        card->SetActive(true);
        Node* content = card->Find("Content");
        Appear(card, 0.05f + static_cast<float>(i) * step,
               content ? content->GetComponent<Image>() : nullptr);
        const int c = DrawUnused(random, spriteCount, _spriteIndexList);
        if (Image* picture = Picture(card)) {
            picture->SetSprite(_sprites[static_cast<size_t>(c)]);
            picture->SetNativeSize();
        }
        if (auto* item = card->GetComponent<MiniGame_MemoryItem>()) item->Init(this);
        _goList.emplace_back(card);
        // A random choice puts each card in a group until one group is full, and the rest go to
        // the other, so both end with half the cards. On 6 cards, if 0, 1 and 3 fall to groupA,
        // then 2, 4 and 5 make groupB, and the pairs are 0-2, 1-4 and 3-5.
        const bool toB = random.Range(0, 2) == 1;
        if (toB) {
            (static_cast<int>(groupB.size()) < half ? groupB : groupA).push_back(i);
        } else {
            (static_cast<int>(groupA.size()) < half ? groupA : groupB).push_back(i);
        }
    }
    for (int j = 0; j < half; ++j) {
        Image* a = Picture(_goList[static_cast<size_t>(groupA[static_cast<size_t>(j)])].get());
        Image* b = Picture(_goList[static_cast<size_t>(groupB[static_cast<size_t>(j)])].get());
        if (!a || !b) continue;
        // The groupA card gives up its own picture for its partner's, so the groupB pictures are
        // the ones that appear twice.
        a->SetSprite(b->sprite());
        a->SetNativeSize();
        b->SetNativeSize();
    }
}

void MiniGame_MemoryGame::AddItem(MiniGame_MemoryItem* item) {
    // A third card is turned away while two are being judged, and the same card cannot count
    // twice, or it would match itself.
    if (!item || _memoryItems.size() >= 2) return;
    for (const auto& open : _memoryItems)
        if (open.get() == item) return;
    _memoryItems.emplace_back(item);
    if (_memoryItems.size() == 1) return;

    MiniGame_MemoryItem* first = _memoryItems[0].get();
    MiniGame_MemoryItem* second = _memoryItems[1].get();
    if (!first || !second) return;
    // Cards match when they hold the same sprite object, which is what the pairing in Init gives
    // them.
    const bool match = first->GetSprite() == second->GetSprite();
    Node* mark = (match ? _rightGo : _errorGo).get();
    first->DetermineResults(match, mark);
    second->DetermineResults(match, mark);
    if (!match) {
        Vibrate();
        PlaySound(SoundType::Error, 1);
        return;
    }
    PlaySound(SoundType::Right, 1);
    // The check waits because a card becomes Successful only after its pulse and mark; an
    // immediate check would find the last pair unfinished.
    Sequence::Create().AppendInterval(kWinDelay).SetLink(this).OnComplete([this] { DetermineWin(); });
    ScoreChange();
}

void MiniGame_MemoryGame::RemoveItem(MiniGame_MemoryItem* item) {
    // Dead references go as well, so a destroyed card cannot keep one of the two places.
    std::erase_if(_memoryItems, [item](const Ref<MiniGame_MemoryItem>& r) { return !r || r.get() == item; });
}

void MiniGame_MemoryGame::DetermineWin() {
    // Without this an empty list would pass the loop below and count as a cleared board.
    if (_goList.empty()) return;
    for (const Ref<Node>& card : _goList) {
        auto* item = card ? card->GetComponent<MiniGame_MemoryItem>() : nullptr;
        if (!item || item->GetStatus() != MemoryItemStatus::Successful) return;
    }
    for (const Ref<Node>& card : _goList) Tweens::LocalScale(card, 0.f, kClearSeconds);
    Sequence::Create().AppendInterval(kClearSeconds).SetLink(this).OnComplete([this] {
        ++_index;
        Init();
    });
}

}  // namespace ts::MiniGame

namespace ts {

void RegisterMemoryGameComponents(ComponentRegistry& registry) {
    registry.Register<MiniGame::MiniGame_MemoryGame>("MiniGame_MemoryGame");
    registry.Register<MiniGame::MiniGame_MemoryItem>("MiniGame_MemoryItem");
}

}  // namespace ts
