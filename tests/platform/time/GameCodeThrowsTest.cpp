// A throw from game code never ends the frame: whatever the toolkit calls is logged with the
// component's type and the hook, and the frame goes on as if the call had returned.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/scene/World.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "tests/platform/assets/AssetsTestSupport.h"
#include "tests/support/TestGame.h"

namespace ts {
namespace {

using testing::TestGame;
using Calls = std::map<std::string, int>;

// Counts its hook calls (in a map that outlives it) and throws from the one it is told to.
class Thrower : public Cloneable<Thrower> {
public:
    std::string throwIn;
    Calls* calls = nullptr;
    void Hook(const std::string& name) {
        ++(*calls)[name];
        if (name == throwIn) throw std::runtime_error("boom");
    }

protected:
    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void Update() override { Hook("Update"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }
};

class Clicker : public Cloneable<Clicker>, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEvent&) override { throw std::logic_error("boom"); }
};

// Updates after the thrower in tree order: it sees every frame the thrower's frame went on.
class Witness : public Cloneable<Witness> {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// How many of the lines logged as errors hold `part`.
int ErrorsWith(const test::LogRecorder& log, const std::string& part) {
    int n = 0;
    for (const std::string& l : log.errors()) n += l.find(part) != std::string::npos;
    return n;
}

Routine ThrowAfterAWait(int* resumed) {
    co_await Wait(0.05f);
    ++*resumed;
    throw std::runtime_error("boom");
}

// The condition is asked first when the routine starts, then once a frame by the scheduler.
Routine WaitOnAThrowingCondition(int* resumed) {
    int asked = 0;
    co_await WaitUntil([&asked]() -> bool {
        if (asked++ > 0) throw std::runtime_error("boom");
        return false;
    });
    ++*resumed;
}

TEST(GameCodeThrowsTest, EveryDispatchLogsTheTypeAndHookAndTheFrameGoesOn) {
    struct Case {
        const char* hook;    // the Thrower hook that throws, or a kind of call
        const char* logged;  // the error line names this, followed by " threw: boom"
        int expectedLogs;    // over the run below
        std::function<void(TestGame&, Node*, Thrower*, Calls&)> run;  // after the node is live
        std::function<void(const Calls&, Node*)> after;               // how the thrower carried on
    };
    int resumed = 0;
    const Case cases[] = {
        {"Awake", "Thrower.Awake on Thrower", 1, nullptr,
         [](const Calls& c, Node*) {
             EXPECT_EQ(c.at("OnEnable"), 1) << "woke and went on to OnEnable";
             EXPECT_EQ(c.at("Start"), 1);
         }},
        {"OnEnable", "Thrower.OnEnable on Thrower", 1, nullptr,
         [](const Calls& c, Node*) { EXPECT_EQ(c.at("Start"), 1); }},
        {"Start", "Thrower.Start on Thrower", 1, nullptr,
         [](const Calls& c, Node*) {
             EXPECT_EQ(c.at("Start"), 1) << "counts as started";
             EXPECT_EQ(c.at("Update"), 5);
         }},
        {"Update", "Thrower.Update on Thrower", 5, nullptr,
         [](const Calls& c, Node*) { EXPECT_EQ(c.at("Update"), 5) << "runs again every frame"; }},
        {"OnDisable", "Thrower.OnDisable on Thrower", 1,
         [](TestGame& g, Node* n, Thrower*, Calls&) {
             n->SetActive(false);
             g.Frames(1);
             n->SetActive(true);
         },
         [](const Calls& c, Node* n) {
             EXPECT_TRUE(n->activeSelf());
             EXPECT_EQ(c.at("OnEnable"), 2) << "enabled again after the throwing disable";
         }},
        {"OnDestroy", "Thrower.OnDestroy on Thrower", 1,
         [](TestGame&, Node* n, Thrower*, Calls&) { Destroy(n); },
         [](const Calls& c, Node*) { EXPECT_EQ(c.at("OnDestroy"), 1); }},
        {"timer", "Thrower.timer \"tick\" on Thrower", 4,
         [](TestGame&, Node*, Thrower* t, Calls&) {
             t->InvokeRepeating(
                 "tick", [t] { t->Hook("timer"); }, 0, 1.f / 60);
         },
         nullptr},
        {"routine", "Thrower.routine on Thrower", 1,
         [&resumed](TestGame&, Node*, Thrower* t, Calls&) { t->StartRoutine(ThrowAfterAWait(&resumed)); },
         [&resumed](const Calls&, Node*) {
             EXPECT_EQ(resumed, 1);
             EXPECT_EQ(Scheduler::Current()->routineCount(), 0u) << "a routine that threw has ended";
         }},
        {"wait condition", "Thrower.routine's wait condition on Thrower", 1,
         [&resumed](TestGame&, Node*, Thrower* t, Calls&) {
             t->StartRoutine(WaitOnAThrowingCondition(&resumed));
         },
         [&resumed](const Calls&, Node*) {
             EXPECT_EQ(resumed, 0);
             EXPECT_EQ(Scheduler::Current()->routineCount(), 0u);
         }},
        {"tween callback", "tween callback", 1,
         [](TestGame&, Node* n, Thrower*, Calls& c) {
             Tweens::LocalScale(Ref<Node>(n), 2.f, 0.02f).OnComplete([] {
                 throw std::runtime_error("boom");
             });
             Tweens::LocalScale(Ref<Node>(n), 3.f, 0.02f).OnComplete([&c] { ++c["second tween"]; });
         },
         [](const Calls& c, Node*) { EXPECT_EQ(c.at("second tween"), 1); }},
        {"tween setter", "tween setter", 3,
         [](TestGame&, Node*, Thrower*, Calls&) {
             Tweens::To([] { return 0.f; }, [](float) { throw std::runtime_error("boom"); }, 1.f, 0.05f);
         },
         nullptr},
        {"event listener", "event listener", 1,
         [](TestGame& g, Node* n, Thrower*, Calls& c) {
             Node* b = n->CreateChild("Button");
             b->SetSize({100, 100});
             b->AddComponent<Image>();
             auto* button = b->AddComponent<Button>();
             button->onClick().AddListener([] { throw std::runtime_error("boom"); });
             button->onClick().AddListener([&c] { ++c["second listener"]; });
             g.Tap(b);
         },
         [](const Calls& c, Node*) { EXPECT_EQ(c.at("second listener"), 1); }},
        {"pointer handler", "Clicker.OnPointerClick on Thrower/Clicker", 1,
         [](TestGame& g, Node* n, Thrower*, Calls&) {
             Node* b = n->CreateChild("Clicker");
             b->SetSize({100, 100});
             b->AddComponent<Image>();
             b->AddComponent<Clicker>();
             g.Tap(b);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        resumed = 0;
        Calls calls;  // outlives the game, whose teardown still runs the thrower's hooks
        test::LogRecorder log;
        TestGame game;
        Node* node = game.root()->CreateChild("Thrower");
        node->SetSize({1080, 1920});
        node->SetActive(false);
        auto* thrower = node->AddComponent<Thrower>();
        thrower->throwIn = c.hook;
        thrower->calls = &calls;
        auto* witness = game.root()->CreateChild("Witness")->AddComponent<Witness>();
        node->SetActive(true);
        game.Frames(1);
        if (c.run) c.run(game, node, thrower, calls);
        const int before = witness->updates;
        game.Frames(4);

        EXPECT_EQ(witness->updates, before + 4) << "the frames went on";
        EXPECT_EQ(ErrorsWith(log, std::string(c.logged) + " threw: boom"), c.expectedLogs) << log.All();
        if (c.after) c.after(calls, node);
    }
}

}  // namespace
}  // namespace ts
