// The monkey's verdicts: a screen that reacts passes, an error line fails the run, a quiet screen whose
// widgets take taps or drags passes, and a screen that stops taking input is caught by the watchdog,
// whose line names the screen and the last actions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Gallery.h"
#include "app/Monkey.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/time/GameLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"

namespace ts {
namespace {

// A list that scrolls nowhere: it takes every drag and changes nothing.
class QuietList : public Cloneable<QuietList>, public IDragHandler {
public:
    void OnDrag(PointerEvent&) override {}
};

// A canvas with one panel over the whole screen.
Node* FullScreenPanel(GameLoop& loop) {
    Node* canvas = loop.world().root()->CreateChild("Canvas");
    canvas->SetSize({1080, 1920});
    canvas->AddComponent<Canvas>();
    Node* panel = canvas->CreateChild("Panel(Clone)");
    panel->SetSize({1080, 1920});
    panel->AddComponent<Image>();
    return panel;
}

// The panel carries one button over the whole screen; `onClick` says what a tap on it does.
Button* FullScreenButton(GameLoop& loop, std::function<void(Node*)> onClick) {
    Node* panel = FullScreenPanel(loop);
    Node* badge = panel->CreateChild("Badge");
    Button* button = panel->AddComponent<Button>();
    button->onClick().AddListener([onClick, badge] { onClick(badge); });
    return button;
}

TEST(Monkey, PassesQuietScreensAndFailsOnAnErrorLineOrAScreenThatTakesNoInput) {
    struct Case {
        const char* name;
        std::function<void(GameLoop&)> build;
        int exitCode;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"the gallery reacts", [](GameLoop& loop) { BuildGallery(loop.world()); }, 0, {"0 error line(s)"}},
        {"a tap logs an error",
         [](GameLoop& loop) {
             FullScreenButton(loop, [](Node* badge) {
                 badge->SetActive(!badge->activeSelf());
                 LogError("test: something broke");
             });
         },
         1,
         {"first error: test: something broke"}},
        // Like a calendar whose cells take taps that change nothing.
        {"a button takes taps and changes nothing",
         [](GameLoop& loop) { FullScreenButton(loop, [](Node*) {}); },
         0,
         {"0 error line(s)"}},
        {"a list takes drags and changes nothing",
         [](GameLoop& loop) { FullScreenPanel(loop)->AddComponent<QuietList>(); },
         0,
         {"0 error line(s)"}},
        // Real freezes: a greyed button that blocks every tap, and a cover over a live button.
        {"a greyed button",
         [](GameLoop& loop) { FullScreenButton(loop, [](Node*) {})->SetInteractable(false); },
         1,
         {"stuck on Panel(Clone); the last 10 actions: 1. ", "; 10. ", " on Canvas/Panel(Clone)"}},
        {"a cover over a live button",
         [](GameLoop& loop) {
             FullScreenButton(loop, [](Node* badge) { badge->SetActive(!badge->activeSelf()); });
             Node* cover = loop.world().root()->Find("Canvas")->CreateChild("Cover");
             cover->SetSize({1080, 1920});
             cover->AddComponent<Image>();
         },
         1,
         {"stuck on Panel(Clone); the last 10 actions: 1. ", "; 10. ", " on Canvas/Cover"}},
    };
    SetLogToStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameLoop loop;
        c.build(loop);
        std::ostringstream out;
        Monkey monkey(loop, out, {120, 3, false, {}});
        EXPECT_EQ(monkey.Run(), c.exitCode) << out.str();
        for (const std::string& piece : c.said)
            EXPECT_NE(out.str().find(piece), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("actions in"), std::string::npos) << out.str();
        if (c.said[0].starts_with("stuck")) {
            EXPECT_EQ(out.str().find("(taken)"), std::string::npos) << "nothing took the listed actions";
        }
    }
    SetLogToStderr(true);
}

}  // namespace
}  // namespace ts
