// A phone with a notch and a home bar: the tab bar and the stage's bars sit inside what the
// display leaves, and go back to their layout places when nothing is covered.
#include <gtest/gtest.h>

#include "platform/scene/Node.h"
#include "platform/ui/SafeArea.h"
#include "tests/play/PlayFixture.h"

namespace ts::testing {
namespace {

class SafeAreaTest : public PlayTest {
protected:
    void TearDown() override { SafeArea::SetInsets({}); }

    // The node's top and bottom edges in canvas units.
    static std::pair<float, float> Edges(const Node* node) {
        Vec2 c[4];
        node->WorldCorners(c);
        return {std::max({c[0].y, c[1].y, c[2].y, c[3].y}), std::min({c[0].y, c[1].y, c[2].y, c[3].y})};
    }
    static void ExpectInside(const Node* node) {
        ASSERT_TRUE(node);
        const Rect area = SafeArea::Area();
        auto [top, bottom] = Edges(node);
        EXPECT_LE(top, area.y + area.h + 0.01f) << node->name();
        EXPECT_GE(bottom, area.y - 0.01f) << node->name();
    }
};

TEST_F(SafeAreaTest, BarsStayInsideANotchAndAHomeBarAndFollowAChange) {
    SafeArea::SetInsets({120, 90});
    StartGame();
    OpenStage();
    Node* tabBar = canvas->Find("InitPanel(Clone)");
    Node* topBar = Find("TopBar");
    Node* bottomBar = Find("BottomBar");
    for (Node* bar : {tabBar, topBar, bottomBar}) ExpectInside(bar);
    // Moved just clear of the covered edges, not further.
    EXPECT_FLOAT_EQ(Edges(topBar).first, 960 - 120);
    EXPECT_FLOAT_EQ(Edges(tabBar).second, -960 + 90);
    // The picture pair shrinks into what the bars leave between them (the layout lets the lower
    // picture reach 5 units under the bottom bar).
    for (LevelItem* item : {panel->item1.get(), panel->item2.get()}) {
        auto [top, bottom] = Edges(item->node());
        EXPECT_LE(top, Edges(topBar).second + 0.01f);
        EXPECT_GE(bottom, Edges(bottomBar).first - 5.01f);
    }

    // Taps still find a difference in the shrunken pictures.
    TapSpot(panel->item1.get(), 0);
    game().Advance(0.5f);
    EXPECT_EQ(panel->itemIndex, 1);

    // A display whose insets change (another device, a rotation back) moves them on the next frame.
    SafeArea::SetInsets({200, 30});
    game().Frames(1);
    for (Node* bar : {tabBar, topBar, bottomBar}) ExpectInside(bar);
    EXPECT_FLOAT_EQ(Edges(topBar).first, 960 - 200);

    // Nothing covered: each is where its layout put it, on the canvas edge.
    SafeArea::SetInsets({});
    game().Frames(1);
    EXPECT_FLOAT_EQ(Edges(topBar).first, 960);
    EXPECT_FLOAT_EQ(Edges(tabBar).second, -960);
    EXPECT_FLOAT_EQ(Edges(bottomBar).second, -960);
}

}  // namespace
}  // namespace ts::testing
