// The desktop's local ad network: timing on its own clock, the four fill modes, the overlay of a shown
// ad (countdown, skip, close, taps), game time standing still while it shows, and its failure paths.
#include "platform/ads/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/LocalAdView.h"
#include "platform/host/DesktopNetwork.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/TestGame.h"

namespace ts {
namespace {

using testing::TestGame;

// Every callback of every kind, as one line each.
struct Recorder : AdInitializationListener, AdLoadListener, AdShowListener {
    // Callbacks of all three listener kinds go into one list, so a test can check their order and
    // also that nothing else arrived.
    std::vector<std::string> lines;
    void OnInitializationComplete() override { lines.push_back("init ok"); }
    // The message text is dropped here and in the other failure callbacks, so the tests depend on
    // the error code and not on wording.
    void OnInitializationFailed(AdInitializationError e, const std::string&) override {
        lines.push_back("init failed " + std::string(ToString(e)));
    }
    void OnAdLoaded(const std::string& id) override { lines.push_back("loaded " + id); }
    void OnAdFailedToLoad(const std::string& id, AdLoadError e, const std::string&) override {
        lines.push_back("not loaded " + id + " " + std::string(ToString(e)));
    }
    void OnShowFailure(const std::string& id, AdShowError e, const std::string&) override {
        lines.push_back("show failed " + id + " " + std::string(ToString(e)));
    }
    void OnShowStart(const std::string& id) override { lines.push_back("start " + id); }
    void OnShowClick(const std::string& id) override { lines.push_back("click " + id); }
    void OnShowComplete(const std::string& id, AdShowCompletionState s) override {
        lines.push_back("complete " + id + " " + std::string(ToString(s)));
    }
    // Gives an empty string when nothing has arrived, so a missing callback fails the comparison
    // instead of reading from an empty list.
    std::string Last() const { return lines.empty() ? "" : lines.back(); }
};

// The word "Rewarded" inside the name is what makes a placement a rewarded one, as the check of
// `IsRewardedPlacement` below shows.
constexpr const char* kRewarded = "Rewarded_Android";
constexpr const char* kInterstitial = "Interstitial_Android";

// Holds the game, a canvas and one recorder, while each test creates its own network as a local.
// That network is therefore destroyed before the game it draws its overlay in.
class LocalAdNetworkTest : public ::testing::Test {
protected:
    LocalAdNetworkTest() {
        canvas = game.root()->CreateChild("Canvas");
        canvas->SetSize({1080, 1920});
        rec = std::make_shared<Recorder>();
    }

    // Shorthand: initialise and load both placements, with the time they take.
    void Ready(LocalAdNetwork& net) {
        // Initialisation has to be answered before the loads are requested, because a load on a
        // network that is not initialised fails. Both loads run side by side, so one wait of 1.5 s
        // covers them. The list is then emptied so that a test sees only the callbacks it causes.
        net.Initialize("1234567", false, rec);
        game.Advance(0.5f);
        net.Load(kRewarded, rec);
        net.Load(kInterstitial, rec);
        game.Advance(1.5f);
        rec->lines.clear();
    }
    // Without an argument this is the overlay itself, otherwise a node below it by path. The
    // result is null when the view does not exist.
    Node* Overlay(const char* child = nullptr) {
        Node* o = game.root()->Find("AdNetwork/Overlay");
        return child && o ? o->Find(child) : o;
    }
    std::string Text(const char* path) {
        Node* n = Overlay(path);
        auto* t = n ? n->GetComponentInChildren<ts::Text>(true) : nullptr;
        // The marker keeps a missing node or label apart from a label whose text is empty.
        return t ? t->text() : "<none>";
    }

