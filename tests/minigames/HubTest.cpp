// The hub over the shipped menu: every game unlocked at its creation, a card opening its game under
// the fade as a sibling, the quit button and the back key; and the two ad windows of locked games,
// opened directly since no screen opens them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/GameScreen.h"
#include "core/base/MiniGameCatalogue.h"
#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "core/base/UIFactory.h"
#include "minigames/MiniGameAdTip.h"
#include "minigames/MiniGameSupport.h"
#include "minigames/MiniGame_Frame.h"
#include "minigames/UnlockMiniGamePanel.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Key.h"
#include "tests/minigames/MiniGameFixture.h"

namespace ts::testing {
namespace {

using Notification::NotificationCenter;
using Notification::NotificationKey;

// Checks the hub's cards and exits through the running game, and the two ad windows on their own.
// The hub tests come in through the menu and let the fade run. AdWindowsTest creates a window
// straight from its template and posts the ad's result itself through the notification centre, so
// no real ad has to finish. A window must first have asked for an ad by a tap: the first result
// that comes in settles that request, and later ones must change nothing.
class HubTest : public MiniGameTest {};

TEST_F(HubTest, FirstLaunchShowsEveryCardUnlockedWithItsTitle) {
    ASSERT_TRUE(OpenHub());
    const std::vector<std::pair<std::string, std::string>> cards = {{"AttentionGame", "Attention"},
                                                                    {"MemoryGame", "Memory"},
                                                                    {"NumberGame", "Numbers"},
                                                                    {"LogicGame", "Logic"},
                                                                    {"GradientMemoryGame", "Spatial Memory"},
                                                                    {"ImageAttentionGame", "Visual Memory"},
                                                                    {"RhythmGame", "Rhythm"}};
    std::string script = "expect text Canvas/MiniGamePanel(Clone)/Banner/Text \"Mini Games\"\n";
    for (const auto& [game, title] : cards) {
        const std::string card = "Canvas/MiniGamePanel(Clone)/Cards/" + game;
        // The picture is card_ plus the game's name, such as card_LogicGame, not its locked
        // variant, and the flag under the plain name is already 1 although no game has been opened
        // yet.
        script += "expect sprite " + card + " card_" + game + "\n";
        script += "expect active " + card + "/lock false\n";
        script += "expect text " + card + "/Text \"" + title + "\"\n";
        script += "expect prefs " + game + " 1\n";
    }
    EXPECT_EQ(Run(script), 0) << err.str();
}

// The hub's lists and the unlock window's records are the catalogue's rows: each row needs its card
// placed in the hub's layout, its two card pictures in ui.ab and a screen template whose component is
// a game screen.
TEST_F(HubTest, EveryCatalogueGameHasItsCardItsUnlockRecordAndItsScreen) {
    MiniGame::MiniGamePanel* hub = OpenHub();
    ASSERT_TRUE(hub);
    // The sizes are asserted before the loop because it reads all these lists with one index; a
    // short list would be read past its end.
    ASSERT_EQ(hub->_miniGames.size(), kMiniGameCount);
    ASSERT_EQ(hub->_unlockMiniGames.size(), kMiniGameCount);
    ASSERT_EQ(hub->_lockMiniGames.size(), kMiniGameCount);
    ASSERT_EQ(hub->_names.size(), kMiniGameCount);
    Node* unlockNode = UIFactory::instance->CreateUI("UnlockMiniGamePanel", canvas);
    auto* unlock = unlockNode ? unlockNode->GetComponent<MiniGame::UnlockMiniGamePanel>() : nullptr;
    ASSERT_TRUE(unlock);
    ASSERT_EQ(unlock->unlockMiniGameInfos.size(), kMiniGameCount);
    for (size_t i = 0; i < kMiniGameCount; ++i) {
        const MiniGameRow& row = kMiniGames[i];
        SCOPED_TRACE(std::string(row.name));
        ASSERT_TRUE(hub->_miniGames[i]);
        EXPECT_EQ(hub->_miniGames[i]->node()->name(), row.name);
        EXPECT_EQ(hub->_names[i], row.titleKey);
        ASSERT_TRUE(hub->_unlockMiniGames[i] && hub->_lockMiniGames[i]);
        EXPECT_EQ(MiniGame::PictureName(hub->_unlockMiniGames[i]), row.cardArt);
        EXPECT_EQ(MiniGame::PictureName(hub->_lockMiniGames[i]), std::string(row.cardArt) + "_locked");
        const MiniGame::UnlockMiniGameInfo& info = unlock->unlockMiniGameInfos[i];
        EXPECT_EQ(info.name, row.name);
        EXPECT_EQ(info.titleKey, row.titleKey);
        EXPECT_EQ(MiniGame::PictureName(info.gameSprite), row.cardArt);

        TemplatePtr screen = UIFactory::instance->GetAB(std::string(row.name), "minigame");
        ASSERT_TRUE(screen);
        Node* node = Instantiate(*screen, canvas);
        EXPECT_TRUE(node->GetComponent<MiniGame::MiniGame_Frame>());
        EXPECT_TRUE(node->GetComponent<GameScreen>()) << "the achievement pop-up would not wait for it";
        Destroy(node);
        game().Frames(1);
    }
    UIFactory::instance->_assetBundle.Close();
}

// The interstitial is counted at the tap, before the screen exists. The first wait of 0.35 s ends
// just past the 0.3 s at which the screen is built; 0.4 s more ends the fade, and by then no
// second interstitial may have come.
TEST_F(HubTest, EachCardOpensItsGameUnderTheFadeAsACloneBesideTheHub) {
    ASSERT_TRUE(OpenHub());
    for (const char* name : {"AttentionGame", "LogicGame", "MemoryGame"}) {
        SCOPED_TRACE(name);
        prefs.SetInt(std::string(name) + "(Clone)", 1);  // guide seen
        const int before = Interstitials();
        game().Tap(Hub()->Find(std::string("Cards/") + name));
        EXPECT_EQ(Interstitials(), before + 1);  // at once, with the fade
        EXPECT_FALSE(canvas->Find(std::string(name) + "(Clone)"));
        game().Advance(0.35f);
        Node* screen = canvas->Find(std::string(name) + "(Clone)");
        ASSERT_TRUE(screen);
        EXPECT_FALSE(canvas->Find(name));
        EXPECT_EQ(screen->parent(), Hub()->parent());
        // Later siblings are drawn over earlier ones, so the game covers the hub, which stays in
        // place beneath it.
        EXPECT_GT(screen->siblingIndex(), Hub()->siblingIndex());
        game().Advance(0.4f);
        EXPECT_EQ(Interstitials(), before + 1);
        EXPECT_EQ(FindObjectOfType<MiniGame::MiniGamePanel>()->_miniGameName, name);
        game().Tap(screen->Find("TopBar/SkipButton"));
        game().Tap(screen->Find("ResultPanel/Continue"));
        game().Advance(0.7f);
    }
}

// Both ways out go through the fade: the hub is still there right after the tap or key and gone
// once 0.7 s have passed. Since leaving removes it, the second way starts from a new session.
TEST_F(HubTest, QuitButtonAndBackKeyLeaveForTheMenu) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        NewSession();
        ASSERT_TRUE(OpenHub());
        if (byKey)
            game().PressKey(kBackKey);
        else
            game().Tap(Hub()->Find("Back"));
        EXPECT_TRUE(Hub());
        game().Advance(0.7f);
        EXPECT_FALSE(Hub());
        EXPECT_TRUE(canvas->Find("MenuPanel(Clone)"));
        EXPECT_TRUE(canvas->Find("InitPanel(Clone)"));
    }
}

