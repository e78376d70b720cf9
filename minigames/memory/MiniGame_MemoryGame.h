#pragma once
// The memory game: a board of face-up cards is shown for 4 s, then every card turns face down; the
// player turns two at a time and scores for each pair with the same picture. A cleared board is
// followed by a larger one (6, 8, 12, then 16 cards).
#include <vector>

#include "core/base/MiniGameCatalogue.h"
#include "minigames/MiniGame_Board.h"
#include "platform/ui/GridLayout.h"

namespace ts::MiniGame {

class MiniGame_MemoryItem;

class MiniGame_MemoryGame : public Cloneable<MiniGame_MemoryGame, MiniGame_Board> {
public:
    // This game's row of the catalogue.
    static constexpr const MiniGameRow& kRow = MiniGameNamed("MemoryGame");
    static constexpr float kWinDelay = 1.2f;
    static constexpr float kClearSeconds = 0.3f;

    MiniGame_MemoryGame() : Cloneable(Settings{120, "Mini_Guide2", kRow.scoreKey, 10, kRow.titleKey}) {}

    static BoardSize BoardFor(int index);

    void Init() override;
    // A card finished opening: with a second open card the pair is compared.
    void AddItem(MiniGame_MemoryItem* item);
    void RemoveItem(MiniGame_MemoryItem* item);
    const std::vector<Ref<MiniGame_MemoryItem>>& GetMemoryItems() const { return _memoryItems; }
    void DetermineWin();
    Text* BestScoreLabel() override { return _bestScoreText.get(); }

    void Reflect(Fields& f) override {
        ReflectFrame(f);
        f("_bestScoreText", _bestScoreText);
        ReflectBoard(f);
        f("_sprites", _sprites);
    }

    Ref<Text> _bestScoreText;
    std::vector<SpritePtr> _sprites;
    std::vector<Ref<Node>> _goList;
    std::vector<int> _spriteIndexList;
    std::vector<Ref<MiniGame_MemoryItem>> _memoryItems;
    bool isAniming = false;

protected:
    void OnCreate() override;
};

}  // namespace ts::MiniGame