    TestGame game;
    Node* canvas;
    std::shared_ptr<Recorder> rec;
};

TEST(AdFillModeTest, ParsesTheFourModesOnly) {
    struct Case {
        const char* text;
        bool ok;
        AdFillMode mode;
    };
    // Names are matched exactly, including case: "Fill" and the empty string are refused. For
    // refused names the output value is not checked.
    for (const Case& c : {Case{"fill", true, AdFillMode::Fill}, Case{"nofill", true, AdFillMode::NoFill},
                          Case{"offline", true, AdFillMode::Offline}, Case{"fail", true, AdFillMode::Fail},
                          Case{"Fill", false, {}}, Case{"", false, {}}, Case{"no-fill", false, {}}}) {
        AdFillMode m = AdFillMode::Fill;
        EXPECT_EQ(ParseAdFillMode(c.text, m), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(m, c.mode) << c.text;
            // Turning the mode back into text must give the very name it was parsed from.
            EXPECT_EQ(ToString(m), c.text);
        }
    }
    EXPECT_TRUE(LocalAdNetwork::IsRewardedPlacement("Rewarded_Android"));
    // The word may stand anywhere in the placement name and in any case.
    EXPECT_TRUE(LocalAdNetwork::IsRewardedPlacement("myREWARDEDvideo"));
    EXPECT_FALSE(LocalAdNetwork::IsRewardedPlacement("Interstitial_Android"));
}

TEST_F(LocalAdNetworkTest, InitialisationAndLoadsTakeTheirTimeAndFollowTheMode) {
    struct Case {
        AdFillMode mode;
        const char* init;
        const char* load;
        bool reachable;
    };
    // Offline already fails at initialisation, so its load fails for that reason and not for lack
    // of an ad. Fail behaves like Fill up to this point, and its error comes only when the ad is
    // shown.
    const Case cases[] = {
        {AdFillMode::Fill, "init ok", "loaded Rewarded_Android", true},
        {AdFillMode::NoFill, "init ok", "not loaded Rewarded_Android NO_FILL", true},
        {AdFillMode::Offline, "init failed NO_CONNECTION", "not loaded Rewarded_Android NOT_INITIALIZED",
         false},
        {AdFillMode::Fail, "init ok", "loaded Rewarded_Android", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.mode)));
        // Declared before the network that keeps a pointer to it, so it is also destroyed after
        // it.
        DesktopNetwork network;
        LocalAdNetwork net(c.mode, &network);
        // Reachability follows the mode from construction on, before anything is initialised.
        EXPECT_EQ(network.IsReachable(), c.reachable);
        rec->lines.clear();

        net.Initialize("1234567", false, rec);
        // The checks at 0.45 s and 0.55 s enclose the expected delay of 0.5 s. The load is
        // enclosed in the same way, at 1.4 s and 1.55 s around 1.5 s.
        game.Advance(0.45f);
        EXPECT_TRUE(rec->lines.empty()) << "answered too early";
        game.Advance(0.1f);
        ASSERT_EQ(rec->lines.size(), 1u);
        EXPECT_EQ(rec->lines[0], c.init);

        net.Load(kRewarded, rec);
        game.Advance(1.4f);
        // Still only the answer to the initialisation. This holds for failing loads too, which
        // take as long as successful ones.
        EXPECT_EQ(rec->lines.size(), 1u) << "load answered too early";
        game.Advance(0.15f);
        ASSERT_EQ(rec->lines.size(), 2u);
        EXPECT_EQ(rec->lines[1], c.load);
        EXPECT_EQ(net.IsLoaded(kRewarded), c.mode == AdFillMode::Fill || c.mode == AdFillMode::Fail);
    }
}

TEST_F(LocalAdNetworkTest, KeepsItsOwnTimeWhileTheGameIsPaused) {
    LocalAdNetwork net;
    // Pausing the loop stops game time, so the answer below can only come from a clock of the
    // network's own. `Time::Now` staying at 0 confirms that the pause really held.
    game.loop().paused = true;
    net.Initialize("1234567", false, rec);
    game.Advance(0.6f);
    EXPECT_EQ(rec->Last(), "init ok");
    EXPECT_EQ(Time::Now(), 0.0);
}

TEST_F(LocalAdNetworkTest, AGameIdThatIsNotDigitsFailsInitialisation) {
    LocalAdNetwork net;
    net.Initialize("abc", false, rec);
    game.Advance(0.6f);
    EXPECT_EQ(rec->Last(), "init failed INVALID_ARGUMENT");
    EXPECT_FALSE(net.IsInitialized());
}