class AdWindowsTest : public MiniGameTest {
protected:
    // The game is started first because the window needs its canvas, and the window gets half a
    // second before a test uses it. Null means that it could not be created or has no such
    // component, so callers assert on the result.
    template <class Window>
    Window* Build(std::string_view panel) {
        StartGame();
        Node* node = UIFactory::instance->CreateUI(panel, canvas);
        game().Advance(0.5f);
        return node ? node->GetComponent<Window>() : nullptr;
    }
    int Rewarded() const { return static_cast<int>(ads.ShowCount(kRewarded)); }
    // Plays the ad service's part, with true for an ad that was watched. The windows react within
    // the call: the tests check them right after it without stepping time.
    static void PostViewAd(bool watched) {
        NotificationCenter::Default().Post(NotificationKey::ViewRewardAd, watched);
    }
};

// The cases separate unlocking from closing. A watched ad sets the game's flag to 1 even with no
// action registered, but the window then stays open; with two actions both run and it closes. An
// ad not watched does neither, and a watched one that the window had not asked for is ignored.
TEST_F(AdWindowsTest, UnlockWindowUnlocksAfterAWatchedAdAndClosesOnlyWithActions) {
    struct Case {
        const char* what;
        bool request;
        bool watched;
        int actions;
        bool unlocked;
        bool open;
    };
    for (const Case& c : {Case{"ad not watched", true, false, 1, false, true},
                          Case{"watched, no action", true, true, 0, true, true},
                          Case{"watched, two actions", true, true, 2, true, false},
                          Case{"no request pending", false, true, 1, false, true}}) {
        SCOPED_TRACE(c.what);
        // The window has to start from a locked game. The hub, which would set this flag again, is
        // not opened here.
        NewSession([&] { prefs.DeleteKey("RhythmGame"); });
        auto* window = Build<MiniGame::UnlockMiniGamePanel>("UnlockMiniGamePanel");
        ASSERT_TRUE(window);
        window->Reload("RhythmGame");
        // The sprite's name may carry a path, so the part after the last slash is compared. With
        // no slash rfind gives npos, and npos + 1 wraps to 0, which takes the whole name.
        EXPECT_EQ(
            window->_gameImage->sprite()->name.substr(window->_gameImage->sprite()->name.rfind('/') + 1),
            "card_RhythmGame");
        EXPECT_EQ(TextAt(window->node(), "window/Cost/Text"), "Unlock");
        EXPECT_EQ(TextAt(window->node(), "window/Game/Title"), "Rhythm");
        std::vector<int> ran;
        for (int i = 0; i < c.actions; ++i) window->AddBuyEvent([&ran, i] { ran.push_back(i); });
        if (c.request) {
            const int before = Rewarded();
            game().Tap(window->node()->Find("window/Cost"));
            game().Tap(window->node()->Find("window/Cost"));  // still pending: no second ad
            EXPECT_EQ(Rewarded(), before + 1);
            EXPECT_TRUE(window->_isViewAd);
        }
        PostViewAd(c.watched);
        // The request is over whichever way the ad ended, so a later result cannot unlock
        // anything.
        EXPECT_FALSE(window->_isViewAd);
        EXPECT_EQ(prefs.GetInt("RhythmGame"), c.unlocked ? 1 : 0);
        EXPECT_EQ(static_cast<int>(ran.size()), c.unlocked ? c.actions : 0);
        EXPECT_TRUE(window->BuyEvent.empty() || !c.unlocked);
        // Time for the window to close. Its node can still be read afterwards, since a purchase
        // just hides the window, while the Close button destroys it.
        game().Advance(0.5f);
        EXPECT_EQ(window->node()->activeSelf(), c.open);
        PostViewAd(true);  // a later ad nobody asked this window for changes nothing
        EXPECT_EQ(static_cast<int>(ran.size()), c.unlocked ? c.actions : 0);
    }
}

