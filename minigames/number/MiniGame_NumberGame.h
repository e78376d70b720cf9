#pragma once
// The number game: a board of tiles numbered 1 to n in random places. The player taps the numbers in
// ascending order; each right tap removes its tile and scores a point, a wrong tap shows a wrong
// marker. When the last number is tapped, the next (larger) board follows 0.3 s later.
#include <vector>

#include "core/base/MiniGameCatalogue.h"
#include "minigames/MiniGame_Board.h"
#include "platform/ui/GridLayout.h"

namespace ts::MiniGame {

class MiniGame_NumberGame : public Cloneable<MiniGame_NumberGame, MiniGame_Board> {
public:
    // This game's row of the catalogue.
    static constexpr const MiniGameRow& kRow = MiniGameNamed("NumberGame");
    static constexpr float kVanishSeconds = 0.3f;

    MiniGame_NumberGame() : Cloneable(Settings{60, "Mini_Guide3", kRow.scoreKey, 1, kRow.titleKey}) {}

    static BoardSize BoardFor(int index);

    void Init() override;
    // A tap on a tile. A tile that is not at scale 1 (appearing, pulsing or removed) takes none.
    void ItemEvent(Node* tile);
    // The result marker over `target`, from the template `marker` (_rightGo or _errorGo).
    void SpawnResultGo(Node* marker, Node* target);
    Text* BestScoreLabel() override { return _bestScoreText.get(); }

    void Reflect(Fields& f) override {
        ReflectFrame(f);
        f("_bestScoreText", _bestScoreText);
        ReflectBoard(f);
    }

    Ref<Text> _bestScoreText;
    int _itemIndex = 1;                 // the number expected next
    std::vector<int> _spriteIndexList;  // the numbers placed on the board, less one
    std::vector<Ref<Node>> _goList;     // the board's tiles in creation order

protected:
    void OnCreate() override;
};

}  // namespace ts::MiniGame