TEST_F(LocalAdNetworkTest, ARewardedAdCoversTheGameStopsItsTimeAndCanBeSkipped) {
    LocalAdNetwork net;
    Ready(net);
    Node* other = game.root()->CreateChild("MessageCanvas");  // a top node added after the network's
    const double before = Time::Now();

    net.Show(kRewarded, rec);
    // Showing, using up the loaded ad and pausing the game all happen within the call. The start
    // callback is expected only after the next frame.
    EXPECT_TRUE(net.IsShowing());
    EXPECT_FALSE(net.IsLoaded(kRewarded)) << "a rewarded ad is watched once";
    EXPECT_TRUE(game.loop().paused);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(Overlay()->activeInHierarchy());
    Node* root = game.root();
    // The last child of the root is drawn on top of the others, so the ad's node has to move
    // behind `MessageCanvas` in the child order.
    EXPECT_EQ(root->child(root->childCount() - 1)->name(), LocalAdView::kNodeName);

    game.Frames(1);
    EXPECT_EQ(rec->Last(), "start Rewarded_Android");
    EXPECT_EQ(Text("Countdown"), "10");
    EXPECT_EQ(Text("Skip"), "Skip (no reward)");
    game.Advance(3.f);
    // Three of the ten seconds have passed for the ad, although the game's loop is paused.
    EXPECT_EQ(Text("Countdown"), "7");
    EXPECT_EQ(Time::Now(), before) << "game time stood still";

    other->SetAsLastSibling();  // something brought forward while the ad shows
    // One frame is enough for the view to put itself back in last place.
    game.Frames(1);
    EXPECT_EQ(root->child(root->childCount() - 1)->name(), LocalAdView::kNodeName);

    game.Tap(Overlay("Skip"));
    EXPECT_EQ(rec->Last(), "complete Rewarded_Android SKIPPED");
    EXPECT_FALSE(net.IsShowing());
    EXPECT_FALSE(game.loop().paused);
    // The overlay is hidden and not destroyed, so it can still be found here.
    EXPECT_FALSE(Overlay()->activeInHierarchy());
    game.Frames(2);
    EXPECT_GT(Time::Now(), before) << "game time runs again";
}

TEST_F(LocalAdNetworkTest, ARewardedAdWatchedToItsEndClosesAsCompleted) {
    LocalAdNetwork net;
    Ready(net);
    net.Show(kRewarded, rec);
    // Just short of the 10 s a rewarded ad lasts. The further 0.6 s below carries it past the end,
    // where Close takes the place of both the countdown and Skip.
    game.Advance(9.5f);
    EXPECT_FALSE(Overlay("Close")->activeSelf());
    game.Tap(Overlay("Countdown"));  // the countdown in the close button's place is not a button
    EXPECT_TRUE(net.IsShowing());
    game.Advance(0.6f);
    EXPECT_TRUE(Overlay("Close")->activeSelf());
    EXPECT_FALSE(Overlay("Countdown")->activeSelf());
    EXPECT_FALSE(Overlay("Skip")->activeSelf());
    EXPECT_EQ(Text("Status"), "Reward earned! Close the ad to collect it");
    EXPECT_FLOAT_EQ(Overlay("Progress/Fill")->GetComponent<Image>()->fillAmount(), 1.f);

    game.Tap(Overlay("Close"));
    EXPECT_EQ(rec->Last(), "complete Rewarded_Android COMPLETED");
    EXPECT_FALSE(game.loop().paused);
}

TEST_F(LocalAdNetworkTest, AnInterstitialWaitsBeforeItCanBeSkippedAndStaysLoaded) {
    LocalAdNetwork net;
    Ready(net);
    // A show without a listener has to work as well.
    net.Show(kInterstitial, nullptr);
    game.Frames(1);
    EXPECT_EQ(Text("Skip"), "Skip in 2");
    // The button is already visible with its own countdown but takes no taps until the 2 s are
    // over.
    EXPECT_FALSE(Overlay("Skip")->GetComponent<Button>()->interactable());
    game.Tap(Overlay("Skip"));
    EXPECT_TRUE(net.IsShowing()) << "skipped too early";

    game.Advance(2.f);
    EXPECT_EQ(Text("Skip"), "Skip ad");
    game.Tap(Overlay("Skip"));
    EXPECT_FALSE(net.IsShowing());
    EXPECT_FALSE(game.loop().paused);
    // Unlike a rewarded ad, which is used up by being shown, an interstitial stays loaded.
    EXPECT_TRUE(net.IsLoaded(kInterstitial));

    net.Show(kInterstitial, rec);  // shown again without a new load
    game.Frames(1);
    EXPECT_EQ(rec->Last(), "start Interstitial_Android");
}

