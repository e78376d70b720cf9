#pragma once
// The image attention game: boards of three pictures. The player looks at the first board for 3 s;
// from then on every board holds exactly one picture of the board before it, and the player taps
// it. Right or wrong, the next board follows once the answer's marker has risen. A new board never
// shows a picture of the last two boards other than the one to find.
#include <vector>

#include "core/base/MiniGameCatalogue.h"
#include "minigames/MiniGame_Board.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/GridLayout.h"

namespace ts::MiniGame {

class MiniGame_ImageAttentionGame : public Cloneable<MiniGame_ImageAttentionGame, MiniGame_Board> {
public:
    // This game's row of the catalogue.
    static constexpr const MiniGameRow& kRow = MiniGameNamed("ImageAttentionGame");
    static constexpr int kTiles = 3;
    static constexpr float kFirstLookSeconds = 3;

    MiniGame_ImageAttentionGame()
        : Cloneable(Settings{120, "Mini_Guide6", kRow.scoreKey, 2, kRow.titleKey}) {}

    void Init() override;
    // Starts play after the first look: 3 s later the first board to answer is dealt.
    void StartGame();
    // Shows an answer on tile v and deals the next board when its marker has risen.
    void SpawnResultGo(bool isRight, Node* v);
    Text* BestScoreLabel() override { return _bestScoreText.get(); }

    // The picture a tile shows ("Content/Image").
    static SpritePtr PictureOf(Node* tile);

    void Reflect(Fields& f) override {
        ReflectFrame(f);
        f("_bestScoreText", _bestScoreText);
        ReflectBoard(f);
        f("_sprites", _sprites);
    }

    Ref<Text> _bestScoreText;
    std::vector<SpritePtr> _sprites;     // the picture pool, at least 9
    bool isAniming = false;              // an answer is being shown
    bool isStart = false;                // the first look is over
    SpritePtr targetSprite;              // the picture to find on the next board
    std::vector<SpritePtr> _oldSprites;  // pictures of the last two boards

protected:
    // The first board is dealt at creation, also behind the guide; play starts when the guide
    // closes, or at once when there is none.
    bool WaitsForGuide() const override { return true; }
    void OnGuideClosed() override { StartGame(); }
    void Start() override;

private:
    // The tiles of the board on show (not those already leaving).
    std::vector<Node*> Tiles() const;
};

}  // namespace ts::MiniGame
