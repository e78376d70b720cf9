// Sequences: step edges, join and insert, intervals and callbacks, zero-length steps, loops, the
// sequence's own ease, kills from inside callbacks, completion order, changes during Update.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "tests/platform/host/LogCapture.h"

namespace ts {
namespace {

using testing_support::LogCapture;
using testing_support::TweenFixture;

class SequenceTest : public TweenFixture {
protected:
    Tween Scale(float to, float d) { return Tweens::LocalScale(node, to, d).SetEase(Ease::Linear); }
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

// The pulse 1 -> 1.1 -> 0.9 -> 1 sampled at and between its step edges.
TEST_F(SequenceTest, ExactValuesAtStepEdges) {
    Sequence s =
        Sequence::Create().Append(Scale(1.1f, 0.2f)).Append(Scale(0.9f, 0.1f)).Append(Scale(1, 0.1f));
    EXPECT_FLOAT_EQ(s.Duration(), 0.4f);
    struct Sample {
        float dt, scale;
    };
    const Sample samples[] = {
        {0, 1},          // first frame: the first step has taken its start value
        {0.1f, 1.05f},   //
        {0.1f, 1.1f},    // edge 0.2: first step exactly on its end value
        {0.05f, 1.0f},   // half way down to 0.9
        {0.05f, 0.9f},   // edge 0.3
        {0.05f, 0.95f},  //
        {0.05f, 1},      // end
    };
    float t = 0;
    for (const Sample& smp : samples) {
        Frame(smp.dt);
        t += smp.dt;
        EXPECT_NEAR(ScaleX(), smp.scale, 1e-5f) << "at " << t;
    }
    EXPECT_EQ(ScaleX(), 1);
    EXPECT_FALSE(s.IsActive());
}

// Time is kept along the whole timeline: a frame that crosses an edge plays the rest in the next
// step, so frames that do not divide the steps do not stretch the sequence.
TEST_F(SequenceTest, LeftoverTimeCarriesIntoTheNextStep) {
    Sequence::Create().Append(Scale(2, 0.1f)).Append(Scale(1, 0.1f)).Append(Scale(3, 0.1f));
    Frame(0.15f);  // 0.05 into the second step: 2 -> 1
    EXPECT_NEAR(ScaleX(), 1.5f, 1e-5f);
    Frame(0.1f);  // 0.05 into the third step: 1 -> 3
    EXPECT_NEAR(ScaleX(), 2, 1e-5f);

    // Ten 0.1 s steps a second, at 60 frames a second, for ten seconds.
    int steps = 0;
    Sequence pulse = Sequence::Create().Append(Tweens::LocalMoveX(node, 1, 0.1f)).SetLoops(-1);
    Sequence counter = Sequence::Create().AppendInterval(0.1f).AppendCallback([&] { ++steps; }).SetLoops(-1);
    Frames(600, 1 / 60.f);
    EXPECT_NEAR(steps, 100, 1);
    EXPECT_TRUE(pulse.IsActive());
    counter.Kill();
}

// Values depend on the time played, not on how the frames fall: fine frames (most of which only
// move the running steps) and coarse ones (which cross step edges) agree at common times.
TEST_F(SequenceTest, FineAndCoarseFramesAgree) {
    auto build = [](Node* n, Image* img) {
        Sequence::Create()
            .Append(Tweens::LocalScale(n, 2.f, 0.3f))
            .Join(Tweens::Fade(img, 0.2f, 0.5f).SetEase(Ease::InOutSine))
            .Insert(0.2f, Tweens::LocalMoveX(n, 50, 0.6f).SetEase(Ease::OutBack))
            .Append(Tweens::Rotate(n, Vec3(0, 0, 90), 0.25f).SetEase(Ease::Linear))
            .Join(Tweens::Fill(img, 0.1f, 0.1f))
            .SetLoops(2);
    };
    Node* coarse = world.root()->CreateChild("coarse");
    Image* coarseImage = coarse->AddComponent<Image>();
    build(node, image);
    TweenManager coarseTweens;
    TweenManager::SetCurrent(&coarseTweens);
    build(coarse, coarseImage);
    TweenManager::SetCurrent(&tweens);
    auto state = [](Node* n, Image* img) {
        return std::vector<float>{n->localScale().x, n->localPosition().x, n->localEuler().z, img->alpha(),
                                  img->fillAmount()};
    };
    // Frames of 1/128 s and of 1/16 s: both sums are exact, so the two meet at the same times.
    for (int k = 1; k <= 36; ++k) {
        for (int i = 0; i < 8; ++i) tweens.Update(1 / 128.f);
        coarseTweens.Update(1 / 16.f);
        SCOPED_TRACE("at " + std::to_string(k / 16.f) + " s");
        const std::vector<float> a = state(node, image), b = state(coarse, coarseImage);
        for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << "value " << i;
    }
    EXPECT_EQ(tweens.Count(), 0u);
    EXPECT_EQ(coarseTweens.Count(), 0u);
}

TEST_F(SequenceTest, JoinRunsWithTheStepAndTheNextAppendWaitsForTheLongest) {
    Sequence s = Sequence::Create()
                     .Append(Scale(2, 0.2f))
                     .Join(Tweens::Fade(image, 0, 0.4f).SetEase(Ease::Linear))
                     .Append(Tweens::LocalMoveX(node, 10, 0.2f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
    Frame(0.2f);
    EXPECT_EQ(ScaleX(), 2);
    EXPECT_FLOAT_EQ(image->alpha(), 0.5f);
    EXPECT_EQ(node->localPosition().x, 0);  // the next step has not started
    Frame(0.2f);
    EXPECT_EQ(image->alpha(), 0);
    EXPECT_EQ(node->localPosition().x, 0);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(node->localPosition().x, 5);
}

TEST_F(SequenceTest, InsertPlacesAtAnAbsoluteTime) {
    Sequence s = Sequence::Create()
                     .Append(Scale(2, 1))
                     .Insert(0.5f, Tweens::LocalMoveY(node, 10, 1).SetEase(Ease::Linear))
                     .InsertCallback(0.25f, Note("quarter"))
                     .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Frame(0.25f);
    EXPECT_EQ(log, std::vector<std::string>{"quarter"});
    Frame(0.5f);
    EXPECT_FLOAT_EQ(node->localPosition().y, 2.5f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.75f);
    Frame(0.75f);
    EXPECT_EQ(node->localPosition().y, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "done"}));
}

TEST_F(SequenceTest, IntervalsAndCallbacksRunInTimelineOrder) {
    Sequence::Create()
        .AppendCallback(Note("at 0"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("at 0.5"))
        .Append(Scale(2, 0.25f).OnComplete(Note("scaled")))
        .AppendCallback(Note("at 0.75"))
        .OnComplete(Note("complete"));
    struct Step {
        float dt;
        std::vector<std::string> log;
    };
    const Step steps[] = {
        {0, {"at 0"}},  // a callback at time 0 runs on the first update, even with no time passing
        {0.49f, {"at 0"}},
        {0.01f, {"at 0", "at 0.5"}},
        // One long frame passes the rest: each step in order, then the completion.
        {1, {"at 0", "at 0.5", "scaled", "at 0.75", "complete"}},
    };
    for (const Step& s : steps) {
        Frame(s.dt);
        EXPECT_EQ(log, s.log);
    }
}

TEST_F(SequenceTest, ZeroLengthStepsCompleteAtOnce) {
    // The found animation: a jump to 10x, then down and back with steps of the default ease.
    node->SetLocalScale({0.5f, 0.5f, 0.5f});
    Sequence s = Sequence::Create()
                     .Append(Tweens::LocalScale(node, 5.f, 0))
                     .Append(Tweens::LocalScale(node, 0.45f, 0.2f))
                     .Append(Tweens::LocalScale(node, 0.55f, 0.1f))
                     .Append(Tweens::LocalScale(node, 0.5f, 0.1f))
                     .OnComplete(Note("done"));
    Frame(0);
    EXPECT_EQ(ScaleX(), 5);
    Frame(0.1f);  // half way from 5 down to 0.45 on OutQuad
    EXPECT_NEAR(ScaleX(), 5 + (0.45f - 5) * 0.75f, 1e-4f);
    Frame(0.3f);
    EXPECT_EQ(ScaleX(), 0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"done"});

    // A sequence of nothing but a callback completes on its first update.
    Sequence::Create().AppendCallback(Note("only")).OnComplete(Note("empty done"));
    Sequence::Create().OnComplete(Note("nothing done"));
    Frame(0);
    EXPECT_EQ(log, (std::vector<std::string>{"done", "only", "empty done", "nothing done"}));
    EXPECT_FALSE(s.IsActive());
}

// Each loop replays the steps from the start values they took in the first loop.
TEST_F(SequenceTest, LoopsRestartFromTheFirstStep) {
    Sequence s =
        Sequence::Create().Append(Scale(2, 0.5f)).Append(Scale(3, 0.5f)).SetLoops(2).OnComplete(Note("done"));
    struct Sample {
        float dt, scale;
        bool active;
    };
    const Sample samples[] = {
        {0.5f, 2, true},     {0.5f, 3, true},  // loop 1 ends on its end value
        {0.25f, 1.5f, true},                   // loop 2 jumped back to the start
        {0.5f, 2.5f, true},  {0.25f, 3, false},
    };
    for (const Sample& smp : samples) {
        Frame(smp.dt);
        EXPECT_NEAR(ScaleX(), smp.scale, 1e-5f);
        EXPECT_EQ(s.IsActive(), smp.active);
    }
    EXPECT_EQ(log, std::vector<std::string>{"done"});

    // A pulse that loops forever with a linear curve on the whole: it keeps returning to 1.
    node->SetLocalScale({1, 1, 1});
    Sequence pulse = Sequence::Create()
                         .Append(Tweens::LocalScale(node, 1.1f, 0.3f))
                         .Append(Tweens::LocalScale(node, 0.9f, 0.3f))
                         .Append(Tweens::LocalScale(node, 1.f, 0.3f))
                         .SetEase(Ease::Linear)
                         .SetLoops(-1);
    for (int loop = 0; loop < 5; ++loop) {
        Frames(9, 0.1f);
        EXPECT_NEAR(ScaleX(), 1, 1e-5f) << "after loop " << loop;
    }
    Frames(3, 0.1f);
    EXPECT_NEAR(ScaleX(), 1.1f, 1e-5f);
    EXPECT_TRUE(pulse.IsActive());
}

TEST_F(SequenceTest, SequenceEaseShapesTheWholeTimeline) {
    // Two linear steps of 1 s on an InQuad timeline: half the time reaches a quarter of the way.
    Sequence::Create().Append(Scale(2, 1)).Append(Scale(3, 1)).SetEase(Ease::InQuad);
    Frame(1);
    EXPECT_NEAR(ScaleX(), 1.5f, 1e-5f);
    Frame(0.5f);  // 0.75 of the time -> 0.5625 of the way = 1.125 s into the timeline
    EXPECT_NEAR(ScaleX(), 2.125f, 1e-4f);
    Frame(0.5f);
    EXPECT_EQ(ScaleX(), 3);

    // A curve that turns back (InBack dips below 0) holds instead of replaying a step.
    node->SetLocalScale({1, 1, 1});
    Sequence::Create().AppendCallback(Note("start")).Append(Scale(2, 1)).SetEase(Ease::InBack);
    Frames(10, 0.1f);
    EXPECT_EQ(ScaleX(), 2);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
}

TEST_F(SequenceTest, NestedDelayOffsetsTheTweenWithinItsStep) {
    Sequence s = Sequence::Create()
                     .Append(Scale(2, 0.5f).SetDelay(0.25f))
                     .Join(Tweens::LocalMoveX(node, 4, 0.5f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    Frame(0.25f);
    EXPECT_EQ(ScaleX(), 1);
    EXPECT_FLOAT_EQ(node->localPosition().x, 2);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.5f);
}

// Kills from inside callbacks: of the running sequence itself, and of others in the same frame,
// both those already advanced and those still to come.
TEST_F(SequenceTest, KillByIdFromInsideACallback) {
    struct Case {
        const char* name;
        bool complete;
        const char* victim;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a step kills its own sequence", false, "self", {"self step", "later done", "earlier done"}},
        {"a step completes its own sequence",
         true,
         "self",
         {"self step", "self late", "self done", "later done", "earlier done"}},
        {"a completion kills one still to come",
         false,
         "later",
         {"self step", "self late", "self done", "earlier done"}},
        {"a completion completes one still to come",
         true,
         "later",
         {"self step", "self late", "later done", "self done", "earlier done"}},
        {"a completion kills one already advanced",
         false,
         "earlier",
         {"self step", "self late", "self done", "later done"}},
        {"a completion completes one already advanced",
         true,
         "earlier",
         {"self step", "self late", "earlier done", "self done", "later done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const bool killSelf = std::string(c.victim) == "self";
        auto kill = [this, &c] { tweens.KillById(c.victim, c.complete); };
        // "earlier" is made first and advanced first in each frame, but ends after this frame.
        Sequence::Create().AppendInterval(0.5f).OnComplete(Note("earlier done")).SetId("earlier");
        Sequence::Create()
            .AppendInterval(0.1f)
            .AppendCallback([&, kill] {
                log.push_back("self step");
                if (killSelf) kill();
            })
            .AppendInterval(0.1f)
            .AppendCallback(Note("self late"))
            .OnComplete([&, kill] {
                if (!killSelf) kill();
                log.push_back("self done");
            })
            .SetId("self");
        Sequence::Create().AppendInterval(0.2f).OnComplete(Note("later done")).SetId("later");
        Frames(7, 0.1f);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(tweens.Count(), 0u);
    }
}

TEST_F(SequenceTest, KillWithCompleteJumpsEveryStepToItsEnd) {
    node->SetLocalEuler({0, 0, 10});
    Sequence s = Sequence::Create()
                     .Append(Scale(2, 1))
                     .AppendCallback(Note("passed"))
                     .Append(Tweens::Rotate(node, Vec3(0, 0, 360), 1))
                     .Join(Tweens::Fade(image, 0.25f, 2))
                     .SetLoops(-1)
                     .OnComplete(Note("done"));
    Frame(0.5f);
    s.Kill(true);
    EXPECT_EQ(ScaleX(), 2);
    EXPECT_EQ(node->localEuler().z, 370);
    EXPECT_EQ(image->alpha(), 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"passed", "done"}));
    s.Kill(true);
    Frame(1);
    EXPECT_EQ(log.size(), 2u);
}

// In completion order across frames; in the order they were made within one frame.
TEST_F(SequenceTest, CompletionOrder) {
    Tweens::LocalMoveX(node, 1, 0.375f).OnComplete(Note("A"));
    Sequence::Create().AppendInterval(0.125f).OnComplete(Note("B"));
    Tweens::LocalMoveY(node, 1, 0.25f).OnComplete(Note("C"));
    Frames(3, 0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "C", "A"}));

