// The dormant reporting client: it is found through its instance, knows its server operations, and
// sends nothing, also when the iOS host's ad results are reported through it.
#include <gtest/gtest.h>

#include "core/base/NotificationCenter.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/log/Log.h"
#include "platform/net/FakeHttpClient.h"
#include "services/IOSCallBack.h"
#include "services/ServiceComponents.h"
#include "services/SocketManager.h"
#include "tests/support/TestGame.h"

namespace ts {
namespace {

// Puts a SocketManager and an IOSCallBack on two nodes of a test game, with a fake HTTP client
// installed and a sink collecting log lines, then makes the posting calls one after another.
// Silence shows in three places: no HTTP request, no log line and no child under the client's
// node. The two iOS ad results must still arrive as ViewAd notifications, true and then false. The
// end undoes the registrations, which would otherwise outlive the locals they refer to.
TEST(SocketManagerTest, ReportsNothingAndTheIosAdResultsGoThroughIt) {
    ComponentRegistry registry;
    RegisterServiceComponents(registry);
    FakeHttpClient http;
    ScopedCurrent<HttpClient> useHttp(http);
    std::vector<std::string> lines;
    const int sink = AddLogSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });

    testing::TestGame game;
    Node* node = game.root()->CreateChild("SocketManager");
    node->AddComponent(registry.Create("SocketManager"));
    Node* callbacks = game.root()->CreateChild("IOSCallBack");
    auto* ios = callbacks->AddComponent<IOSCallBack>();
    ASSERT_TRUE(SocketManager::instance);
    SocketManager& client = *SocketManager::instance;
    EXPECT_EQ(client._userId, "");
    EXPECT_EQ(SocketManager::Endpoint(SocketManager::postAdRecord),
              std::string(build::kReportingUrl) + "adRecord");

    std::vector<bool> viewAd;
    Node target("listener");
    Notification::NotificationCenter::Default().Register(
        "ViewAd", &target,
        [&](const Notification::NotificationMessage& m) { viewAd.push_back(m.BoolInfo()); });
    // Drops what setup logged, so the final check covers just the calls below.
    lines.clear();
    client.PostInit();
    client.PostLoginRecord();
    client.PostAdRecord(SocketManager::kAdWatched);
    client.PostAdRecord(SocketManager::kAdNotWatched);
    client.PostProgress(3);
    client.PostGetUrl();
    client.GetChannelAdId(1);
    ios->ShowRwardVideoCallback("True");   // reports 10
    ios->ShowRwardVideoCallback("False");  // reports 20
    // Gives deferred work two frames to show itself before the results are read.
    game.Frames(2);
    EXPECT_EQ(viewAd, (std::vector<bool>{true, false}));
    EXPECT_TRUE(http.Requests().empty());
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(node->childCount(), 0u);

    Notification::NotificationCenter::Default().RemoveRegister("ViewAd", &target);
    RemoveLogSink(sink);
    // The hook is static, so a value left in it would carry over into later tests.
    IOSCallBack::postAdRecord = nullptr;
    Destroy(node);
    game.Frames(1);
    EXPECT_EQ(SocketManager::instance, nullptr);
}

}  // namespace
}  // namespace ts
