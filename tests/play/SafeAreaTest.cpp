// A phone with a notch and a home bar: the tab bar, the stage's bars and every screen's heading
// sit inside what the display leaves, the content between them makes room, and all go back to
// their layout places when nothing is covered.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/UIPanelName.h"
#include "core/base/Common.h"
#include "core/base/UIFactory.h"
#include "daily/DailyGamePanel.h"
#include "platform/ads/LocalAdView.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeArea.h"
#include "services/DesktopHostCore.h"
#include "tests/play/PlayFixture.h"

namespace ts::testing {
namespace {

class SafeAreaTest : public PlayTest {
protected:
    void TearDown() override {
        SafeArea::SetInsets({});
        SafeArea::SetCanvas({1080, 1920}, 1080);
        Common::isPad = false;
    }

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
    // Their pictures reach on to the screen's edges, so no strip of the screen shows beyond them.
    EXPECT_FLOAT_EQ(Edges(topBar).first + topBar->GetComponent<Image>()->bleed().y, 960);
    for (Node* bar : {tabBar, bottomBar})
        EXPECT_FLOAT_EQ(Edges(bar).second - bar->GetComponent<Image>()->bleed().x, -960) << bar->name();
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

// The achievement list shrinks between its banner and the tab bar; a drag still moves its rows as
// far as on a phone without insets, not by the finger's distance in the list's shrunken units.
TEST_F(SafeAreaTest, AShrunkenListFollowsTheFinger) {
    std::vector<float> moved;
    for (const SafeInsets insets : {SafeInsets{}, SafeInsets{120, 90}}) {
        SafeArea::SetInsets(insets);
        StartGame();
        ASSERT_TRUE(game().Tap(canvas->Find("InitPanel(Clone)/Achieve")));
        game().Advance(0.7f);
        Node* viewport = canvas->Find("AchievementPanel(Clone)/Viewport");
        Node* row = canvas->Find("AchievementPanel(Clone)/Viewport/List/Row0");
        ASSERT_TRUE(viewport && row);
        const float before = TestGame::Centre(row).y;
        // 152 over 30 frames: the drag threshold (20) falls between two frames' moves, not on one, so
        // rounding cannot start the drag a frame later in one of the two runs.
        game().Drag(TestGame::Centre(viewport), {0, 152}, 0.5f);
        moved.push_back(TestGame::Centre(row).y - before);
        NewSession();
    }
    EXPECT_GT(moved[0], 100);
    EXPECT_NEAR(moved[1], moved[0], 0.5f);
}

// On a tablet (a 3:4 canvas) the pair of a main or a daily stage is smaller than on a phone and
// higher, and still the largest at which both pictures fit between the bars: they never overlap,
// and they are drawn about as wide as a phone's, not at the 0.7 that once left them covering each
// other under a wide empty band.
TEST_F(SafeAreaTest, ATabletsPicturePairFitsBetweenTheBarsWithAGap) {
    struct Case {
        const char* name;
        bool daily;
        SafeInsets insets;
    };
    const Case cases[] = {{"main", false, {}},
                          {"main, notch and home bar", false, {120, 90}},
                          {"daily", true, {}},
                          {"daily, notch and home bar", true, {120, 90}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float width[2] = {};  // of a picture, on a phone's layout and on a tablet's
        for (const bool tablet : {false, true}) {
            SafeArea::SetCanvas({1440, 1920}, 1440);
            SafeArea::SetInsets(c.insets);
            Common::isPad = tablet;
            StartGame();
            StageScreen* stage = nullptr;
            if (c.daily) {
                ASSERT_TRUE(game().Tap(canvas->Find("InitPanel(Clone)/Challenge")));
                game().Advance(0.7f);
                ASSERT_TRUE(game().Tap(canvas->Find("DailyChallengesPanel(Clone)/Start")));
                game().Advance(1.5f);
                stage = FindObjectOfType<DailyGamePanel>();
            } else {
                OpenStage();
                stage = panel;
            }
            ASSERT_TRUE(stage && stage->item1 && stage->item2);
            const Node* screen = stage->node();
            auto [upperTop, upperBottom] = Edges(stage->item1->node()->parent());
            auto [lowerTop, lowerBottom] = Edges(stage->item2->node()->parent());
            EXPECT_GE(upperBottom - lowerTop, tablet ? 20 : 10) << "the pictures overlap or touch";
            EXPECT_LE(upperTop, Edges(screen->Find("TopBar")).second + 0.01f);
            EXPECT_GE(lowerBottom, Edges(screen->Find("BottomBar")).first - 5.01f);
            Vec2 corners[4];
            stage->item1->node()->parent()->WorldCorners(corners);
            width[tablet] = std::fabs(corners[2].x - corners[0].x);
            NewSession();
        }
        EXPECT_LE(width[1], width[0] + 0.01f) << "a tablet's pair is not larger than a phone's";
        EXPECT_GE(width[1], 0.95f * width[0]) << "a tablet's pair is drawn small";
    }
}

class SafeAreaScreensTest;

// A screen as the player opens it, and its pieces by their paths from the world's root: the
// heading row at the top, what sits on the bottom edge, and the content between them.
struct Screen {
    const char* name;
    std::function<void(SafeAreaScreensTest&)> open;
    std::vector<std::string> headings, content, bottom;
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

class SafeAreaScreensTest : public SafeAreaTest, public ::testing::WithParamInterface<Screen> {
public:
    void TapThrough(const char* path) {
        ASSERT_TRUE(game().Tap(game().root()->Find(path))) << path;
        game().Advance(0.7f);  // through the screens' fade
    }
    void Build(std::string_view window) {
        Node* n = UIFactory::instance->CreateUI(window, canvas);
        ASSERT_TRUE(n);
        n->SetActive(true);
        game().Advance(1);  // through the window's pop-in
    }
    void ShowToast() {
        DesktopHostCore::ShowBottomToast("Copied");
        game().Frames(1);
    }
    void ShowAd() {
        LocalAdView::Create(game().root(), nullptr)->Open(true);
        game().Frames(1);
    }

protected:
    struct Box {
        float left, right, bottom, top;
    };
    using Boxes = std::map<std::string, Box>;

    Boxes Measure(const Screen& screen) {
        Boxes out;
        for (const auto* list : {&screen.headings, &screen.content, &screen.bottom})
            for (const std::string& path : *list) {
                Node* n = game().root()->Find(path);
                EXPECT_TRUE(n && n->activeInHierarchy()) << path;
                if (!n) continue;
                Vec2 c[4];
                n->WorldCorners(c);
                out[path] = {
                    std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].x, c[1].x, c[2].x, c[3].x}),
                    std::min({c[0].y, c[1].y, c[2].y, c[3].y}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
            }
        return out;
    }

    // Everything lies inside the area; headings and bottom-edge pieces do not overlap the content
    // beside them (or no more than the layout has them touch), and headings that share a row in the
    // layout still do.
    static void ExpectFitted(const Screen& screen, Boxes& layout, Boxes& now) {
        constexpr float eps = 0.05f;
        const Rect area = SafeArea::Area();
        for (const auto& [path, box] : now) {
            EXPECT_LE(box.top, area.y + area.h + eps) << path << " in the notch";
            EXPECT_GE(box.bottom, area.y - eps) << path << " on the home bar";
        }
        auto sideBySide = [](const Box& a, const Box& b) { return a.left < b.right && b.left < a.right; };
        for (const std::string& c : screen.content) {
            for (const std::string& h : screen.headings)
                if (sideBySide(layout[h], layout[c])) {
                    EXPECT_GE(now[h].bottom - now[c].top,
                              std::min(layout[h].bottom - layout[c].top, 0.f) - eps)
                        << h << " over " << c;
                }
            for (const std::string& b : screen.bottom)
                if (sideBySide(layout[b], layout[c])) {
                    EXPECT_GE(now[c].bottom - now[b].top,
                              std::min(layout[c].bottom - layout[b].top, 0.f) - eps)
                        << b << " over " << c;
                }
        }
        auto middle = [](const Box& b) { return (b.top + b.bottom) / 2; };
        const std::vector<std::string>& row = screen.headings;
        for (size_t i = 0; i < row.size(); ++i)
            for (size_t j = i + 1; j < row.size(); ++j)
                if (const std::string& h = row[i], &g = row[j];
                    std::fabs(middle(layout[h]) - middle(layout[g])) < 0.5f) {
                    EXPECT_NEAR(middle(now[h]), middle(now[g]), eps)
                        << h << " and " << g << " left their row";
                }
    }
};

TEST_P(SafeAreaScreensTest, HeadingsAndBottomEdgesStayInsideAndClearOfTheContent) {
    const Screen& screen = GetParam();
    // Opened on a phone with a notch; then nothing is covered (the layout); then another phone's.
    SafeArea::SetInsets({120, 90});
    StartGame();
    screen.open(*this);
    Boxes opened = Measure(screen);
    SafeArea::SetInsets({});
    game().Frames(1);
    Boxes layout = Measure(screen);
    ExpectFitted(screen, layout, opened);
    SafeArea::SetInsets({200, 60});
    game().Frames(1);
    Boxes moved = Measure(screen);
    ExpectFitted(screen, layout, moved);
}

std::vector<std::string> Under(const std::string& panel, std::vector<std::string> paths) {
    for (std::string& p : paths) p = "Canvas/" + panel + "(Clone)/" + p;
    return paths;
}

const std::string kTabBar = "Canvas/InitPanel(Clone)";

const Screen kScreens[] = {
    Screen{"Calendar",
           [](SafeAreaScreensTest& t) { t.TapThrough("Canvas/InitPanel(Clone)/Challenge"); },
           Under("DailyChallengesPanel", {"Title", "Trophies"}),
           Under("DailyChallengesPanel",
                 {"Month/Previous", "Month/Date", "Month/Next", "Board", "Start", "Trophy/Black"}),
           {kTabBar}},
    Screen{"Trophies",
           [](SafeAreaScreensTest& t) {
               t.TapThrough("Canvas/InitPanel(Clone)/Challenge");
               t.TapThrough("Canvas/DailyChallengesPanel(Clone)/Trophies");
           },
           Under("TrophyPanel", {"Banner"}),
           Under("TrophyPanel", {"Board", "Quit"}),
           {}},
    Screen{"Achievements",
           [](SafeAreaScreensTest& t) { t.TapThrough("Canvas/InitPanel(Clone)/Achieve"); },
           Under("AchievementPanel", {"Banner"}),
           Under("AchievementPanel", {"Viewport"}),
           {kTabBar}},
    Screen{"Settings",
           [](SafeAreaScreensTest& t) { t.TapThrough("Canvas/MenuPanel(Clone)/Settings"); },
           Under("SetPanel", {"Banner"}),
           Under("SetPanel", {"Music", "Sound", "Vibration", "Contact", "Share", "More", "Quit"}),
           {}},
    // The pop-ups stand in the middle, clear of both edges. (The achievement's glow, a decoration
    // turning behind the medal, may reach under a tall notch with its corners.)
    Screen{"AchievementPopup",
           [](SafeAreaScreensTest& t) { t.Build(UIPanelName::AchieveComplete); },
           {},
           Under("AchieveCompletePanel", {"Icon", "AchieveDesc", "DescLine", "Coin", "CloseButton"}),
           {}},
    Screen{"RateWindow",
           [](SafeAreaScreensTest& t) { t.Build(UIPanelName::Rate); },
           {},
           Under("RateWindow", {"window", "window/Star"}),
           {}},
    Screen{"UnlockWindow",
           [](SafeAreaScreensTest& t) { t.Build(UIPanelName::UnlockMiniGame); },
           {},
           Under("UnlockMiniGamePanel", {"window"}),
           {}},
    // The desktop's stand-in for the phone's own toast, over the tab bar.
    Screen{"Toast",
           [](SafeAreaScreensTest& t) { t.ShowToast(); },
           {},
           {DesktopHostCore::kToastNodeName},
           {kTabBar}},
    Screen{"AdOverlay",
           [](SafeAreaScreensTest& t) { t.ShowAd(); },
           {"AdNetwork/Overlay/Badge", "AdNetwork/Overlay/Label", "AdNetwork/Overlay/Skip",
            "AdNetwork/Overlay/Countdown"},
           {"AdNetwork/Overlay/Creative"},
           {"AdNetwork/Overlay/Status", "AdNetwork/Overlay/Progress"}}};

INSTANTIATE_TEST_SUITE_P(Screens, SafeAreaScreensTest, ::testing::ValuesIn(kScreens),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ts::testing