    log.clear();
    Tweens::LocalMoveX(node, 1, 0.3f).OnComplete(Note("A"));
    Sequence::Create().AppendInterval(0.1f).OnComplete(Note("B"));
    Tweens::LocalMoveY(node, 1, 0.2f).OnComplete(Note("C"));
    Frame(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));
}

// A tween made in a callback is first advanced by the next Update, from the value it finds then.
TEST_F(SequenceTest, TweenMadeInACallbackStartsNextFrame) {
    Tween second;
    Tweens::LocalMoveX(node, 10, 0.1f).OnComplete([&] {
        second = Tweens::LocalMoveX(node, 0, 0.2f).SetEase(Ease::Linear);
    });
    Frame(0.1f);
    EXPECT_EQ(node->localPosition().x, 10);
    EXPECT_TRUE(second.IsActive());
    Frame(0.1f);
    EXPECT_FLOAT_EQ(node->localPosition().x, 5);
}

// Callbacks that make many tweens (growing the storage) and kill others while Update walks them.
TEST_F(SequenceTest, ChangesDuringUpdateAreSafe) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 50; ++i) nodes.push_back(world.root()->CreateChild("n" + std::to_string(i)));
    for (int i = 0; i < 50; ++i) {
        Sequence::Create()
            .Append(Tweens::LocalMoveX(nodes[i], 1, 0.1f))
            .AppendCallback([this, i, &nodes] {
                if (i % 2 == 0) {
                    for (int k = 0; k < 100; ++k) Tweens::LocalScale(nodes[i], 2.f, 0.1f);
                    tweens.Kill(nodes[(i + 1) % 50]);  // the next one, still to come this frame
                }
            })
            .Append(Tweens::LocalMoveX(nodes[i], 2, 0.1f))
            .SetId("step");
    }
    Frame(0.1f);
    // Every even sequence went on; every odd one was killed by its neighbour before it moved.
    EXPECT_EQ(tweens.Count(), 25u + 25 * 100);
    Frame(0.1f);
    EXPECT_EQ(tweens.Count(), 0u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(nodes[i]->localPosition().x, i % 2 == 0 ? 2 : 0) << i;
        EXPECT_EQ(nodes[i]->localScale().x, i % 2 == 0 ? 2 : 1) << i;
    }
}

