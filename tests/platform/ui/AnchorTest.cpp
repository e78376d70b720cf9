// Where anchored pieces go on canvases of every shape, with and without a notch and a home bar:
// screens fill the canvas, bars keep to its edges and their pictures reach the screen's edge
// under an inset, content between bars follows its band, and a stretched list grows with it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/SafeArea.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace ts::uitest {
namespace {

struct Edges {
    float left, right, bottom, top;
};

Edges EdgesOf(const Node* n) {
    Vec2 c[4];
    n->WorldCorners(c);
    return {std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].x, c[1].x, c[2].x, c[3].x}),
            std::min({c[0].y, c[1].y, c[2].y, c[3].y}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
}

class AnchorTest : public ::testing::Test {
protected:
    void TearDown() override {
        SafeArea::SetInsets({});
        SafeArea::SetCanvas({1080, 1920}, 1080);
    }
};

TEST_F(AnchorTest, PiecesFollowTheCanvasShapeAndTheInsets) {
    // The top bar's top edge, width and picture reach above it, and the button's top edge.
    struct Top {
        float barTop, barWidth, bleed, buttonTop;
    };
    // The bottom bar's bottom edge and picture reach below it.
    struct Bottom {
        float barBottom, bleed;
    };
    // The band's scale and middle, and the stretched list's height.
    struct Band {
        float scale, middle, listHeight;
    };
    struct Case {
        const char* name;
        Vec2 canvas;
        float layoutWidth;
        SafeInsets insets;
        Vec2 screen;  // the filling screen's size
        Top top;
        Bottom bottom;
        Band band;
    };
    const Case cases[] = {
        {"9:16", {1080, 1920}, 1080, {}, {1080, 1920}, {960, 1080, 0, 920}, {-960, 0}, {1, 0, 1400}},
        {"9:16 notch",
         {1080, 1920},
         1080,
         {120, 90},
         {1080, 1920},
         {840, 1080, 120, 840},
         {-870, 90},
         {1310.f / 1520, -15, 1190}},
        // Taller: the bars go out with the edges (208.5 further each), the band and list grow.
        {"19.5:9",
         {1080, 2337},
         1080,
         {},
         {1080, 2337},
         {1168.5f, 1080, 0, 1128.5f},
         {-1168.5f, 0},
         {1, 0, 1817}},
        {"19.5:9 notch",
         {1080, 2337},
         1080,
         {120, 90},
         {1080, 2337},
         {1048.5f, 1080, 120, 1048.5f},
         {-1078.5f, 90},
         {1, -15, 1607}},
        // Wider: bars span the 3:4 column, heights as on the reference.
        {"3:4 notch",
         {1440, 1920},
         1440,
         {120, 90},
         {1440, 1920},
         {840, 1440, 120, 840},
         {-870, 90},
         {1310.f / 1520, -15, 1190}},
        // A landscape window: the screen spans all of it, the bars only the 3:4 column.
        {"landscape", {3072, 1920}, 1440, {}, {3072, 1920}, {960, 1440, 0, 920}, {-960, 0}, {1, 0, 1400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SafeArea::SetCanvas(c.canvas, c.layoutWidth);
        SafeArea::SetInsets(c.insets);
        Stage s;
        Node* screen = s.Box(nullptr, "Screen", {0, 0}, {1080, 1920});
        screen->AddComponent<SafeArea>()->SetAnchor(Anchor::Fill);
        Node* topBar = s.Box(screen, "TopBar", {0, 860}, {1080, 200});
        topBar->AddComponent<SafeArea>();
        Node* button = s.Box(screen, "Button", {440, 850}, {140, 140});
        button->AddComponent<SafeArea>();
        Node* bottomBar = s.Box(screen, "BottomBar", {0, -860}, {1080, 200});
        bottomBar->AddComponent<SafeArea>();
        Node* band = s.Box(screen, "Band", {0, 0}, {1000, 1400}, false);
        band->AddComponent<SafeArea>()->SetBetween({-760, 760});
        Node* list = s.Box(screen, "List", {0, 0}, {1000, 1400}, false);
        auto* stretch = list->AddComponent<SafeArea>();
        stretch->SetAnchor(Anchor::Stretch);
        stretch->SetBetween({-760, 760});
        s.Frame();

        EXPECT_NEAR(screen->size().x, c.screen.x, 0.01f);
        EXPECT_NEAR(screen->size().y, c.screen.y, 0.01f);
        EXPECT_NEAR(EdgesOf(topBar).top, c.top.barTop, 0.01f);
        EXPECT_NEAR(EdgesOf(topBar).right - EdgesOf(topBar).left, c.top.barWidth, 0.01f);
        EXPECT_NEAR(topBar->GetComponent<Image>()->bleed().y, c.top.bleed, 0.01f);
        EXPECT_NEAR(EdgesOf(button).top, c.top.buttonTop, 0.01f);
        EXPECT_NEAR(EdgesOf(button).right - EdgesOf(button).left, 140, 0.01f) << "a button never spans";
        EXPECT_EQ(button->GetComponent<Image>()->bleed().y, 0) << "nor reaches on beyond its rectangle";
        EXPECT_NEAR(EdgesOf(bottomBar).bottom, c.bottom.barBottom, 0.01f);
        EXPECT_NEAR(bottomBar->GetComponent<Image>()->bleed().x, c.bottom.bleed, 0.01f);
        // Drawn, each bar's picture reaches the canvas's edge.
        EXPECT_NEAR(EdgesOf(topBar).top + c.top.bleed, c.canvas.y / 2, 0.01f);
        EXPECT_NEAR(EdgesOf(bottomBar).bottom - c.bottom.bleed, -c.canvas.y / 2, 0.01f);
        EXPECT_NEAR(band->localScale().y, c.band.scale, 1e-4f);
        EXPECT_NEAR(band->localPosition().y, c.band.middle, 0.01f);
        EXPECT_NEAR(list->size().y, c.band.listHeight, 0.01f);
        EXPECT_NEAR(list->localScale().y, 1, 1e-6f);
        EXPECT_NEAR(list->localPosition().y, c.band.middle, 0.01f);

        // Back on the reference with nothing covered: every piece is where its layout put it.
        SafeArea::SetCanvas({1080, 1920}, 1080);
        SafeArea::SetInsets({});
        s.Frame();
        EXPECT_NEAR(EdgesOf(topBar).top, 960, 0.01f);
        EXPECT_NEAR(EdgesOf(topBar).right - EdgesOf(topBar).left, 1080, 0.01f);
        EXPECT_EQ(topBar->GetComponent<Image>()->bleed().y, 0);
        EXPECT_NEAR(EdgesOf(bottomBar).bottom, -960, 0.01f);
        EXPECT_NEAR(screen->size().y, 1920, 0.01f);
        EXPECT_NEAR(band->localScale().y, 1, 1e-6f);
        EXPECT_NEAR(list->size().y, 1400, 0.01f);
    }
}

}  // namespace
}  // namespace ts::uitest
