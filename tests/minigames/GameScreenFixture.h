#pragma once
// The mini-game screens' tests play the shipped game headless (the harness of
// tests/support/ShippedGame.h): a game screen is built from minigame.ab as the hub builds it (without
// its fade), its tiles are tapped through the game's input, and time is stepped in fixed frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/UIFactory.h"
#include "minigames/MiniGamePanel.h"
#include "minigames/MiniGame_Frame.h"
#include "minigames/MiniGame_ResultPanel.h"
#include "platform/scene/World.h"
#include "platform/storage/PrefsStore.h"
#include "services/Language.h"
#include "tests/support/ShippedGame.h"

namespace ts::testing {

class GameScreenTest : public ShippedGameTest {
protected:
    GameScreenTest() : ShippedGameTest(TS_DATA_DIR) {}

    // Builds the screen of the template `name` over the menu and lets it start. With `guideSeen`
    // the guide was shown on an earlier visit.
    template <class Game>
    Game* Open(const std::string& name, bool guideSeen = true) {
        if (!started_) {
            StartGame();
            started_ = true;
        }
        if (guideSeen) prefs.SetInt(name + "(Clone)", 1);
        TemplatePtr screen = UIFactory::instance->GetAB(name, MiniGame::MiniGamePanel::kBundle);
        UIFactory::instance->_assetBundle.Close();
        EXPECT_TRUE(screen) << "minigame.ab has no " << name;
        if (!screen) return nullptr;
        Node* node = Instantiate(*screen, canvas);
        game().Frames(1);
        auto* g = node->GetComponent<Game>();
        EXPECT_TRUE(g);
        return g;
    }

    // The children of `parent` that are not on their way out.
    static std::vector<Node*> Live(const Node* parent) {
        std::vector<Node*> out;
        if (parent)
            for (const auto& child : parent->children())
                if (!child->isDying()) out.push_back(child.get());
        return out;
    }
    // Markers under the screen: copies of the right or wrong template that are on show.
    static int Markers(const MiniGame::MiniGame_Frame* screen, bool right) {
        const Node* templ = (right ? screen->_rightGo : screen->_errorGo).get();
        int n = 0;
        for (const auto& child : screen->node()->children())
            if (!child->isDying() && child.get() != templ && child->activeSelf() && templ &&
                child->name().rfind(templ->name(), 0) == 0)
                ++n;
        return n;
    }
    static bool Ended(const MiniGame::MiniGame_Frame* screen) { return screen->Ended(); }
    static std::string Text(const Ref<ts::Text>& t) { return t ? t->text() : "<no text>"; }

private:
    bool started_ = false;
};

}  // namespace ts::testing
