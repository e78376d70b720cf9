#pragma once
// The mark of a screen on which the player is in a game: both stage screens and every mini-game
// carry it beside their component base. Whatever would interrupt play (the completed-achievement
// pop-up) asks InGame and waits while such a screen is open.
namespace ts {

class Node;

class GameScreen {
public:
    virtual ~GameScreen() = default;

    // Whether one of `screens`' live children is a game screen.
    static bool InGame(const Node* screens);
};

}  // namespace ts
