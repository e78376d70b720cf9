// The driver's ad commands in-process, on the local ad network: a rewarded video asked for, then
// watched, skipped or failed, with the "ViewAd" each posts; and the reports of misuse.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Driver.h"
#include "core/base/NotificationCenter.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/host/DesktopNetwork.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/time/GameLoop.h"
#include "services/AdsManager.h"
#include "tests/support/ShippedTexts.h"

namespace ts {
namespace {

// One loop, network and ad network serve every script a test runs, while the driver is made anew
// for each, so an ad left on screen by one Run would still be there for the next.
class AdCommandsTest : public ::testing::Test {
protected:
    testing::ShippedTexts texts{DeviceLanguage::English,
                                TS_DATA_DIR};  // the toasts are read from the language table

    // Returns the driver's exit status: 0 when every line passed, 1 when a line was misused or an
    // expectation failed, with the reason appended to err.
    int Run(const std::string& script) {
        Driver driver({&loop, nullptr, nullptr, nullptr, nullptr}, out, err);
        return driver.Run(script, "ads.script");
    }

    DesktopNetwork network;
    // Members are destroyed in reverse order, so each ScopedCurrent must stay declared after the
    // object it refers to; ads also holds a pointer to network.
    ScopedCurrent<Network> useNetwork{network};
    GameLoop loop;
    LocalAdNetwork ads{AdFillMode::Fill, &network};
    ScopedCurrent<AdSdk> useAds{ads};
    std::ostringstream out, err;
};

TEST_F(AdCommandsTest, ARewardedVideoCanBeWatchedSkippedAndFailed) {
    AdsManager::Init();
    // Each outcome needs its own request: complete gives true, then skip and fail each give false.
    EXPECT_EQ(Run("advance 2.5\n"
                  "ad reward\n"
                  "expect active AdNetwork/Overlay true\n"
                  "ad complete\n"
                  "expect viewad true\n"
                  "advance 1.6\n"
                  "ad reward\n"
                  "ad skip\n"
                  "expect viewad false\n"
                  "advance 1.6\n"
                  "ad reward\n"
                  "ad fail\n"
                  "expect viewad false\n"
                  "expect active AdNetwork/Overlay false\n"),
              0)
        << err.str();
}

TEST_F(AdCommandsTest, OfflineTheRequestToastsAndAnswersFalse) {
    // Set before Init, so the manager never starts on the Fill mode the fixture begins with.
    ads.SetMode(AdFillMode::Offline);
    AdsManager::Init();
    EXPECT_EQ(Run("advance 2.5\n"
                  "ad reward\n"
                  "expect viewad false\n"
                  "expect text NativeToast \"No network, please open the network, and restart the game.\"\n"
                  "expect active AdNetwork/Overlay false\n"),
              0)
        << err.str();
}

TEST_F(AdCommandsTest, MisuseIsReportedWithTheLine) {
    struct Case {
        const char* script;
        const char* expected;
    };
    for (const Case& c :
         {Case{"ad complete\n", "an ad on screen"}, Case{"ad watch\n", "reward, interstitial"},
          Case{"expect viewad true\n", "ViewAd true"}}) {
        // The stream is shared by all cases; without emptying it, an earlier report could satisfy
        // a later search.
        err.str("");
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_NE(err.str().find(c.expected), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace ts
