/*
 * Runs a cycle: Init deals a board and draws its targets, a delayed callback makes them glow, and
 * a finished board goes through Clear back into Init. Tiles reach the game through the
 * _gradientMemory reference that Init gives them, and both the glow and the win check walk
 * _goList. Init and Clear raise isAniming and nothing here lowers it, so taps stay held until the
 * glow of a target releases them.
 */
#include "minigames/gradientmemory/MiniGame_GradientMemoryGame.h"

#include "achievements/AchievementDataHandler.h"
#include "core/base/MiniGameCatalogue.h"
#include "minigames/MiniGameSupport.h"
#include "minigames/gradientmemory/MiniGame_GradienItem.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "services/SoundType.h"

namespace ts::MiniGame {

// Index 0 gives 9 tiles, 1 gives 12, 2 to 4 stay on 16, and from 5 on every board has 25.
MiniGame_GradientMemoryGame::BoardSize MiniGame_GradientMemoryGame::BoardFor(int index) {
    if (index <= 0) return {9, 3};
    if (index == 1) return {12, 3};
    if (index <= 4) return {16, 4};
    return {25, 5};
}

void MiniGame_GradientMemoryGame::OnCreate() {
    _goList.clear();
    if (_gridLayout) {
        _gridLayout->SetConstraint(GridConstraint::FixedRowCount);
        // Kept before any board changes it: Init sets another cell size for 25 tiles and needs
        // this one for all smaller boards.
        _panelCellSize = _gridLayout->cellSize();
    }
}

void MiniGame_GradientMemoryGame::Init() {
    isAniming = true;
    _goList.clear();
    const BoardSize board = BoardFor(_index);
    if (_gridLayout) _gridLayout->SetCellSize(board.tiles == 25 ? kLargestCell : _panelCellSize);
    FitGrid(_gridLayout.get(), board.tiles, board.rows, kBoardMaxWidth);
    Node* parent = _itemParent.get();
    Node* templ = _item.get();
    if (!parent || !templ) return;
    ClearBoard();

    const float step = board.tiles <= 12 ? 0.03f : 0.05f;
    std::vector<MiniGame_GradienItem*> tiles;
    for (int i = 0; i < board.tiles; ++i) {
        Node* tile = Instantiate(*templ, parent);
        tile->SetActive(true);
        Appear(tile, 0.05f + static_cast<float>(i) * step, tile->GetComponent<Image>());
        if (auto* item = tile->GetComponent<MiniGame_GradienItem>()) {
            item->_gradientMemory = this;
            tiles.push_back(item);
        }
    }
    // Each tile is a target with even chance. A draw without any target could never be won and
    // would hold the taps for good, so it is drawn again.
    Random& random = Random::Current();
    // Each pass draws every tile afresh. With 9 tiles a pass has a 1 in 512 chance of giving no
    // target. Without any tile component the loop must be skipped, since _goList would stay empty
    // and it would never end.
    while (!tiles.empty()) {
        for (MiniGame_GradienItem* item : tiles) {
            item->_isTarget = random.Range(0, 2) == 0;
            if (item->_isTarget) _goList.emplace_back(item);
        }
        if (!_goList.empty()) break;
        ++redeals;
    }

    Sequence::Create().AppendInterval(kGlowDelay).SetLink(this).OnComplete([this] {
        for (const Ref<MiniGame_GradienItem>& target : _goList)
            if (target) target->HightLightAnim();
    });
}

void MiniGame_GradientMemoryGame::SpawnResultGo(bool isRight, Node* tile) {
    SpawnMarker(isRight, tile);
    if (isRight) {
        PlaySound(SoundType::Right, 1);
    } else {
        Vibrate();
        PlaySound(SoundType::Error, 1);
    }
}

void MiniGame_GradientMemoryGame::DetermineWin() {
    for (const Ref<MiniGame_GradienItem>& target : _goList)
        if (target && !target->IsRightClicked()) return;
    // Raised before Clear, because the Init that ends Clear sizes the new board by it. Clear
    // called without this step deals the same size again.
    ++_index;
    ScoreChange();
    PlaySound(SoundType::Right, 1);
    Clear();
}

void MiniGame_GradientMemoryGame::Clear() {
    // The board is leaving: taps count no more until the next one has glowed.
    isAniming = true;
    if (Node* parent = _itemParent.get())
        for (const auto& child : parent->children())
            Tweens::LocalScale(Ref<Node>(child.get()), 0.f, kClearSeconds);
    Sequence::Create().AppendInterval(kClearSeconds).SetLink(this).OnComplete([this] { Init(); });
}

void MiniGame_GradientMemoryGame::ResultEvent() {
    // The frame sets the elapsed time to the game's length just before it ends a game by time.
    if (!Ended() && _currentTime >= _gameTime)
        AchievementDataHandler::instance().SaveTypeInfo(AchievementType::Mini1);
    MiniGame_Frame::ResultEvent();
}

}  // namespace ts::MiniGame

namespace ts {

void RegisterGradientMemoryGameComponents(ComponentRegistry& registry) {
    registry.Register<MiniGame::MiniGame_GradientMemoryGame>("MiniGame_GradientMemoryGame");
    registry.Register<MiniGame::MiniGame_GradienItem>("MiniGame_GradienItem");
}

}  // namespace ts