TEST_F(SequenceTest, TargetDestroyedDuringAnIntervalEndsTheSequenceQuietly) {
    // The toast: down, up a little, wait, back; destroyed by its own completion.
    Node* toast = world.root()->CreateChild("toast");
    toast->SetPosition({0, 800, 0});
    const float y = toast->position().y;
    Sequence::Create()
        .Append(Tweens::MoveY(toast, y - 350, 0.3f))
        .Append(Tweens::MoveY(toast, y - 252, 0.2f))
        .AppendInterval(2)
        .Append(Tweens::MoveY(toast, y, 0.2f))
        .OnComplete([this, toast] {
            log.push_back("toast done");
            Destroy(toast);
        });
    Frames(26, 0.1f);
    EXPECT_TRUE(log.empty());
    Frames(2, 0.1f);  // 2.7 s in all
    EXPECT_EQ(log, std::vector<std::string>{"toast done"});
    EXPECT_EQ(world.root()->Find("toast"), nullptr);

    // The same, but the toast goes away while the sequence waits.
    toast = world.root()->CreateChild("toast");
    Sequence s = Sequence::Create()
                     .Append(Tweens::MoveY(toast, y - 350, 0.3f))
                     .AppendInterval(2)
                     .Append(Tweens::MoveY(toast, y, 0.2f))
                     .OnComplete(Note("never"));
    Frames(10, 0.1f);
    Destroy(toast);
    EXPECT_FALSE(s.IsActive());
    Frames(30, 0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"toast done"});
    EXPECT_EQ(tweens.Count(), 0u);

    // An interval-only wait linked to a component dies with it.
    auto* owner = world.root()->CreateChild("screen")->AddComponent<Image>();
    Sequence::Create().AppendInterval(0.5f).SetLink(owner).OnComplete(Note("never"));
    Frame(0.1f);
    Destroy(owner->node());
    Frame(1);
    EXPECT_EQ(log, std::vector<std::string>{"toast done"});
}

TEST_F(SequenceTest, BuildingRules) {
    LogCapture logs;
    Tween t = Scale(2, 0.5f);
    Sequence s = Sequence::Create().Append(t);
    EXPECT_FALSE(t.IsActive());  // it belongs to the sequence now
    EXPECT_EQ(tweens.Count(), 1u);
    s.Append(t);  // a second time: refused
    EXPECT_EQ(logs.Count("cannot join"), 1);

    // A sequence that has started takes no more steps; the tween plays on its own instead.
    Frame(0.25f);
    Tween late = Tweens::LocalMoveX(node, 8, 0.5f).SetEase(Ease::Linear);
    s.Append(late);
    EXPECT_EQ(logs.Count("started"), 1);
    EXPECT_TRUE(late.IsActive());
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(node->localPosition().x, 4);

    // A tween's own loops do not carry into a sequence.
    Sequence::Create().Append(Scale(1, 0.1f).SetLoops(3));
    EXPECT_EQ(logs.Count("loops are ignored"), 1);
}

}  // namespace
}  // namespace ts
