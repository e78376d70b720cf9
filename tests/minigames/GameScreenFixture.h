#pragma once
// The game screens' tests: a screen opened from the shipped hub, its tiles tapped through the game's
// input, time stepped in fixed frames, and what the board shows read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/MiniGamePanel.h"
#include "minigames/MiniGame_Frame.h"
#include "minigames/MiniGame_ResultPanel.h"
#include "platform/scene/World.h"
#include "services/Language.h"
#include "tests/minigames/MiniGameFixture.h"

namespace ts::testing {

class GameScreenTest : public MiniGameTest {
protected:
    // Opens the screen of the game `name` from the hub as a player does (the hub first, when it is
    // not open yet). With `guideSeen` the guide was shown on an earlier visit.
    template <class Game>
    Game* Open(const std::string& name, bool guideSeen = true) {
        if (!Hub()) OpenHub();
        Game* g = OpenGame<Game>(name, guideSeen);
        EXPECT_TRUE(g) << "no " << name << " screen";
        return g;
    }

    // The children of `parent` that are not on their way out.
    static std::vector<Node*> Live(const Node* parent) {
        std::vector<Node*> found;
        if (parent)
            for (const auto& child : parent->children())
                if (!child->isDying()) found.push_back(child.get());
        return found;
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
};

}  // namespace ts::testing
