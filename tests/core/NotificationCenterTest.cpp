// The notification center: delivery order, replacing and removing registrations, the two log lines,
// payloads, and what happens when handlers change the registrations of the name being posted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "platform/scene/Node.h"
#include "tests/core/ShellFixture.h"

namespace ts {
namespace {

using Notification::NotificationCenter;
using Notification::NotificationKey;
using Notification::NotificationMessage;

// Checks who a post reaches, in what order and with what payload, and which misuse is logged. The
// fixture's nodes serve as targets, and handlers append to the shared calls list, so one
// comparison proves both the order and the number of deliveries. Each test gets a new fixture and
// with it a new world, so registrations do not carry over from one test to the next.
class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { SetLogToStderr(false); }
    void TearDown() override { SetLogToStderr(true); }

    World world;  // its centre is the one Default() gives

    NotificationCenter& center() { return NotificationCenter::Default(); }
    // A handler that records "<who>:<payload>".
    Notification::NotificationDelegate Recorder(std::string who) {
        // who is captured by value because the handler runs long after Recorder has returned. An
        // entry holds the tag, the posted name and the flag, as in "b:ViewAd:true".
        return [this, who](const NotificationMessage& m) {
            calls.push_back(who + ":" + m.message + ":" + (m.BoolInfo() ? "true" : "false"));
        };
    }

    Node a{"A"}, b{"B"}, c{"C"};
    std::vector<std::string> calls;
    testing::LogRecorder log;
};

TEST_F(NotificationCenterTest, EveryTargetOnceInRegistrationOrder) {
    center().Register(NotificationKey::ViewRewardAd, &b, Recorder("b"));
    center().Register(NotificationKey::ViewRewardAd, &a, Recorder("a"));
    center().Post(NotificationKey::ViewRewardAd, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:ViewAd:true", "a:ViewAd:true"}));

    // A false payload still reaches everyone; reading it is the listener's business.
    calls.clear();
    // The plain string reaches the handlers registered under the ViewRewardAd key, since both name
    // the same notification.
    center().Post("ViewAd", false);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:ViewAd:false", "a:ViewAd:false"}));
}

TEST_F(NotificationCenterTest, RegisteringAgainReplacesTheHandlerInItsPlace) {
    center().Register("ViewAd", &a, Recorder("a-old"));
    center().Register("ViewAd", &b, Recorder("b"));
    center().Register("ViewAd", &a, Recorder("a-new"));
    center().Post("ViewAd", true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-new:ViewAd:true", "b:ViewAd:true"}));
}

TEST_F(NotificationCenterTest, RemovalAndTheTwoLogLines) {
    center().Register("UserDataReload", &a, Recorder("a"));
    center().RemoveRegister("UserDataReload", &a);
    center().RemoveRegister("UserDataReload", &b);  // a known name, a target that never registered
    center().Post("UserDataReload", true);          // the name stays known with nobody in it
    EXPECT_TRUE(calls.empty());
    // The streamed front() is evaluated only when the expectation fails, so it never runs on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_TRUE(center().HasName("UserDataReload"));

    center().Post("EnergyRecovery", true);
    EXPECT_TRUE(log.Has("抛通知操作：没有这个通知"));
    center().RemoveRegister("EnergyRecovery", &a);
    EXPECT_TRUE(log.Has("移除操作：没有这个通知"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenterTest, ATargetDestroyedWithoutUnregisteringIsSkipped) {
    auto dead = std::make_unique<Node>("Dead");
    bool deadCalled = false;
    center().Register("ViewAd", dead.get(), [&](const NotificationMessage&) { deadCalled = true; });
    center().Register("ViewAd", &a, Recorder("a"));
    dead.reset();
    center().Post("ViewAd", true);
    EXPECT_FALSE(deadCalled);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:ViewAd:true"}));
    // Counted after the post: only the entry of the live target a is left.
    EXPECT_EQ(center().HandlerCount("ViewAd"), 1u);
}

TEST_F(NotificationCenterTest, HandlersChangingTheNameBeingPosted) {
    // a removes c before c's turn and registers b; b is first called by the next post.
    center().Register("ViewAd", &a, [&](const NotificationMessage&) {
        calls.push_back("a");
        // A removal takes effect within the running delivery, while the registration below waits
        // for the next post.
        center().RemoveRegister("ViewAd", &c);
        center().Register("ViewAd", &b, [&](const NotificationMessage&) { calls.push_back("b"); });
    });
    center().Register("ViewAd", &c, [&](const NotificationMessage&) { calls.push_back("c"); });
    center().Post("ViewAd", true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

    calls.clear();
    // This time a replaces b's handler while b is still waiting its turn, and b is nevertheless
    // called exactly once.
    center().Post("ViewAd", true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(NotificationCenterTest, AHandlerMayPostAgainAndRemoveItself) {
    int depth = 0;
    center().Register("ViewAd", &a, [&](const NotificationMessage& m) {
        calls.push_back("a" + std::to_string(depth));
        // depth stops the recursion. The outer call logs a0 and posts again; the nested call logs
        // a1, finds depth at 1, removes a and lets b run. The outer call then removes a a second
        // time, harmlessly, and b gets the outer post, giving a0, a1, b, b. Passing on objectInfo
        // keeps the payload true for the nested b.
        if (depth++ == 0) center().Post("ViewAd", m.objectInfo);
        center().RemoveRegister("ViewAd", &a);
    });
    center().Register("ViewAd", &b, Recorder("b"));
    center().Post("ViewAd", true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b:ViewAd:true", "b:ViewAd:true"}));
    calls.clear();
    center().Post("ViewAd", true);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:ViewAd:true"}));
}

TEST_F(NotificationCenterTest, NullTargetIsRefusedWithALogLine) {
    center().Register("ViewAd", nullptr, Recorder("x"));
    EXPECT_TRUE(log.Has("argument null: target"));
    // The refusal comes before the name is recorded, unlike a removal, which leaves the name
    // known.
    EXPECT_FALSE(center().HasName("ViewAd"));
}

}  // namespace
}  // namespace ts
