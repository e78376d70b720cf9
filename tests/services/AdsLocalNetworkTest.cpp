// The ad façade on the desktop's local ad network, end to end in a running game: a rewarded video
// watched, skipped or failed posts the right "ViewAd"; game time stands still while it shows; without
// a network or without an ad the player gets the toast.
#include <gtest/gtest.h>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/ads/LocalAdView.h"
#include "platform/host/DesktopNetwork.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/DesktopHostCore.h"
#include "tests/services/DeviceTestDoubles.h"
#include "tests/support/ShippedTexts.h"
#include "tests/support/TestGame.h"

namespace ts {
namespace {

using testing::EventRecorder;
using testing::TestGame;

class AdsLocalNetworkTest : public ::testing::Test {
protected:
    AdsLocalNetworkTest() {
        canvas = game.root()->CreateChild("Canvas");
        canvas->SetSize({1080, 1920});
    }

    testing::ShippedTexts texts{DeviceLanguage::English,
                                TS_DATA_DIR};  // the toasts are read from the language table

    // The network in a mode, installed with the desktop network it may force offline, and the start-up
    // initialisation with the time the loads take.
    void Start(AdFillMode mode) {
        useSdk.reset();  // puts the previous one back before the next is installed
        // Assigning here destroys the previous network, which is why the scope that refers to it
        // had to end first. The order matters when Start runs twice in one test, as in the toast
        // test.
        net = std::make_unique<LocalAdNetwork>(mode, &network);
        useSdk = std::make_unique<ScopedCurrent<AdSdk>>(*net);
        AdsManager::Init();
        // Long enough for initialisation and the first loads together; in Fill mode the tests
        // expect a loaded ad right after Start returns.
        game.Advance(2.5f);
    }
    Node* Find(const char* path) { return game.root()->Find(path); }
    std::string ToastText() {
        Node* toast = game.root()->Find(DesktopHostCore::kToastNodeName);
        // A missing toast gives a readable mismatch instead of a null dereference. A toast node
        // that exists must hold a Text, since that lookup is not checked.
        return toast ? toast->GetComponentInChildren<Text>(true)->text() : "<no toast>";
    }

    TestGame game;
    Node* canvas;
    DesktopNetwork network;
    ScopedCurrent<Network> useNetwork{network};
    std::unique_ptr<LocalAdNetwork> net;
    // Declared after net, so it is destroyed first and the installed scope never outlives the
    // network it points to. The same order keeps the DesktopNetwork alive longer than net, which
    // holds its address.
    std::unique_ptr<ScopedCurrent<AdSdk>> useSdk;
};

TEST_F(AdsLocalNetworkTest, ARewardedVideoWatchedSkippedOrFailedPostsTheRightViewAd) {
    struct Case {
        const char* name;
        bool watch;  // to its end, then close
        // Read only when watch is false, so the empty value in the "watched" row has no effect.
        LocalAdNetwork::Finish finish;
        bool reward;
    };
    const Case cases[] = {
        {"watched", true, {}, true},
        {"skipped", false, LocalAdNetwork::Finish::Skip, false},
        {"failed", false, LocalAdNetwork::Finish::Fail, false},
        {"finished by the driver", false, LocalAdNetwork::Finish::Complete, true},
    };
    Start(AdFillMode::Fill);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From the second round on this also proves that the wait at the end of the previous round
        // was enough to load the next ad.
        ASSERT_TRUE(AdsManager::isLoaded);
        EventRecorder viewAd;
        const double gameTime = Time::Now();
        AdsManager::PlayRewardVideoAd();
        ASSERT_TRUE(net->IsShowing());
        if (c.watch) {
            // The video is over after 10.2 s, yet nothing has been posted: the reward is answered
            // by the Close button, not by the end of the video. The times can be compared exactly
            // because game time does not move at all.
            game.Advance(10.2f);
            EXPECT_EQ(Time::Now(), gameTime) << "game time stands still behind the ad";
            EXPECT_TRUE(viewAd.values.empty());
            game.Tap(Find("AdNetwork/Overlay/Close"));
        } else {
            game.Advance(1.f);
            // Ends the show directly, one second in, without going through the overlay's buttons.
            net->FinishShowing(c.finish);
            game.Frames(1);
        }
        // Comparing the whole list also catches a result posted twice, such as {true, true}.
        EXPECT_EQ(viewAd.values, std::vector<bool>{c.reward});
        EXPECT_FALSE(AdsManager::isLoaded);
        EXPECT_FALSE(game.loop().paused);
        game.Advance(1.6f);  // the next ad loads
    }
}

TEST_F(AdsLocalNetworkTest, TheSkipButtonForfeitsTheReward) {
    Start(AdFillMode::Fill);
    EventRecorder viewAd;
    AdsManager::PlayRewardVideoAd();
    // At 4 s the skip button can already be used and the video, which runs about 10 s, is not
    // over.
    game.Advance(4.f);
    game.Tap(Find("AdNetwork/Overlay/Skip"));
    EXPECT_EQ(viewAd.values, std::vector<bool>{false});
}

TEST_F(AdsLocalNetworkTest, WithoutAnAdThePlayerIsToldWhy) {
    struct Case {
        AdFillMode mode;
        const char* toast;
    };
    for (const Case& c :
         {Case{AdFillMode::Offline, "No network, please open the network, and restart the game."},
          Case{AdFillMode::NoFill, "Advertisement loading, please try again later."}}) {
        SCOPED_TRACE(std::string(ToString(c.mode)));
        AdsManager::IsInit = false;  // each case's network is a new SDK, asked to initialise again
        Start(c.mode);
        EventRecorder viewAd;
        AdsManager::PlayRewardVideoAd();
        EXPECT_EQ(viewAd.values, std::vector<bool>{false});
        EXPECT_FALSE(net->IsShowing());
        EXPECT_EQ(ToastText(), c.toast);
        AdsManager::PlayInterstitial();
        EXPECT_FALSE(net->IsShowing()) << "no interstitial either";
    }
}

TEST_F(AdsLocalNetworkTest, AFailingVideoAnswersFalseAndLoadsTheNextOne) {
    Start(AdFillMode::Fail);
    EventRecorder viewAd;
    AdsManager::PlayRewardVideoAd();
    // In this mode the ad loads but its show fails, so the false arrives shortly after the request
    // instead of during it.
    game.Advance(0.3f);
    EXPECT_EQ(viewAd.values, std::vector<bool>{false});
    EXPECT_FALSE(game.loop().paused);
    game.Advance(1.6f);
    EXPECT_TRUE(AdsManager::isLoaded) << "a new load started after the failure";
}

TEST_F(AdsLocalNetworkTest, InterstitialsCoverTheGameAndAnswerNothing) {
    Start(AdFillMode::Fill);
    EventRecorder viewAd;
    AdsManager::PlayInterstitial();
    EXPECT_TRUE(net->IsShowing());
    EXPECT_TRUE(game.loop().paused);
    // An interstitial can be closed after about 5 s, half the length of the rewarded video.
    game.Advance(5.1f);
    game.Tap(Find("AdNetwork/Overlay/Close"));
    EXPECT_FALSE(net->IsShowing());
    EXPECT_TRUE(viewAd.values.empty());
    // Asked again with no time for a load in between, so this show can only use the flag left set
    // by the first one.
    AdsManager::PlayInterstitial();
    EXPECT_TRUE(net->IsShowing()) << "the interstitial stays loaded";
}

}  // namespace
}  // namespace ts
