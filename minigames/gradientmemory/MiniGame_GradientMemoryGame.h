#pragma once
// The gradient memory game: a grid of plain tiles of which about half glow once after the deal; the
// player then taps exactly the tiles that glowed. Finding them all scores 15 points and deals a
// larger board (9, 12, 16, then 25 tiles); a tile that did not glow deals a fresh board of the same
// size. A game that runs out of time advances the mini-game achievements.
#include <vector>

#include "core/base/MiniGameCatalogue.h"
#include "minigames/MiniGame_Board.h"
#include "minigames/gradientmemory/MiniGame_GradienItem.h"
#include "platform/ui/GridLayout.h"

namespace ts::MiniGame {

class MiniGame_GradientMemoryGame : public Cloneable<MiniGame_GradientMemoryGame, MiniGame_Board> {
public:
    // This game's row of the catalogue.
    static constexpr const MiniGameRow& kRow = MiniGameNamed("GradientMemoryGame");
    static constexpr float kGlowDelay = 1;        // from the deal to the glow
    static constexpr float kClearSeconds = 0.3f;  // the board shrinks away
    static constexpr Vec2 kLargestCell{120, 120};

    MiniGame_GradientMemoryGame()
        : Cloneable(Settings{120, "Mini_Guide5", kRow.scoreKey, 15, kRow.titleKey}) {}

    static BoardSize BoardFor(int index);

    void Init() override;
    // Every target found: the points, a larger board.
    void DetermineWin();
    // The board shrinks away and the next one is dealt.
    void Clear();
    void SpawnResultGo(bool isRight, Node* tile);
    // A game that ends because its time ran out records a step of the mini-game achievements first.
    void ResultEvent() override;
    Text* BestScoreLabel() override { return _bestScoreText.get(); }

    void Reflect(Fields& f) override {
        ReflectFrame(f);
        f("_bestScoreText", _bestScoreText);
        ReflectBoard(f);
    }

    Ref<Text> _bestScoreText;
    std::vector<Ref<MiniGame_GradienItem>> _goList;  // the targets of the board
    // Dealing, glowing or clearing: taps are ignored.
    bool isAniming = false;
    // Deals that drew no target and were drawn again (a board without a target could not be won).
    int redeals = 0;

protected:
    void OnCreate() override;
    bool WaitsForGuide() const override { return true; }

private:
    Vec2 _panelCellSize{200, 200};
};

}  // namespace ts::MiniGame
