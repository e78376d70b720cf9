#pragma once
// Opens every screen and window of the shipped game as a player opens them (the menu, settings,
// calendar, trophies, daily stage, achievements, the hub and each mini-game's guide, board and
// result, a main stage with each of its windows (the win window with its rating prompt and without), the
// achievement pop-up, game over, a stage waiting for its pictures and the ad tip), and hands each one,
// settled, to a check. Tests that hold a rule for every screen walk this tour.
#include <functional>
#include <string>

#include "platform/scene/Node.h"
#include "tests/support/ShippedGame.h"

namespace ts {
class InitPanel;
}

namespace ts::testing {

class ScreenTourTest : public ShippedGameTest {
protected:
    using ShippedGameTest::ShippedGameTest;

    // `check(screen, under)`: `screen` names what is showing; `under` is the window or game screen
    // to look at, or null for the whole scene. Starts the game first.
    using ScreenCheck = std::function<void(const std::string& screen, Node* under)>;
    void TourEveryScreen(const ScreenCheck& check);

    void Tap(Node* node, float settle = 1.f);
    void Tap(const std::string& path, float settle = 1.f);
    InitPanel* Tabs();
};

}  // namespace ts::testing
