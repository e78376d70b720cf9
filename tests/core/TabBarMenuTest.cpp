// The start scene as the game ships it (scene.json and ui.ab of the data folder): start-up builds the
// tab bar and the menu; tab switches run inside the fade and ignore taps meanwhile; the menu's
// buttons open their screens over it; the stage counter follows the saved progress.
#include <gtest/gtest.h>

#include "core/InitPanel.h"
#include "core/MenuPanel.h"
#include "core/base/CommonConfigs.h"
#include "core/base/NotificationKey.h"
#include "core/base/UIFactory.h"
#include "core/base/UIGradient.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"
#include "tests/core/ShellFixture.h"

namespace ts {
namespace {

class TabBarMenuTest : public testing::ShellTest {
protected:
    void Start() {
        ASSERT_GT(LoadScene("scene.json", game.world(), assets), 0u);
        game.Frames(2);
        canvas = Find("Canvas");
        ASSERT_TRUE(canvas);
        tabs = FindObjectOfType<InitPanel>();
        ASSERT_TRUE(tabs);
    }
    Node* Panel(std::string_view name) const {
        for (const auto& c : canvas->children())
            if (c->name() == name && !c->isDying()) return c.get();
        return nullptr;
    }
    Node* Menu() const { return Panel("MenuPanel(Clone)"); }
    // A screen built by name: the panel itself, or the factory's placeholder while its template is not
    // in ui.ab yet.
    Node* Built(std::string_view name) const {
        const std::string clone = std::string(name) + "(Clone)";
        if (Node* n = Panel(clone)) return n;
        return Panel("Missing:ui/" + clone);
    }
    Node* Tab(const char* name) const { return tabs->node()->Find(name); }
    std::string StageText() const { return Menu()->Find("Start/Stage")->GetComponent<Text>()->text(); }
    const std::string& SpriteOf(const char* tab) const {
        return Tab(tab)->GetComponent<Image>()->sprite()->name;
    }
    static bool EndsWith(const std::string& s, std::string_view tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }

