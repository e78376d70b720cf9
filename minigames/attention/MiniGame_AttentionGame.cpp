/*
 * Deals boards of picture tiles, plants one matching pair and judges the player's two picks. Init
 * builds a board for the current level, and each tile's button leads to TileEvent, which settles
 * the round at the second pick and, after a delay, calls Init again. A tile's node name carries
 * its picture's identity and its background sprite carries its selection, so both must be kept in
 * step with what is shown. _isSettlement blocks taps from the second pick until the next deal.
 */
#include "minigames/attention/MiniGame_AttentionGame.h"

#include <algorithm>

#include "minigames/MiniGameSupport.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "services/SoundType.h"

namespace ts::MiniGame {

namespace {

Image* Background(Node* tile) {
    return tile ? tile->GetComponent<Image>() : nullptr;
}

Image* Picture(Node* tile) {
    Node* image = tile ? tile->Find("Image") : nullptr;
    return image ? image->GetComponent<Image>() : nullptr;
}

}  // namespace

// The level counts right answers from 0, so the third one (index 3) brings 12 tiles in 3 rows.
// From index 9 on the board stays at 16 tiles, in 4 rows.
MiniGame_AttentionGame::BoardSize MiniGame_AttentionGame::BoardFor(int index) {
    if (index <= 2) return {8, 2};
    if (index <= 5) return {12, 3};
    if (index <= 8) return {16, 3};
    return {16, 4};
}

void MiniGame_AttentionGame::OnCreate() {
    _spriteIndexList.clear();
    _goList.clear();
    if (_gridLayout) _gridLayout->SetConstraint(GridConstraint::FixedRowCount);
}

void MiniGame_AttentionGame::Init() {
    _isSettlement = false;
    _spriteIndexList.clear();
    _goList.clear();
    Node* parent = _itemParent.get();
    Node* templ = _item.get();
    const BoardSize board = BoardFor(_index);
    // Every tile first gets a different picture, so with fewer sprites than tiles the redraw loop
    // below would never finish.
    if (!parent || !templ || static_cast<int>(_sprites.size()) < board.tiles) return;
    FitGrid(_gridLayout.get(), board.tiles, board.rows, kBoardMaxWidth);
    for (const auto& child : parent->children()) Destroy(child.get());

    Random& random = Random::Current();
    // Step time of the first tile's appearance; each later tile adds 0.05 s. The last of 12 tiles
    // gets 0.15 + 11 * 0.05 = 0.70 s per step, the last of 16 gets 0.05 + 15 * 0.05 = 0.80 s.
    const float base = board.tiles <= 12 ? 0.15f : 0.05f;
    const int spriteCount = static_cast<int>(_sprites.size());
    for (int i = 0; i < board.tiles; ++i) {
        Node* tile = Instantiate(*templ, parent);
        tile->SetActive(true);
        int c = random.Range(0, spriteCount);
        while (std::find(_spriteIndexList.begin(), _spriteIndexList.end(), c) != _spriteIndexList.end())
            c = random.Range(0, spriteCount);
        _spriteIndexList.push_back(c);
        Image* picture = Picture(tile);
        if (picture) {
            picture->SetSprite(_sprites[static_cast<size_t>(c)]);
            picture->SetNativeSize();
        }
        // TileEvent compares these names to judge a pair, so the name has to follow the picture.
        tile->SetName(PictureName(_sprites[static_cast<size_t>(c)]));
        Appear(tile, base + static_cast<float>(i) * 0.05f, picture);
        _goList.emplace_back(tile);
        // The listener keeps a Ref instead of the raw pointer; TileEvent returns at once if it
        // yields null.
        Ref<Node> ref(tile);
        if (auto* button = tile->GetComponent<Button>())
            button->onClick().AddListener([this, ref] { TileEvent(ref.get()); });
    }

    // The identical pair: tile c becomes a copy of tile b.
    const int b = random.Range(0, board.tiles);
    int c = random.Range(0, board.tiles);
    while (c == b) c = random.Range(0, board.tiles);
    Node* first = _goList[static_cast<size_t>(b)].get();
    Node* second = _goList[static_cast<size_t>(c)].get();
    // The name is copied along with the sprite; with the picture alone, the identical pair would
    // be judged wrong.
    second->SetName(first->name());
    if (Image* from = Picture(first))
        if (Image* to = Picture(second)) {
            to->SetSprite(from->sprite());
            to->SetNativeSize();
        }
}

void MiniGame_AttentionGame::TileEvent(Node* tile) {
    if (_isSettlement || !tile) return;
    Image* background = Background(tile);
    if (!background) return;
    // A second tap on a picked tile puts the normal sprite back and so withdraws the pick.
    background->SetSprite(background->sprite() == _btnNormalSprite ? _btnSelectedSprite : _btnNormalSprite);
    PressPulse(tile);

    std::vector<Node*> selected;
    // The picks are read back from the backgrounds, so the normal and selected sprites must
    // differ. Each tap changes one tile and play locks at two, so a third pick cannot occur.
    for (const Ref<Node>& t : _goList)
        if (Image* bg = Background(t.get()); bg && bg->sprite() == _btnSelectedSprite)
            selected.push_back(t.get());
    if (selected.size() != 2) return;

    _isSettlement = true;
    const bool right = selected[0]->name() == selected[1]->name();
    std::vector<Ref<Node>> kept;
    for (const Ref<Node>& t : _goList) {
        Node* n = t.get();
        if (!n) continue;
        if (n == selected[0] || n == selected[1]) {
            kept.push_back(t);
        } else {
            n->SetActive(false);
        }
    }
    _goList = kept;
    for (Node* n : selected) {
        if (Image* bg = Background(n)) bg->SetSprite(right ? _btnRightSprite : _btnWrongSprite);
        Ref<Node> ref(n);
        // The marker rises for 0.6 s, so the tile is hidden shortly before the new board is dealt
        // at 0.7 s.
        SpawnMarker(right, n, [ref] {
            if (Node* t = ref.get()) t->SetActive(false);
        });
    }
    if (right) {
        PlaySound(SoundType::Right, 1);
    } else {
        Vibrate();
        PlaySound(SoundType::Error, 1);
    }
    // The grid is off while only the pair is left, so it does not move the two tiles into the
    // places of the hidden ones. It is switched on again before Init, whose new tiles need it.
    if (_gridLayout) _gridLayout->SetEnabled(false);
    Sequence::Create().AppendInterval(kSettleSeconds).SetLink(this).OnComplete([this, right] {
        if (_gridLayout) _gridLayout->SetEnabled(true);
        if (right) {
            // Raised before Init so that the next deal uses the new level; a wrong pair leaves it
            // alone and gets a fresh board of the same size.
            ++_index;
            ScoreChange();
        }
        Init();
    });
}

}  // namespace ts::MiniGame
