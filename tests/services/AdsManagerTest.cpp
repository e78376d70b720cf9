// The ad façade over a scripted SDK: initialisation, the load flags, the four listeners, "ViewAd" for
// every outcome, the toasts and the fixed log lines.
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include "core/base/CommonConfigs.h"
#include "platform/ads/FakeAdSdk.h"
#include "platform/host/FakeNetwork.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/scene/World.h"
#include "tests/services/DeviceTestDoubles.h"
#include "tests/support/ShippedTexts.h"

namespace ts {
namespace {

using testing::EventRecorder;
using testing::LogRecorder;
using testing::RecordingHostCore;

// Each test drives the static AdsManager against a FakeAdSdk that records inits, loads and shows
// and answers only when told to, so the state between a request and its answer can be checked. The
// usual path is Init, CompleteInitialization, AnswerLoads for a placement, a Play call, then a
// show outcome. Results are read from the load flags, from the values an EventRecorder collects,
// and from host calls or log lines. A recorder is created before the request it observes.
const std::string kRewarded(CommonConfigs::AdsRewardId);
const std::string kInterstitial(CommonConfigs::AdsInterstitialId);

class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() : useSdk(sdk), useNetwork(network), useHost(host) {}

    testing::ShippedTexts texts{DeviceLanguage::English,
                                TS_DATA_DIR};  // the toasts are read from the language table

    // Initialised, with both placements loaded.
    void Ready() {
        // The order is fixed: the loads are requested only once initialisation completes, so
        // before that AnswerLoads would have no request to answer.
        AdsManager::Init();
        sdk.CompleteInitialization();
        sdk.AnswerLoads(kRewarded, true);
        sdk.AnswerLoads(kInterstitial, true);
    }

    World world;  // the game whose ad flags and notifications the test sees
    FakeAdSdk sdk;
    FakeNetwork network{true};
    RecordingHostCore host;
    // The guards are declared after the objects they install, so they are built later and
    // destroyed first. Moving them above would let the current SDK, network or host refer to an
    // object that is already gone.
    ScopedCurrent<AdSdk> useSdk;
    ScopedCurrent<Network> useNetwork;
    ScopedCurrent<HostCore> useHost;
};

TEST_F(AdsManagerTest, InitialisesOnceAndLoadsBothPlacementsWhenTheSdkIsReady) {
    LogRecorder log;
    AdsManager::Init();
    AdsManager::Init();
    // The second Init must stop in the façade. IsInit is already true below, before
    // CompleteInitialization, so it means that initialisation was asked for, not that it
    // succeeded.
    ASSERT_EQ(sdk.inits().size(), 1u);
    EXPECT_EQ(sdk.inits()[0].gameId, CommonConfigs::AdsAppId);
    EXPECT_FALSE(sdk.inits()[0].testMode);
    EXPECT_TRUE(AdsManager::IsInit);
    EXPECT_TRUE(sdk.loads().empty()) << "nothing loads before initialisation ends";

    sdk.CompleteInitialization();
    EXPECT_TRUE(log.Has("info OnInitializationComplete"));
    ASSERT_EQ(sdk.loads().size(), 2u);
    // The names are written out here instead of using the constants, so a changed placement id in
    // CommonConfigs fails the test. The rewarded ad is requested first.
    EXPECT_EQ(sdk.loads()[0].placement, "Rewarded_Android");
    EXPECT_EQ(sdk.loads()[1].placement, "Interstitial_Android");
    // Requesting a load does not set a flag; only a successful answer does.
    EXPECT_FALSE(AdsManager::isLoaded);
    EXPECT_FALSE(AdsManager::isInterstitialLoaded);
}

TEST_F(AdsManagerTest, LoadResultsSetAndClearTheFlagsWithoutRetrying) {
    struct Case {
        bool rewardedLoads, interstitialLoads;
    };
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        // The ad flags belong to the current World. In the old one IsInit would still be true, and
        // Init would ignore the fresh SDK.
        World relaunched;  // each case a new game with a new SDK
        ScopedCurrent<World> useWorld(relaunched);
        FakeAdSdk fresh;
        ScopedCurrent<AdSdk> use(fresh);
        AdsManager::Init();
        fresh.CompleteInitialization();
        fresh.AnswerLoads(kRewarded, c.rewardedLoads);
        fresh.AnswerLoads(kInterstitial, c.interstitialLoads);
        EXPECT_EQ(AdsManager::isLoaded, c.rewardedLoads);
        EXPECT_EQ(AdsManager::isInterstitialLoaded, c.interstitialLoads);
        EXPECT_EQ(fresh.loads().size(), 2u) << "a failed load is not tried again";
    }
}

TEST_F(AdsManagerTest, WithNothingLoadedARewardRequestToastsAndAnswersFalseAtOnce) {
    struct Case {
        bool reachable;
        const char* toast;
    };
    for (const Case& c : {Case{true, "Advertisement loading, please try again later."},
                          Case{false, "No network, please open the network, and restart the game."}}) {
        // Init is never called in this test, so no ad is loaded and only reachability decides
        // which toast is shown.
        network.SetReachable(c.reachable);
        host.calls.clear();
        EventRecorder viewAd;
        AdsManager::PlayRewardVideoAd();
        // No SDK answer or frame comes between the request and this check, so the false must be
        // posted inside PlayRewardVideoAd itself.
        EXPECT_EQ(viewAd.values, std::vector<bool>{false});
        EXPECT_EQ(host.calls, std::vector<std::string>{std::string("ShowMessage ") + c.toast});
        EXPECT_TRUE(sdk.shows().empty());
    }
}