// A name that differs in case finds no record, so the picture is empty and the title hidden, yet
// the name is kept as given. The 0.41 s after the tap on Close let the window finish closing
// before its node is looked for.
TEST_F(AdWindowsTest, UnlockWindowWithoutARecordShowsNoPicture) {
    auto* window = Build<MiniGame::UnlockMiniGamePanel>("UnlockMiniGamePanel");
    ASSERT_TRUE(window);
    window->Reload("rhythmgame");  // names compare exactly
    EXPECT_FALSE(window->_gameImage->sprite());
    EXPECT_FALSE(window->node()->Find("window/Game/Title")->activeSelf());
    EXPECT_EQ(window->_gameName, "rhythmgame");
    game().Tap(window->node()->Find("window/Close"));
    game().Advance(0.41f);
    EXPECT_FALSE(canvas->Find("UnlockMiniGamePanel(Clone)"));
}

TEST_F(AdWindowsTest, WindowsAreDrawnWithTheirArt) {
    Screenshots shots(TS_BINARY_DIR);
    ASSERT_TRUE(shots.renderer);
    // The renderer belongs to shots, which ends with this test, so the previous one is kept and
    // put back at the end.
    Renderer* previous = Renderer::SetCurrent(shots.renderer.get());
    struct Language {
        DeviceLanguage language;
        const char* name;
    };
    for (const Language& l :
         {Language{DeviceLanguage::English, "english"}, Language{DeviceLanguage::Arabic, "arabic"},
          Language{DeviceLanguage::Japanese, "japanese"}}) {
        SCOPED_TRACE(l.name);
        locale.Set(l.language);
        for (const char* panel : {"UnlockMiniGamePanel", "MiniGameAdTip"}) {
            NewSession();
            Node* window = nullptr;
            if (std::string_view(panel) == "UnlockMiniGamePanel") {
                auto* unlock = Build<MiniGame::UnlockMiniGamePanel>(panel);
                ASSERT_TRUE(unlock);
                unlock->Reload("RhythmGame");
                window = unlock->node();
            } else {
                auto* tip = Build<MiniGame::MiniGameAdTip>(panel);
                ASSERT_TRUE(tip);
                window = tip->node();
            }
            SurfacePtr shot = shots.renderer->Capture(*game().root());
            ASSERT_TRUE(shot);
            // The window's cream face above its buttons, over the dimmed screen.
            const auto* px = static_cast<const uint8_t*>(shot->pixels) + (960 - 300) * shot->pitch + 200 * 4;
            // The sample is row 660, column 200, at 4 bytes a pixel. Its first two channels must
            // be above 200: the cream face is that bright, while a window drawn without its art
            // would leave the dimmed screen there.
            EXPECT_GT(px[0], 200) << panel;
            EXPECT_GT(px[1], 200) << panel;
            shots.Save(*game().root(), std::string(panel) + "-" + l.name + ".png");
            game().world().Destroy(window);
        }
    }
    Renderer::SetCurrent(previous);
}

