/*
 * Deals shuffled numbers and lets the player tap them in rising order from 1. Init fills the board
 * and connects each tile's button to ItemEvent, which checks the tapped text against _itemIndex,
 * the number due next. A right tap shrinks the tile and moves _itemIndex on; the last one raises
 * _index and calls Init again. The grid layout is on while a board is dealt and off from the first
 * accepted tap.
 */
#include "minigames/number/MiniGame_NumberGame.h"

#include <algorithm>
#include <string>

#include "core/base/MiniGameCatalogue.h"
#include "minigames/MiniGameSupport.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "services/SoundType.h"

namespace ts::MiniGame {

namespace {

Text* Number(Node* tile) {
    Node* text = tile ? tile->Find("Text") : nullptr;
    return text ? text->GetComponent<Text>() : nullptr;
}

}  // namespace

MiniGame_NumberGame::BoardSize MiniGame_NumberGame::BoardFor(int index) {
    // Each of the first three sizes lasts three boards: 6 tiles for 0 to 2, 8 for 3 to 5 and 12
    // for 6 to 8.
    if (index <= 2) return {6, 2};
    if (index <= 5) return {8, 2};
    if (index <= 8) return {12, 3};
    return {16, 4};
}

void MiniGame_NumberGame::OnCreate() {
    _spriteIndexList.clear();
    _goList.clear();
    if (_gridLayout) _gridLayout->SetConstraint(GridConstraint::FixedRowCount);
}

void MiniGame_NumberGame::Init() {
    _spriteIndexList.clear();
    _goList.clear();
    _itemIndex = 1;
    const BoardSize board = BoardFor(_index);
    FitGrid(_gridLayout.get(), board.tiles, board.rows, kBoardMaxWidth);
    Node* parent = _itemParent.get();
    Node* templ = _item.get();
    if (!parent || !templ) return;
    ClearBoard();

    Random& random = Random::Current();
    const float step = board.tiles <= 12 ? 0.02f : 0.05f;
    for (int i = 0; i < board.tiles; ++i) {
        Node* tile = Instantiate(*templ, parent);
        tile->SetActive(true);
        const int b = DrawUnused(random, board.tiles, _spriteIndexList);
        // The draw runs from 0 to tiles - 1, so one is added to show 1 to tiles.
        if (Text* number = Number(tile)) number->SetText(std::to_string(b + 1));
        Appear(tile, 0.05f + static_cast<float>(i) * step, tile->GetComponent<Image>());
        _goList.emplace_back(tile);
        Ref<Node> ref(tile);
        if (auto* button = tile->GetComponent<Button>())
            button->onClick().AddListener([this, ref] { ItemEvent(ref.get()); });
    }
    // ItemEvent switches the layout off, so it has to come back on here for the new tiles to be
    // placed.
    if (_gridLayout) _gridLayout->SetEnabled(true);
}

void MiniGame_NumberGame::ItemEvent(Node* tile) {
    // Only a tile at exactly full size takes a tap. One that is still growing, pulsing or
    // shrinking is ignored, so a found tile cannot be answered twice.
    if (!tile || tile->localScale() != Vec3{1, 1, 1}) return;
    PlaySound(SoundType::Btn, 1);
    PressPulse(tile);
    const Text* number = Number(tile);
    const bool right = number && number->text() == std::to_string(_itemIndex);
    if (right) {
        Tweens::LocalScale(Ref<Node>(tile), 0.f, kVanishSeconds);
        SpawnResultGo(_rightGo.get(), tile);
        ScoreChange();
    } else {
        SpawnResultGo(_errorGo.get(), tile);
        PlaySound(SoundType::Error, 1);
        Vibrate();
    }
    // On 6 tiles, right taps on 1 to 5 bring _itemIndex to 6, and the tap on 6 equals the tile
    // count and ends the board. A wrong tap leaves _itemIndex alone, so the same number stays due.
    if (right && _itemIndex == static_cast<int>(_goList.size())) {
        Sequence::Create().AppendInterval(kVanishSeconds).SetLink(this).OnComplete([this] {
            ++_index;
            Init();
        });
    } else if (right) {
        ++_itemIndex;
    }
    // The others keep their places while tiles shrink away.
    if (_gridLayout) _gridLayout->SetEnabled(false);
}

void MiniGame_NumberGame::SpawnResultGo(Node* marker, Node* target) {
    // A null marker counts as wrong, even when _rightGo is null too.
    SpawnMarker(marker && marker == _rightGo.get(), target);
}

}  // namespace ts::MiniGame

namespace ts {

void RegisterNumberGameComponents(ComponentRegistry& registry) {
    registry.Register<MiniGame::MiniGame_NumberGame>("MiniGame_NumberGame");
}

}  // namespace ts
