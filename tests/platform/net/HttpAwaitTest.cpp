// A routine waiting for a request: resumes with the answer, or cancels the request when it ends early.
#include <gtest/gtest.h>

#include "platform/net/FakeHttpClient.h"
#include "platform/net/HttpAwait.h"
#include "platform/scene/World.h"
#include "platform/time/Scheduler.h"

namespace ts {
namespace {

class Fetcher : public Cloneable<Fetcher> {};

class HttpAwaitTest : public ::testing::Test {
protected:
    HttpAwaitTest() { Scheduler::SetCurrent(&scheduler); }
    // Runs before the members are destroyed, so the current scheduler never points at a dead one.
    ~HttpAwaitTest() override { Scheduler::SetCurrent(nullptr); }
    // Polls first, so an answer delivered in a frame is already there when that frame's tick runs.
    void Frame() {
        http.Poll();
        scheduler.Tick(1 / 60.f);
    }
    // Members are destroyed in reverse order: the client first, then the world with its
    // components, and the scheduler last.
    Scheduler scheduler;
    World world;
    FakeHttpClient http;
};

TEST_F(HttpAwaitTest, RoutineResumesWithTheAnswer) {
    auto* f = world.root()->CreateChild("F")->AddComponent<Fetcher>();
    http.AnswerText("https://example.test/promo.json", "{\"a\":1}");
    std::string body;
    bool resumed = false;
    // The captures live in this lambda object and not in the coroutine, so the lambda must stay
    // alive until the routine has ended.
    auto routine = [&]() -> Routine {
        // No callback is needed, as co_await hands over the result.
        HttpResult r = co_await HttpAwait(http.GetText("https://example.test/promo.json", nullptr));
        body = r.body;
        resumed = true;
    };
    f->StartRoutine(routine());
    EXPECT_FALSE(resumed) << "nothing arrives before the first poll";
    Frame();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(body, "{\"a\":1}");
}

TEST_F(HttpAwaitTest, HidingTheNodeEndsTheRoutineAndCancelsTheRequest) {
    auto* f = world.root()->CreateChild("F")->AddComponent<Fetcher>();
    http.SetHeld(true);
    // Kept outside the routine so that the request can be examined after the routine is gone.
    HttpHandle request;
    bool resumed = false;
    auto routine = [&]() -> Routine {
        request = http.GetText("https://example.test/slow", nullptr);
        co_await HttpAwait(request);
        resumed = true;
    };
    f->StartRoutine(routine());
    Frame();
    ASSERT_TRUE(request && request->Pending());
    f->node()->SetActive(false);
    Frame();
    EXPECT_TRUE(request->Cancelled());
    // Releasing the client now would let a request that was still alive be answered, and the
    // routine would resume.
    http.SetHeld(false);
    Frame();
    EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace ts
