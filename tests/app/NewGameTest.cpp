// A new run of the shipped game in the same process starts from the launch state: whatever the last
// run switched, counted, loaded or registered belonged to its world and went with it, and the new
// world has the shell's hooks installed again.
#include <gtest/gtest.h>

#include "achievements/AchievementDataHandler.h"
#include "core/base/Common.h"
#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "core/base/ShellHooks.h"
#include "platform/scene/World.h"
#include "services/AdsManager.h"
#include "tests/support/ShippedGame.h"

namespace ts::testing {
namespace {

using Notification::NotificationCenter;
using Notification::NotificationKey;

class NewGameTest : public ShippedGameTest {
protected:
    NewGameTest() : ShippedGameTest(TS_DATA_DIR) {}
};

TEST_F(NewGameTest, ANewSessionStartsFromTheLaunchStateWithTheHooksInstalled) {
    StartGame();
    ASSERT_TRUE(Common::isSound && Common::isMusic && Common::isVibration) << "the tab bar turns them on";
    ASSERT_FALSE(AchievementDataHandler::instance().GetAchievementDatas().empty()) << "loaded at start-up";
    Common::isPad = true;
    ++Common::miniGameWinIndex;
    Node* listener = canvas->CreateChild("Listener");
    NotificationCenter::Default().Register(NotificationKey::ViewRewardAd, listener,
                                           [](const Notification::NotificationMessage&) {});

    NewSession();
    EXPECT_FALSE(Common::isPad || Common::isSound || Common::isMusic || Common::isVibration);
    EXPECT_EQ(static_cast<int>(Common::miniGameWinIndex), 0);
    EXPECT_FALSE(AdsManager::IsInit || AdsManager::isLoaded || AdsManager::isInterstitialLoaded);
    EXPECT_FALSE(NotificationCenter::Default().HasName(NotificationKey::ViewRewardAd));
    EXPECT_TRUE(AchievementDataHandler::instance().GetAchievementDatas().empty()) << "not loaded yet";
    const ShellHooks& hooks = ShellHooks::Of(game().root());
    EXPECT_TRUE(hooks.reloadAchievements && hooks.initAds && hooks.playEvent && hooks.fadeEnded);

    // And it plays as the first run did.
    StartGame();
    EXPECT_TRUE(Common::isSound);
    EXPECT_TRUE(AdsManager::IsInit);
    EXPECT_FALSE(AchievementDataHandler::instance().GetAchievementDatas().empty());
}

}  // namespace
}  // namespace ts::testing
