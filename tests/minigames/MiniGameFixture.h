#pragma once
// The mini-game tests play the shipped game headless (tests/support/ShippedGame.h): the menu opens
// the hub, a card opens a game screen from minigame.ab, and scripts of the automation driver read
// what is on screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/Driver.h"
#include "core/base/Common.h"
#include "minigames/MiniGamePanel.h"
#include "minigames/MiniGame_Frame.h"
#include "minigames/MiniGame_ResultPanel.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/ShippedGame.h"

namespace ts::testing {

class MiniGameTest : public ShippedGameTest {
protected:
    MiniGameTest() : ShippedGameTest(TS_DATA_DIR) {}

    // The menu's mini-game button, then the fade.
    MiniGame::MiniGamePanel* OpenHub() {
        StartGame();
        if (::testing::Test::HasFatalFailure()) return nullptr;
        game().Tap(canvas->Find("MenuPanel(Clone)/Mini"));
        game().Advance(0.7f);
        return FindObjectOfType<MiniGame::MiniGamePanel>();
    }
    Node* Hub() const { return canvas ? canvas->Find("MiniGamePanel(Clone)") : nullptr; }

    // A tap on the hub's card `name`; the screen is built while the fade covers the hub (0.3 s
    // after the tap) and the fade is over 0.3 s later.
    template <class Game = MiniGame::MiniGame_Frame>
    Game* OpenGame(std::string_view name, bool guideSeen = true) {
        if (guideSeen) prefs.SetInt(std::string(name) + "(Clone)", 1);
        if (!Hub()) return nullptr;
        game().Tap(Hub()->Find("Cards/" + std::string(name)));
        game().Advance(0.7f);
        Node* screen = canvas->Find(std::string(name) + "(Clone)");
        return screen ? screen->GetComponent<Game>() : nullptr;
    }

    int Interstitials() const { return static_cast<int>(ads.ShowCount(kInterstitial)); }

    static std::string TextAt(const Node* root, std::string_view path) {
        const Node* n = root ? root->Find(path) : nullptr;
        const Text* t = n ? n->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<no text at " + std::string(path) + ">";
    }

    // Runs a driver script against the live game; 0 when every line held.
    int Run(const std::string& script) {
        err.str("");
        Driver driver({&game().loop(), nullptr, nullptr, nullptr, &registry}, out, err);
        return driver.Run(script, "minigame.script");
    }
    std::ostringstream out, err;
};

}  // namespace ts::testing
