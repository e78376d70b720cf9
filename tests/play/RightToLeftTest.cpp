// Arabic reads from the right on every screen: the shipped game started in Arabic places the tab
// bar, the menu's icons, the pause window's switch row and the calendar grid as mirror images of
// their left-to-right places, while the stage's pictures and their differences stay where they are.
#include <gtest/gtest.h>

#include "daily/DailyChallengesPanel.h"
#include "daily/DayItem.h"
#include "tests/play/PlayFixture.h"

namespace ts {
namespace {

using testing::PlayTest;

// Measures each listed node twice in one running game, first in the right-to-left layout and then
// with the canvas switched to Inherit, so the left-to-right layout itself is the reference and no
// coordinates are written down. A test opens its screen, then passes the nodes to ExpectPlaced,
// which puts the canvas back to right-to-left before it returns. The order checks that follow
// depend on that. They pin down which side is which, since a mirror comparison alone would also
// pass with both layouts swapped.
class RightToLeftTest : public PlayTest {
protected:
    void SetUp() override {
        // Must come before StartGame, because the canvas takes its direction from the language
        // during start-up.
        locale.Set(DeviceLanguage::Arabic);
        StartGame();
        ASSERT_TRUE(canvas->IsRightToLeft()) << "Arabic sets the canvas's direction at start";
    }
    // Uses the middle of the rectangle, not the node's position, which depends on the pivot and
    // need not be the centre.
    static float CentreX(const Node* n) {
        const Rect r = n->localRect();
        return n->TransformPoint({r.x + r.w / 2, r.y + r.h / 2}).x;
    }
    Node* Panel(std::string_view name) const {
        // Skips a panel that is being destroyed, which can still be a child under the same name.
        for (const auto& c : canvas->children())
            if (c->name() == name && !c->isDying()) return c.get();
        return nullptr;
    }
    // Each node's centre read right to left, then left to right (the canvas's centre is x = 0).
    struct Placed {
        std::string what;
        const Node* node;
        bool mirrored;
    };
    void ExpectPlaced(const std::vector<Placed>& nodes) {
        std::vector<float> rtl;
        for (const Placed& p : nodes) {
            // Returns before the direction is touched, so a missing node leaves the canvas
            // right-to-left.
            ASSERT_TRUE(p.node) << p.what;
            rtl.push_back(CentreX(p.node));
        }
        // The switch moves all nodes together, so every right-to-left centre has to be stored
        // before it. No frame runs before the second reading.
        canvas->SetDirection(LayoutDirection::Inherit);
        for (size_t i = 0; i < nodes.size(); ++i) {
            const float ltr = CentreX(nodes[i].node);
            // A mirrored node at -300 left to right must have been at 300; an unmirrored one must
            // have stayed at -300.
            EXPECT_NEAR(rtl[i], nodes[i].mirrored ? -ltr : ltr, 0.01f) << nodes[i].what;
            // A node at x = 0 is its own mirror image and would pass without moving.
            if (nodes[i].mirrored) {
                EXPECT_GT(std::abs(ltr), 1.f) << nodes[i].what << " is off the centre line";
            }
        }
        canvas->SetDirection(LayoutDirection::RightToLeft);
    }
};

TEST_F(RightToLeftTest, TabBarAndMenuReadFromTheRight) {
    Node* tabs = Panel("InitPanel(Clone)");
    Node* menu = Panel("MenuPanel(Clone)");
    ASSERT_TRUE(tabs && menu);
    ExpectPlaced({{"achievements tab", tabs->Find("Achieve"), true},
                  {"main menu tab", tabs->Find("MainMenu"), true},
                  {"mini-game tab", tabs->Find("MiniGame"), true},
                  {"challenge icon", menu->Find("Challenge/Icon"), true},
                  {"challenge day", menu->Find("Challenge/Day"), true},
                  {"settings button", menu->Find("Settings"), true}});
    EXPECT_GT(CentreX(tabs->Find("MiniGame")), CentreX(tabs->Find("Achieve")))
        << "the tab that leads in English is on the right";
}

TEST_F(RightToLeftTest, StageWindowsMirrorButThePicturesDoNot) {
    OpenStage(4);
    ExpectPlaced({{"pause button", Find("TopBar/Pause"), true},
                  {"back button", Find("TopBar/Back"), true},
                  {"sound switch", Find("Pause/window/Sound"), true},
                  {"vibration switch", Find("Pause/window/Vibration"), true},
                  {"top picture", panel->item1->node(), false},
                  {"bottom picture", panel->item2->node(), false},
                  {"a difference", Spot(panel->item1.get(), 0)->node(), false},
                  {"its twin", Spot(panel->item2.get(), 0)->node(), false}});
    // A mirrored centre does not show which way the arrow faces, so that is checked separately.
    EXPECT_LT(Find("TopBar/Back")->WorldMatrix().a, 0) << "the back arrow points to the right";
}

TEST_F(RightToLeftTest, CalendarWeekStartsOnTheRight) {
    Node* calendar = UIFactory::instance->CreateUI(UIPanelName::Challenges, canvas);
    game().Frames(2);
    ASSERT_TRUE(calendar);
    Node* grid = calendar->GetComponentInChildren<DailyChallengesPanel>()->node()->Find("Board/Grid");
    ASSERT_TRUE(grid);
    // Day41 is 5 * 7 + 6, so it ends the sixth row in Day6's column.
    ExpectPlaced({{"first weekday", calendar->Find("Board/Weekdays/Weekday0"), true},
                  {"last weekday", calendar->Find("Board/Weekdays/Weekday6"), true},
                  {"first cell", grid->Find("Day0"), true},
                  {"seventh cell", grid->Find("Day6"), true},
                  {"last cell", grid->Find("Day41"), true},
                  {"counter beside its star", calendar->Find("Board/Counter/Text"), false}});
    EXPECT_GT(CentreX(grid->Find("Day0")), CentreX(grid->Find("Day6")));
    EXPECT_NEAR(CentreX(grid->Find("Day0")), CentreX(calendar->Find("Board/Weekdays/Weekday0")), 1.f)
        << "each column sits under its weekday";
}

}  // namespace
}  // namespace ts
