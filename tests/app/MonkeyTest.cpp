// The monkey's verdicts: a screen that reacts passes, an error line fails the run, and a screen
// that stops reacting is caught by the watchdog.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Gallery.h"
#include "app/Monkey.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/time/GameLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace ts {
namespace {

// A canvas with one button over the whole screen; `onClick` says what a tap on it does.
Button* FullScreenButton(GameLoop& loop, std::function<void(Node*)> onClick) {
    Node* canvas = loop.world().root()->CreateChild("Canvas");
    canvas->SetSize({1080, 1920});
    canvas->AddComponent<Canvas>();
    Node* panel = canvas->CreateChild("Panel(Clone)");
    panel->SetSize({1080, 1920});
    panel->AddComponent<Image>();
    Node* badge = panel->CreateChild("Badge");
    Button* button = panel->AddComponent<Button>();
    button->onClick().AddListener([onClick, badge] { onClick(badge); });
    return button;
}

TEST(Monkey, PassesFailsOnAnErrorLineAndCatchesAStuckScreen) {
    struct Case {
        const char* name;
        std::function<void(GameLoop&)> build;
        int exitCode;
        const char* said;
    };
    const Case cases[] = {
        {"the gallery reacts", [](GameLoop& loop) { BuildGallery(loop.world()); }, 0, "0 error line(s)"},
        {"a tap logs an error",
         [](GameLoop& loop) {
             FullScreenButton(loop, [](Node* badge) {
                 badge->SetActive(!badge->activeSelf());
                 LogError("test: something broke");
             });
         },
         1, "first error: test: something broke"},
        {"nothing ever reacts", [](GameLoop& loop) { FullScreenButton(loop, [](Node*) {}); }, 1, "stuck"},
    };
    SetLogToStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameLoop loop;
        c.build(loop);
        std::ostringstream out;
        Monkey monkey(loop, out, {120, 3, false, {}});
        EXPECT_EQ(monkey.Run(), c.exitCode) << out.str();
        EXPECT_NE(out.str().find(c.said), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("actions in"), std::string::npos) << out.str();
    }
    SetLogToStderr(true);
}

}  // namespace
}  // namespace ts
