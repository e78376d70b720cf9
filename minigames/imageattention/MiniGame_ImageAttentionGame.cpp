/*
 * Deals boards of three pictures and carries one picture from each board to the next as the one to
 * find. Start deals the first board or starts the first look, StartGame waits and calls Init, and
 * from then on each answer goes through SpawnResultGo, whose marker callback picks the next target
 * and calls Init again. targetSprite must therefore be chosen while the old tiles are still there.
 * _oldSprites bars recent pictures from the draw, so that the target is the only repeat.
 */
#include "minigames/imageattention/MiniGame_ImageAttentionGame.h"

#include <algorithm>
#include <string>

#include "core/base/MiniGameCatalogue.h"
#include "minigames/MiniGameSupport.h"
#include "minigames/imageattention/MiniGame_ImageAttentionItem.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "services/SoundType.h"

namespace ts::MiniGame {

namespace {

// An empty path means the tile itself. A missing tile, child or Image gives null, so callers test
// the result.
Image* ImageAt(Node* tile, std::string_view path) {
    Node* n = path.empty() ? tile : (tile ? tile->Find(path) : nullptr);
    return n ? n->GetComponent<Image>() : nullptr;
}

bool Holds(const std::vector<SpritePtr>& list, const SpritePtr& sprite) {
    return std::find(list.begin(), list.end(), sprite) != list.end();
}

}  // namespace

SpritePtr MiniGame_ImageAttentionGame::PictureOf(Node* tile) {
    Image* picture = ImageAt(tile, "Content/Image");
    return picture ? picture->sprite() : nullptr;
}

std::vector<Node*> MiniGame_ImageAttentionGame::Tiles() const {
    std::vector<Node*> tiles;
    if (Node* parent = _itemParent.get())
        for (const auto& child : parent->children())
            if (!child->isDying()) tiles.push_back(child.get());
    return tiles;
}

void MiniGame_ImageAttentionGame::Start() {
    // Behind the guide the frame has not dealt yet; without it, the first look starts at once.
    if (GuideShowing())
        Init();
    else
        StartGame();
}

void MiniGame_ImageAttentionGame::Init() {
    if (_gridLayout) _gridLayout->SetCount(kTiles);
    Node* parent = _itemParent.get();
    Node* templ = _item.get();
    if (!parent || !templ) return;
    // A new board leaves out the pictures of the previous one and of the one before it.
    std::vector<SpritePtr> previous;
    // Read before ClearBoard, since Tiles leaves out tiles that are going away.
    for (Node* tile : Tiles()) previous.push_back(PictureOf(tile));
    ClearBoard();

    std::vector<int> drawn;
    std::vector<int> allowed;
    for (int k = 0; k < static_cast<int>(_sprites.size()); ++k)
        if (_sprites[k] && !Holds(_oldSprites, _sprites[k])) allowed.push_back(k);
    // Two boards in a row share the target, so six remembered entries name at most five pictures.
    // A pool of nine different ones then leaves four for the three tiles. The check comes after
    // ClearBoard, so a failed deal leaves the board empty.
    if (allowed.size() < static_cast<size_t>(kTiles)) {
        LogError("MiniGame_ImageAttentionGame: the picture pool has " + std::to_string(_sprites.size()) +
                 " pictures, too few for a board that leaves out the last two; no board is dealt");
        return;
    }

    Random& random = Random::Current();
    const int target = random.Range(0, kTiles);
    std::vector<SpritePtr> dealt;
    for (int a = 0; a < kTiles; ++a) {
        Node* tile = Instantiate(*templ, parent);
        tile->SetActive(true);
        const float d = 0.05f + static_cast<float>(a) * 0.05f;
        Appear(tile, d, ImageAt(tile, ""));
        for (std::string_view part : {"Content", "Content/Image"})
            if (Image* image = ImageAt(tile, part)) {
                image->SetColor({1, 1, 1, 0});
                Tweens::Color(Ref<Graphic>(image), Color::White(), d);
            }
        // A picture neither drawn for this board nor on the last two.
        const auto pick = allowed.begin() + random.Range(0, static_cast<int>(allowed.size()));
        const int k = *pick;
        // Taking the pick out of the list keeps a picture from being drawn twice on one board.
        allowed.erase(pick);
        drawn.push_back(k);
        if (auto* item = tile->GetComponent<MiniGame_ImageAttentionItem>()) item->Reload(this);
        SpritePtr shown = _sprites[k];
        if (a == target) {
            // On the first deal targetSprite is null and takes the picture drawn for this tile,
            // which makes it the one to find on the second board. Later the tile shows
            // targetSprite instead, and the picture drawn for it goes unused.
            if (targetSprite)
                shown = targetSprite;
            else
                targetSprite = shown;
        }
        if (Image* picture = ImageAt(tile, "Content/Image")) picture->SetSprite(shown);
        dealt.push_back(shown);
    }
    _oldSprites = previous;
    _oldSprites.insert(_oldSprites.end(), dealt.begin(), dealt.end());
}

void MiniGame_ImageAttentionGame::StartGame() {
    // These pictures may already be listed from the deal. Repeats do no harm, because the list is
    // only searched and the next Init replaces it.
    for (Node* tile : Tiles()) _oldSprites.push_back(PictureOf(tile));
    Sequence::Create().AppendInterval(kFirstLookSeconds).SetLink(this).OnComplete([this] {
        isStart = true;
        Init();
    });
}

void MiniGame_ImageAttentionGame::SpawnResultGo(bool isRight, Node* v) {
    isAniming = true;
    // The callback holds a Ref instead of a bare this, so it can tell when the game is gone by the
    // time the marker has risen. The target is drawn from the answered board before Init clears
    // it, and both right and wrong answers take this path.
    SpawnMarker(isRight, v, [self = Ref<MiniGame_ImageAttentionGame>(this)] {
        MiniGame_ImageAttentionGame* game = self.get();
        if (!game) return;
        game->isAniming = false;
        const std::vector<Node*> tiles = game->Tiles();
        if (!tiles.empty())
            game->targetSprite = PictureOf(tiles[Random::Current().Range(0, static_cast<int>(tiles.size()))]);
        game->Init();
    });
    if (isRight) {
        ScoreChange();
        PlaySound(SoundType::Right, 1);
    } else {
        PlaySound(SoundType::Error, 1);
    }
}

}  // namespace ts::MiniGame

namespace ts {

void RegisterImageAttentionGameComponents(ComponentRegistry& registry) {
    registry.Register<MiniGame::MiniGame_ImageAttentionGame>("MiniGame_ImageAttentionGame");
    registry.Register<MiniGame::MiniGame_ImageAttentionItem>("MiniGame_ImageAttentionItem");
}

}  // namespace ts