// A false result uses up the request as well: the true one posted after it must not run the
// action, so runs stays 0 and the prompt stays open. In the other case the first result runs the
// action once and the second adds nothing.
TEST_F(AdWindowsTest, AdPromptRunsItsActionOnceAfterAWatchedAdAndHidesAtOnce) {
    struct Case {
        bool watched;
        int runs;
        bool open;
    };
    for (const Case& c : {Case{false, 0, true}, Case{true, 1, false}}) {
        SCOPED_TRACE(c.watched);
        NewSession();
        auto* tip = Build<MiniGame::MiniGameAdTip>("MiniGameAdTip");
        ASSERT_TRUE(tip);
        EXPECT_EQ(TextAt(tip->node(), "window/Text"), "Watch a short video to play this game.");
        int runs = 0;
        tip->ReloadEvent([&] { ++runs; });
        const int before = Rewarded();
        game().Tap(tip->node()->Find("window/Ad"));
        game().Tap(tip->node()->Find("window/Ad"));
        EXPECT_EQ(Rewarded(), before + 1);
        PostViewAd(c.watched);
        PostViewAd(true);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(tip->node()->activeSelf(), c.open);  // no pop-out: hidden in the same step
    }
}

// The action is dropped at the tap, before the window is gone, so a result arriving during the
// pop-out has nothing to run. At 0.3 s the window still exists and at 0.45 s it does not.
TEST_F(AdWindowsTest, ClosingTheAdPromptDropsItsActionAndDestroysItAfterThePopOut) {
    auto* tip = Build<MiniGame::MiniGameAdTip>("MiniGameAdTip");
    ASSERT_TRUE(tip);
    int runs = 0;
    tip->ReloadEvent([&] { ++runs; });
    game().Tap(tip->node()->Find("window/Close"));
    EXPECT_FALSE(tip->action);
    game().Advance(0.3f);
    EXPECT_TRUE(canvas->Find("MiniGameAdTip(Clone)"));
    game().Advance(0.15f);
    EXPECT_FALSE(canvas->Find("MiniGameAdTip(Clone)"));
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace ts::testing