TEST_F(LocalAdNetworkTest, AShowThatCannotStartFailsThroughItsListener) {
    struct Case {
        const char* name;
        AdFillMode mode;
        bool ready;
        bool showFirst;
        const char* placement;
        const char* expected;
    };
    // `ready` decides whether the network is initialised and loaded, and `showFirst` puts an
    // interstitial on screen before the tested call.
    const Case cases[] = {
        {"not initialised", AdFillMode::Fill, false, false, kRewarded,
         "show failed Rewarded_Android NOT_INITIALIZED"},
        {"not loaded", AdFillMode::Fill, true, false, "Rewarded_Other",
         "show failed Rewarded_Other NOT_READY"},
        {"already showing", AdFillMode::Fill, true, true, kRewarded,
         "show failed Rewarded_Android ALREADY_SHOWING"},
        {"playback fails", AdFillMode::Fail, true, false, kRewarded,
         "show failed Rewarded_Android VIDEO_PLAYER_ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAdNetwork net(c.mode);
        if (c.ready) Ready(net);
        // Shown without a listener, so that its start callback cannot end up among the lines
        // checked below.
        if (c.showFirst) net.Show(kInterstitial, nullptr);
        rec->lines.clear();
        net.Show(c.placement, rec);
        game.Advance(0.25f);
        // Exactly one line is allowed, so an ad whose playback fails must not report a start
        // first.
        ASSERT_EQ(rec->lines.size(), 1u);
        EXPECT_EQ(rec->lines[0], c.expected);
        // In the case of an ad already showing, the first ad goes on and keeps the game paused. In
        // the other three nothing is on screen and the game has to keep running.
        EXPECT_EQ(game.loop().paused, c.showFirst) << "only a shown ad stops the game";
        // Closes the interstitial of that one case; where nothing shows, the call has no effect.
        net.FinishShowing(LocalAdNetwork::Finish::Skip);
    }
}

TEST_F(LocalAdNetworkTest, TheDriverCanFinishAShownAdEveryWay) {
    struct Case {
        LocalAdNetwork::Finish how;
        const char* expected;
    };
    for (const Case& c :
         {Case{LocalAdNetwork::Finish::Complete, "complete Rewarded_Android COMPLETED"},
          Case{LocalAdNetwork::Finish::Skip, "complete Rewarded_Android SKIPPED"},
          Case{LocalAdNetwork::Finish::Fail, "show failed Rewarded_Android VIDEO_PLAYER_ERROR"}}) {
        LocalAdNetwork net;
        Ready(net);
        EXPECT_FALSE(net.FinishShowing(c.how)) << "nothing shows yet";
        net.Show(kRewarded, rec);
        // Lets the start callback arrive before the ad is ended.
        game.Frames(1);
        // The game runs again as soon as the call returns, while the callback is looked at a frame
        // later.
        EXPECT_TRUE(net.FinishShowing(c.how));
        EXPECT_FALSE(game.loop().paused);
        game.Frames(1);
        EXPECT_EQ(rec->Last(), c.expected);
    }
}

TEST_F(LocalAdNetworkTest, TheOverlayTakesEveryTapAndATapOnTheAdIsAClick) {
    LocalAdNetwork net;
    Ready(net);
    // A button over the whole canvas, so any tap that got through the overlay would be counted.
    Node* behind = canvas->CreateChild("GameButton");
    behind->SetSize({1080, 1920});
    behind->SetAsFirstSibling();
    behind->AddComponent<Image>();
    int clicks = 0;
    behind->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });

    net.Show(kRewarded, rec);
    game.Tap(Vec2{0, -820});  // the backdrop, beside the advertisement
    game.Tap(Overlay("Creative"));
    EXPECT_EQ(clicks, 0);
    // A tap on the advertisement is reported but does not close it.
    EXPECT_EQ(rec->Last(), "click Rewarded_Android");
    EXPECT_TRUE(net.IsShowing());
}

TEST_F(LocalAdNetworkTest, AnAdWhoseViewIsDestroyedFailsAndTheGameRunsAgain) {
    LocalAdNetwork net;
    Ready(net);
    net.Show(kRewarded, rec);
    // Removes the view from outside while the ad runs. The network has to notice this, report a
    // failure so the listener is not left waiting, and lift the pause.
    game.world().Destroy(game.root()->Find(LocalAdView::kNodeName));
    game.Frames(2);
    EXPECT_FALSE(net.IsShowing());
    EXPECT_FALSE(game.loop().paused);
    EXPECT_EQ(rec->Last(), "show failed Rewarded_Android VIDEO_PLAYER_ERROR");

    // The next request builds the view again.
    net.Load(kRewarded, rec);
    // The first show used up the rewarded ad, so it needs a new load, and 1.6 s is just over the
    // time that takes.
    game.Advance(1.6f);
    net.Show(kRewarded, rec);
    EXPECT_TRUE(Overlay()->activeInHierarchy());
}

TEST_F(LocalAdNetworkTest, GoingAwayWhileAnAdShowsLetsTheGameRun) {
    {
        // The inner scope destroys the network while its ad is still showing, and this must
        // release the pause it holds on the loop.
        LocalAdNetwork net;
        Ready(net);
        net.Show(kRewarded, rec);
        EXPECT_TRUE(game.loop().paused);
    }
    EXPECT_FALSE(game.loop().paused);
    // The overlay's node is checked a frame later, when its removal has taken effect.
    game.Frames(1);
    EXPECT_EQ(game.root()->Find(LocalAdView::kNodeName), nullptr);
}

}  // namespace
}  // namespace ts
