#pragma once
// The mini-game hub: one card per game; a tap on a card opens that game's screen from "minigame.ab"
// under the screen fade, as a sibling drawn above the hub (named "<Game>(Clone)"), and asks for an
// interstitial. Every game is unlocked whenever the hub is created. The quit button (and the back
// key while no game screen is open) leaves the hub for the menu below it.
//
// The layout only places the cards (one node per game under "Cards", named after it); the hub's
// lists, the cards in their order, their art and titles, are the rows of the mini-game catalogue
// (core/base/MiniGameCatalogue.h), filled when the hub wakes.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ts::MiniGame {

class MiniGamePanel : public Cloneable<MiniGamePanel> {
public:
    static constexpr std::string_view kBundle = "minigame";

    // Each card's art, lock icon and title from its unlock flag.
    void JundeUnlock();
    // Opens the game named _miniGameName.
    void ChallengeMiniGame();
    void QuitEvent();

    void Reflect(Fields& f) override {
        f("_quitButton", _quitButton);
        f("_title", _title);
        f("_miniGames", _miniGames);
        f("_unlockMiniGames", _unlockMiniGames);
        f("_lockMiniGames", _lockMiniGames);
        f("_names", _names);
    }

    Ref<Button> _quitButton;
    Ref<Text> _title;
    std::vector<Ref<Button>> _miniGames;
    std::vector<SpritePtr> _unlockMiniGames;
    std::vector<SpritePtr> _lockMiniGames;
    std::vector<std::string> _names;
    std::string _miniGameName;

protected:
    void Awake() override;
    void Update() override;

private:
    void FillFromCatalogue();

    bool leaving_ = false;
    std::vector<int> titleSizes_;  // the card titles' layout font sizes, which fitting shrinks from
};

}  // namespace ts::MiniGame
