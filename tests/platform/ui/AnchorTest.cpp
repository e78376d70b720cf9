// Where anchored pieces go on canvases of every shape, with and without a notch and a home bar:
// screens fill the canvas, bars keep to its edges and their pictures reach the screen's edge
// under an inset, content between bars follows its band, and a stretched list grows with it; a
// grid that would shrink below its least scale takes more columns, and a window's card fits the
// area.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/GridLayout.h"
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

// Pieces that slide in their band (a menu's logo and buttons between its top buttons and the tab
// bar) keep their size while the band has room for them, moving together just far enough to stay
// inside it, and are scaled only once the band is shorter than they are.
TEST_F(AnchorTest, SlidingPiecesKeepTheirSizeWhileTheBandHoldsThem) {
    struct Case {
        const char* name;
        SafeInsets insets;
        float scale, upperTop, lowerBottom;
    };
    // In the layout the pieces span -440..790 of the band -750..960.
    const Case cases[] = {
        {"nothing covered", {}, 1, 790, -440},
        {"a notch and a home bar: with the band's middle", {120, 90}, 1, 775, -455},
        {"the largest home bar: up to the canvas's top", {0, 480}, 1, 960, -270},
        {"the largest notch: down to the bar", {480, 0}, 1, 480, -750},
        {"less room than the pieces' height: scaled to the band", {600, 400}, 710.f / 1230, 360, -350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SafeArea::SetInsets({});
        Stage s;
        Node* screen = s.Box(nullptr, "Screen", {0, 0}, {1080, 1920});
        screen->AddComponent<SafeArea>()->SetAnchor(Anchor::Fill);
        Node* upper = s.Box(screen, "Logo", {0, 600}, {600, 380});
        Node* lower = s.Box(screen, "Button", {0, -350}, {640, 180});
        for (Node* piece : {upper, lower}) {
            auto* area = piece->AddComponent<SafeArea>();
            area->SetBetween({-750, 960});
            area->SetSlide(true);
        }
        SafeArea::SetInsets(c.insets);  // every piece follows on the next frame
        s.Frame();
        EXPECT_NEAR(upper->localScale().y, c.scale, 1e-4f);
        EXPECT_NEAR(lower->localScale().y, c.scale, 1e-4f);
        EXPECT_NEAR(EdgesOf(upper).top, c.upperTop, 0.01f);
        EXPECT_NEAR(EdgesOf(lower).bottom, c.lowerBottom, 0.01f);
    }
}

TEST_F(AnchorTest, AGridThatWouldShrinkBelowItsLeastScaleTakesMoreColumns) {
    struct Case {
        const char* name;
        Vec2 canvas;
        float layoutWidth;
        SafeInsets insets;
        int columns;
        float scale;
        float lastX;  // the seventh card's centre, alone in its row
    };
    // Seven 460 x 340 cards, two columns 40 apart and rows 30 apart: 960 x 1450 in the band
    // -810..695, whose edges are the canvas's.
    const Case cases[] = {
        {"as laid out", {1080, 1920}, 1080, {}, 2, 1, 0},
        {"a small notch: scaled with the band", {1080, 1920}, 1080, {120, 0}, 2, 1385.f / 1505, 0},
        // The band is 1025 high: three rows of 1080 in it, as wide as 1440 allows.
        {"a tablet under the largest notch: three columns",
         {1440, 1920},
         1440,
         {480, 0},
         3,
         1025.f / 1080,
         0},
        // Three columns at 1080 / 1460 still beat two rows at 1025 / 1505.
        {"a phone under the largest notch: three columns", {1080, 1920}, 1080, {480, 0}, 3, 1080.f / 1460, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SafeArea::SetInsets({});
        SafeArea::SetCanvas(c.canvas, c.layoutWidth);
        Stage s;
        Node* screen = s.Box(nullptr, "Screen", {0, 0}, {1080, 1920});
        screen->AddComponent<SafeArea>()->SetAnchor(Anchor::Fill);
        Node* cards = s.Box(screen, "Cards", {0, -85}, {960, 1450}, false);
        auto* grid = cards->AddComponent<GridLayout>();
        grid->SetCellSize({460, 340});
        grid->SetSpacing({40, 30});
        grid->SetCount(2);
        grid->SetCentreLastRow(true);
        Node* last = nullptr;
        for (int i = 0; i < 7; ++i) last = s.Box(cards, "Card", {0, 0}, {460, 340});
        auto* band = cards->AddComponent<SafeArea>();
        band->SetBetween({-810, 695});
        band->SetLeast(0.84f);
        SafeArea::SetInsets(c.insets);
        s.Frame();
        s.Frame();  // the grid places what the band decided
        EXPECT_EQ(grid->count(), c.columns);
        EXPECT_NEAR(cards->localScale().y, c.scale, 1e-4f);
        const Edges e = EdgesOf(last);
        EXPECT_NEAR((e.left + e.right) / 2, c.lastX, 0.01f);
        EXPECT_GE(EdgesOf(cards).bottom, -960 + c.insets.bottom - 0.01f);
        EXPECT_LE(EdgesOf(cards).top, 960 - c.insets.top + 0.01f);
    }
}

TEST_F(AnchorTest, AWindowsCardFitsTheSafeArea) {
    struct Case {
        const char* name;
        SafeInsets insets;
        float scale, y;
    };
    // A 960 x 1300 card whose banner reaches 25 units above it: -650..675 as laid out.
    const Case cases[] = {
        {"room to spare: as laid out", {120, 90}, 1, 0},
        {"the largest notch: moved down under it", {480, 0}, 1, -195},
        {"the largest home bar: moved up over it", {0, 480}, 1, 170},
        {"less room than the card: scaled to the area", {600, 400}, 920.f / 1325, 360 - 675 * 920.f / 1325},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SafeArea::SetInsets(c.insets);
        Stage s;
        Node* card = s.Box(nullptr, "window", {0, 0}, {960, 1300});
        s.Box(card, "Banner", {0, 590}, {760, 170});
        const SafeArea::CardFit fit = SafeArea::FitCard(*card, card->localPosition());
        EXPECT_NEAR(fit.scale, c.scale, 1e-4f);
        EXPECT_NEAR(fit.position.y, c.y, 0.01f);
    }
}

}  // namespace
}  // namespace ts::uitest