    Node* canvas = nullptr;
    InitPanel* tabs = nullptr;
};

TEST_F(TabBarMenuTest, StartUpBuildsTheTabBarAndTheMenu) {
    Start();
    ASSERT_TRUE(Menu());
    // The tab bar draws above the menu; the switches are on; the counter is seeded.
    EXPECT_EQ(canvas->children().back().get(), tabs->node());
    EXPECT_TRUE(Common::isSound && Common::isMusic && Common::isVibration);
    EXPECT_EQ(prefs.GetInt("CurrentStage"), 1);
    EXPECT_EQ(StageText(), "Level 1");
    EXPECT_EQ(tabs->_tabName, "MainMenu");
    EXPECT_TRUE(EndsWith(SpriteOf("MainMenu"), "tab_home_selected"));
    EXPECT_TRUE(EndsWith(SpriteOf("Challenge"), "tab_calendar_normal"));
    // Every label comes from the language table.
    EXPECT_EQ(Menu()->Find("Start/Text")->GetComponent<Text>()->text(), "Play");
    EXPECT_EQ(Menu()->Find("Mini/Text")->GetComponent<Text>()->text(), "Mini Games");
    EXPECT_EQ(Menu()->Find("Challenge/Text")->GetComponent<Text>()->text(), "Daily Challenges");
    EXPECT_FALSE(log.Has("没有这个key"));
}

TEST_F(TabBarMenuTest, SavedStageShowsAndFollowsAWin) {
    prefs.SetInt("CurrentStage", 7);
    Start();
    EXPECT_EQ(StageText(), "Level 7");
    Node* menu = Menu();
    // A won stage raises the counter and posts the news; the menu is not rebuilt.
    prefs.SetInt("CurrentStage", 8);
    Notification::NotificationCenter::Default().Post(Notification::NotificationKey::UserDataReload, true);
    EXPECT_EQ(Menu(), menu);
    EXPECT_EQ(StageText(), "Level 8");
}

TEST_F(TabBarMenuTest, TheCurrentTabDoesNothing) {
    Start();
    Node* menu = Menu();
    game.Tap(Tab("MainMenu"));
    EXPECT_FALSE(tabs->_isTabClicked);
    EXPECT_FALSE(Find("Canvas/UIGradient")->GetComponent<Image>()->raycastTarget());
    game.Advance(0.7f);
    EXPECT_EQ(Menu(), menu);
}

TEST_F(TabBarMenuTest, TabSwitchIgnoresTapsUntilItsScreenIsBuilt) {
    Start();
    Ref<Node> menu = Menu();
    game.Tap(Tab("Challenge"));
    EXPECT_TRUE(tabs->_isTabClicked);
    EXPECT_EQ(tabs->_tabName, "Challenge");
    // The new tab is highlighted only once the screen is covered.
    EXPECT_TRUE(EndsWith(SpriteOf("MainMenu"), "tab_home_selected"));
    // Taps during the switch are dropped: another tab, the same tab, and the blocked screen below.
    tabs->AchieveEvent();
    tabs->ChallengeEvent();
    game.Tap(Tab("Achieve"));
    game.Advance(0.35f);
    EXPECT_FALSE(tabs->_isTabClicked);
    EXPECT_FALSE(menu);
    // The calendar is not built yet: the factory's logged placeholder stands in for it.
    EXPECT_TRUE(Built("DailyChallengesPanel"));
    EXPECT_FALSE(Built("AchievementPanel"));
    EXPECT_TRUE(EndsWith(SpriteOf("Challenge"), "tab_calendar_selected"));
    EXPECT_TRUE(EndsWith(SpriteOf("MainMenu"), "tab_home_normal"));
    game.Advance(0.35f);
    // The tab bar stays above the tab screens, the fade above everything, at rest.
    const auto& kids = canvas->children();
    EXPECT_EQ(kids[kids.size() - 1]->name(), "UIGradient");
    EXPECT_EQ(kids[kids.size() - 2].get(), tabs->node());

    // And back to the menu.
    game.Tap(Tab("MainMenu"));
    game.Advance(0.7f);
    EXPECT_TRUE(Menu());
    EXPECT_FALSE(Built("DailyChallengesPanel"));
    EXPECT_EQ(StageText(), "Level 1");
}

TEST_F(TabBarMenuTest, MoreGamesTabOpensTheStorePageAndStaysPut) {
    Start();
    Node* menu = Menu();
    game.Tap(Tab("MiniGame"));
    game.Advance(0.7f);
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened()[0], std::string(CommonConfigs::MoreGame_Android_Url));
    EXPECT_EQ(Menu(), menu);
    EXPECT_EQ(tabs->_tabName, "MainMenu");
    EXPECT_TRUE(EndsWith(SpriteOf("MainMenu"), "tab_home_selected"));
}

TEST_F(TabBarMenuTest, StartOpensTheStageOverTheMenuAndAsksForAnInterstitial) {
    int interstitials = 0;
    ShellHooks::Of(game.root()).playInterstitial = [&] { ++interstitials; };
    Start();
    game.Tap(Menu()->Find("Start"));
    EXPECT_EQ(interstitials, 1);  // at once, not after the fade
    EXPECT_FALSE(Built("GamePanel"));
    game.Advance(0.35f);
    Node* stage = Built("GamePanel");
    ASSERT_TRUE(stage);
    EXPECT_TRUE(Menu());
    // Built after the tab bar, so it covers it.
    EXPECT_GT(stage->siblingIndex(), tabs->node()->siblingIndex());
}

TEST_F(TabBarMenuTest, ChallengeButtonOpensTodayOrTheCalendarWhenTodayIsDone) {
    struct Seen {
        Node* panel;
        int day, month, year;
    };
    std::vector<Seen> seen;
    ShellHooks::Of(game.root()).reloadDailyDate = [&](Node* panel, int d, int m, int y) {
        seen.push_back({panel, d, m, y});
    };
    Start();
    game.Tap(Menu()->Find("Challenge"));
    game.Advance(0.35f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].panel, Built("DailyGamePanel"));
    EXPECT_EQ(seen[0].day, 14);
    EXPECT_EQ(seen[0].month, 5);
    EXPECT_EQ(seen[0].year, 2024);
    EXPECT_EQ(tabs->_tabName, "MainMenu");
    game.Advance(0.4f);
    // Back to the menu: the challenge screen covers it while it is there.
    Destroy(seen[0].panel);
    game.Frames(1);

    // Today done: the tab bar switches to the calendar instead.
    prefs.SetInt(DailyChallengeKey(2024, 5, 14), 1);
    EXPECT_EQ(DailyChallengeKey(2024, 5, 14), "YEAR_2024_MONTH_5_DAY_14");
    game.Tap(Menu()->Find("Challenge"));
    game.Advance(0.7f);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(tabs->_tabName, "Challenge");
    EXPECT_TRUE(Built("DailyChallengesPanel"));
    EXPECT_TRUE(EndsWith(SpriteOf("Challenge"), "tab_calendar_selected"));
}

TEST_F(TabBarMenuTest, SettingsAndMiniGameButtonsBuildTheirScreens) {
    Start();
    game.Tap(Menu()->Find("Settings"));
    game.Advance(0.7f);
    EXPECT_TRUE(Built("SetPanel"));
    // Called directly: a settings screen, once it exists, covers the menu.
    FindObjectOfType<MenuPanel>()->MiniEvent();
    game.Advance(0.7f);
    EXPECT_TRUE(Built("MiniGamePanel"));
}

TEST_F(TabBarMenuTest, ButtonsClickWithTheirSound) {
    Start();
    audio.ClearCalls();
    game.Tap(Tab("MiniGame"));
    auto shots = audio.CallsOf(NullAudioBackend::Op::PlayOneShot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip, "Btn");
}

}  // namespace
}  // namespace ts