TEST_F(AdsManagerTest, AFailedInitialisationLeavesEveryRequestUnanswerableForTheRun) {
    AdsManager::Init();
    sdk.FailInitialization();
    // Loads are requested only from the success path, so both flags stay false and the two
    // requests below find nothing to show.
    EXPECT_TRUE(sdk.loads().empty());
    EventRecorder viewAd;
    AdsManager::PlayRewardVideoAd();
    AdsManager::PlayInterstitial();
    // Two requests give one value: the refused rewarded video answers false, the refused
    // interstitial posts nothing.
    EXPECT_EQ(viewAd.values, std::vector<bool>{false});
    EXPECT_TRUE(sdk.shows().empty());
}

TEST_F(AdsManagerTest, EveryShowOutcomeBecomesViewAdAndStartsTheNextLoad) {
    struct Case {
        const char* name;
        bool fail;
        AdShowCompletionState state;
        bool reward;
        const char* warning;  // the one log line, or null
    };
    // The failed row leaves its state empty because ShowFails is called in its place. A null
    // warning means that no warning line at all may appear.
    const Case cases[] = {
        {"completed", false, AdShowCompletionState::Completed, true, "warning The ad Finished."},
        {"skipped", false, AdShowCompletionState::Skipped, false, nullptr},
        {"undetermined", false, AdShowCompletionState::Unknown, false,
         "warning The ad did not finish due to an error."},
        {"show failed", true, {}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World relaunched;  // each case a new game with a new SDK
        ScopedCurrent<World> useWorld(relaunched);
        FakeAdSdk fresh;
        ScopedCurrent<AdSdk> use(fresh);
        AdsManager::Init();
        fresh.CompleteInitialization();
        fresh.AnswerLoads(kRewarded, true);
        EventRecorder viewAd;
        LogRecorder log;

        AdsManager::PlayRewardVideoAd();
        ASSERT_EQ(fresh.shows().size(), 1u);
        EXPECT_EQ(fresh.shows()[0].placement, "Rewarded_Android");
        ASSERT_TRUE(fresh.shows()[0].listener);
        fresh.ShowStarts();
        fresh.ShowClicked();
        EXPECT_TRUE(viewAd.values.empty()) << "start and click post nothing";
        EXPECT_TRUE(AdsManager::isLoaded) << "the flag stays until the show ends";

        if (c.fail)
            fresh.ShowFails();
        else
            fresh.ShowCompletes(c.state);
        EXPECT_EQ(viewAd.values, std::vector<bool>{c.reward});
        EXPECT_FALSE(AdsManager::isLoaded);
        // One load came from initialisation and the second from the end of the show. The second is
        // still unanswered, which is why isLoaded is false just above.
        EXPECT_EQ(fresh.LoadCount(kRewarded), 2u) << "the next rewarded ad loads at once";
        std::vector<std::string> warnings;
        // Only lines that begin with the warning prefix are compared, so info lines may be logged
        // without failing the case.
        for (const auto& l : log.lines)
            if (l.rfind("warning ", 0) == 0) warnings.push_back(l);
        EXPECT_EQ(warnings, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});

        fresh.AnswerLoads(kRewarded, true);
        EXPECT_TRUE(AdsManager::isLoaded) << "the new load's answer sets the flag again";
    }
}

TEST_F(AdsManagerTest, ASecondRequestRightAfterAShowWaitsForTheNewLoad) {
    Ready();
    EventRecorder viewAd;
    AdsManager::PlayRewardVideoAd();
    sdk.ShowCompletes(AdShowCompletionState::Completed);
    AdsManager::PlayRewardVideoAd();  // the new ad is still loading
    EXPECT_EQ(sdk.ShowCount(kRewarded), 1u);
    // The true comes from the completed show, the false at once from the request made while the
    // second ad was loading. That refused request also accounts for the single host call, its
    // toast.
    EXPECT_EQ(viewAd.values, (std::vector<bool>{true, false}));
    EXPECT_EQ(host.calls.size(), 1u);

    sdk.AnswerLoads(kRewarded, true);
    AdsManager::PlayRewardVideoAd();
    EXPECT_EQ(sdk.ShowCount(kRewarded), 2u);
}

TEST_F(AdsManagerTest, InterstitialsShowWithoutAListenerOnlyOnceLoadedAndStayLoaded) {
    AdsManager::PlayInterstitial();
    EXPECT_TRUE(sdk.shows().empty());
    Ready();
    AdsManager::PlayInterstitial();
    AdsManager::PlayInterstitial();
    ASSERT_EQ(sdk.ShowCount(kInterstitial), 2u);
    // With no listener, no outcome comes back to clear the flag or start another load, so one load
    // serves both shows.
    EXPECT_FALSE(sdk.shows()[0].listener);
    EXPECT_TRUE(AdsManager::isInterstitialLoaded);
    EXPECT_EQ(sdk.LoadCount(kInterstitial), 1u) << "loaded once, after initialisation";
}

TEST_F(AdsManagerTest, EveryRegisteredScreenHearsEveryResult) {
    Ready();
    // Two recorders stand for two screens registered for the same notification; neither may use up
    // the result for the other.
    EventRecorder first, second;
    AdsManager::PlayRewardVideoAd();
    sdk.ShowCompletes(AdShowCompletionState::Skipped);
    EXPECT_EQ(first.values, std::vector<bool>{false});
    EXPECT_EQ(second.values, std::vector<bool>{false});
}

}  // namespace
}  // namespace ts
