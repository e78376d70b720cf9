// Single tweens: every typed property, delays and start values, loops, kills, dead targets.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "tests/platform/host/LogCapture.h"

namespace ts {
namespace {

using testing_support::LogCapture;
using testing_support::TweenFixture;
using Values = std::vector<float>;

// Plays single tweens on the fixture's node and image through hand-fed frames and compares the
// property with worked values. A tween made through Tweens is held by the current manager; the
// returned handle only configures, queries or kills it. Update advances tweens in the order they
// were made, which decides the value when two of them write the same property. Frame also frees
// destroyed nodes afterwards, so tests that care about the moment of freeing call Update and
// FlushDestroys themselves.
Values Of(Vec3 v) {
    return {v.x, v.y, v.z};
}
Values Of(Color c) {
    return {c.r, c.g, c.b, c.a};
}

class TweenTest : public TweenFixture {};

// Each kind over 1 s, linear: the start value at the first frame, the middle, and the exact end.
TEST_F(TweenTest, TypedPropertiesReachMiddleAndExactEnd) {
    // The parent's offset makes world and local positions differ: local (10, 20) is world (110,
    // 70). A world tween that wrote local values by mistake would then show up.
    Node* parent = world.root()->CreateChild("parent");
    parent->SetLocalPosition({100, 50, 0});
    node->SetParent(parent, false);
    node->SetLocalPosition({10, 20, 0});
    node->SetLocalEuler({0, 0, 30});
    image->SetColor({1, 0, 0, 0.5f});
    image->SetFillAmount(0.2f);
    float custom = 3;
    Vec3 customVec(1, 1, 1);
    Color customColor(0, 0, 0, 0);

    // make runs only when its case is reached, so each tween is created after the previous case
    // has been reset. read fetches the live value each time it is called.
    struct Case {
        const char* name;
        std::function<Tween()> make;
        std::function<Values()> read;
        Values start, middle, end;
    };
    // End values are absolute except for Rotate, which adds its argument to the angles found at
    // the start: z goes from 30 to 30 + 360 = 390, with 210 half way. The full turn is kept, not
    // folded back into 0 to 360.
    const Case cases[] = {
        {"LocalScale vector",
         [&] { return Tweens::LocalScale(node, Vec3(3, 5, 1), 1); },
         [&] { return Of(node->localScale()); },
         {1, 1, 1},
         {2, 3, 1},
         {3, 5, 1}},
        {"LocalScale uniform",
         [&] { return Tweens::LocalScale(node, 0.f, 1); },
         [&] { return Of(node->localScale()); },
         {1, 1, 1},
         {0.5f, 0.5f, 0.5f},
         {0, 0, 0}},
        {"LocalScaleX",
         [&] { return Tweens::LocalScaleX(node, 2, 1); },
         [&] { return Of(node->localScale()); },
         {1, 1, 1},
         {1.5f, 1, 1},
         {2, 1, 1}},
        {"LocalScaleY",
         [&] { return Tweens::LocalScaleY(node, 2, 1); },
         [&] { return Of(node->localScale()); },
         {1, 1, 1},
         {1, 1.5f, 1},
         {1, 2, 1}},
        {"Move (world)",
         [&] { return Tweens::Move(node, Vec3(210, 170, 0), 1); },
         [&] { return Of(node->position()); },
         {110, 70, 0},
         {160, 120, 0},
         {210, 170, 0}},
        {"MoveX",
         [&] { return Tweens::MoveX(node, 0, 1); },
         [&] { return Of(node->position()); },
         {110, 70, 0},
         {55, 70, 0},
         {0, 70, 0}},
        {"MoveY",
         [&] { return Tweens::MoveY(node, 70 - 350, 1); },
         [&] { return Of(node->position()); },
         {110, 70, 0},
         {110, 70 - 175, 0},
         {110, 70 - 350, 0}},
        {"LocalMove",
         [&] { return Tweens::LocalMove(node, Vec3(0, 0, 4), 1); },
         [&] { return Of(node->localPosition()); },
         {10, 20, 0},
         {5, 10, 2},
         {0, 0, 4}},
        {"LocalMoveX",
         [&] { return Tweens::LocalMoveX(node, 30, 1); },
         [&] { return Of(node->localPosition()); },
         {10, 20, 0},
         {20, 20, 0},
         {30, 20, 0}},
        {"LocalMoveY",
         [&] { return Tweens::LocalMoveY(node, 0, 1); },
         [&] { return Of(node->localPosition()); },
         {10, 20, 0},
         {10, 10, 0},
         {10, 0, 0}},
        {"Rotate adds to the angles it finds",
         [&] { return Tweens::Rotate(node, Vec3(0, 90, 360), 1); },
         [&] { return Of(node->localEuler()); },
         {0, 0, 30},
         {0, 45, 210},
         {0, 90, 390}},
        {"Color",
         [&] { return Tweens::Color(image, Color(0, 1, 1, 1), 1); },
         [&] { return Of(image->color()); },
         {1, 0, 0, 0.5f},
         {0.5f, 0.5f, 0.5f, 0.75f},
         {0, 1, 1, 1}},
        {"Fade",
         [&] { return Tweens::Fade(image, 0, 1); },
         [&] { return Of(image->color()); },
         {1, 0, 0, 0.5f},
         {1, 0, 0, 0.25f},
         {1, 0, 0, 0}},
        {"Fill",
         [&] { return Tweens::Fill(image, 1, 1); },
         [&] { return Values{image->fillAmount()}; },
         {0.2f},
         {0.6f},
         {1}},
        {"To float",
         [&] { return Tweens::To([&] { return custom; }, [&](float v) { custom = v; }, 5.f, 1); },
         [&] { return Values{custom}; },
         {3},
         {4},
         {5}},
        {"To Vec3",
         [&] {
             return Tweens::To([&] { return customVec; }, [&](Vec3 v) { customVec = v; }, Vec3(3, 1, -1), 1);
         },
         [&] { return Of(customVec); },
         {1, 1, 1},
         {2, 1, 0},
         {3, 1, -1}},
        {"To Color",
         [&] {
             return Tweens::To([&] { return customColor; }, [&](Color c) { customColor = c; },
                               Color(1, 1, 1, 1), 1);
         },
         [&] { return Of(customColor); },
         {0, 0, 0, 0},
         {0.5f, 0.5f, 0.5f, 0.5f},
         {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The middle values assume a straight line; the default curve would be at 0.75 of the way
        // by then.
        Tween t = c.make().SetEase(Ease::Linear);
        // A frame of no length still starts the tween, so it reads and writes its start value.
        Frame(0);
        EXPECT_EQ(c.read(), c.start);
        Frame(0.5f);
        const Values mid = c.read();
        ASSERT_EQ(mid.size(), c.middle.size());
        // Only the middle gets a tolerance, since it is interpolated in floats.
        for (size_t i = 0; i < mid.size(); ++i) EXPECT_NEAR(mid[i], c.middle[i], 1e-4f) << "component " << i;
        Frame(0.5f);
        EXPECT_EQ(c.read(), c.end);  // exact, not nearly
        EXPECT_FALSE(t.IsActive());
        // The finished tween must have left the manager, or it could write over the values
        // restored below.
        EXPECT_EQ(tweens.Count(), 0u);
        // Put the fixture back for the next case.
        node->SetLocalScale({1, 1, 1});
        node->SetLocalPosition({10, 20, 0});
        node->SetLocalEuler({0, 0, 30});
        image->SetColor({1, 0, 0, 0.5f});
        image->SetFillAmount(0.2f);
        custom = 3;
        customVec = {1, 1, 1};
        customColor = {0, 0, 0, 0};
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::LocalMoveX(node, 100, 1);
    Frame(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75 of the way to 100.
    EXPECT_FLOAT_EQ(node->localPosition().x, 75);
    Tweens::LocalMoveX(node, 0, 1).SetEase(Ease::InQuad);
    Frame(0.5f);  // the first one ends, the second is half way on its own curve
    // The first tween writes 100 before the second takes its start value in the same frame. InQuad
    // then covers 0.25 of the way from 100 to 0, which is 75; starting from the earlier 75 would
    // give 56.25.
    EXPECT_FLOAT_EQ(node->localPosition().x, 75);
}

// The start value is read when the tween starts playing, so a tween made while another still
// moves the same property continues from wherever that one left it.
TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
    Tweens::LocalMoveX(node, 100, 1).SetEase(Ease::Linear);
    Frame(0.5f);
    ASSERT_FLOAT_EQ(node->localPosition().x, 50);
    Tween late = Tweens::LocalMoveX(node, 0, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    Frame(0.25f);  // the first moves on to 75; the delay is used up exactly and the second starts
    EXPECT_FLOAT_EQ(node->localPosition().x, 75);
    Frame(0.25f);  // the first ends at 100, the second (made later) writes after it: 75 -> 0 half way
    // A start value read when the tween was made would have been 50, giving 25 here.
    EXPECT_FLOAT_EQ(node->localPosition().x, 37.5f);
    Frame(0.25f);
    EXPECT_EQ(node->localPosition().x, 0);
    EXPECT_FALSE(late.IsActive());
}

TEST_F(TweenTest, DelayHoldsTheValueAndLeftoverTimeIsPlayed) {
    node->SetLocalScale({2, 2, 2});
    Tweens::LocalScale(node, 4.f, 1).SetEase(Ease::Linear).SetDelay(0.3f);
    Frame(0.2f);
    EXPECT_EQ(ScaleX(), 2);
    node->SetLocalScale({3, 3, 3});  // changed during the delay: the tween starts from here
    Frame(0.2f);                     // 0.1 s into the tween
    // 0.4 s have passed and 0.3 s were delay, so a tenth of the way from 3 to 4 is 3.1. Starting
    // from the old 2 would give 2.2, and dropping the leftover time would give 3.
    EXPECT_NEAR(ScaleX(), 3.1f, 1e-5f);
}

TEST_F(TweenTest, LoopsRestartFromTheFirstStartValue) {
    int completions = 0;
    // SetLoops(3) means three plays in all, 1.5 s here, not three repeats after the first.
    Tween t = Tweens::LocalMoveX(node, 10, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
        ++completions;
    });
    struct Step {
        float dt, x;
        bool active;
    };
    // The rows before the last add up to 1.5 s. The fourth goes from 0.75 s to 1.25 s, which is
    // 0.25 s into loop 3 and so half way again. The last row checks that a finished tween leaves
    // the value alone.
    const Step steps[] = {
        {0.25f, 5, true},   {0.25f, 10, true},  // loop 1 ends exactly on its end value
        {0.25f, 5, true},                       // loop 2 restarted from 0
        {0.5f, 5, true},                        // across the loop edge: the leftover goes into loop 3
        {0.25f, 10, false},                     // done
        {0.25f, 10, false},
    };
    for (const Step& s : steps) {
        Frame(s.dt);
        EXPECT_FLOAT_EQ(node->localPosition().x, s.x);
        EXPECT_EQ(t.IsActive(), s.active);
    }
    // OnComplete belongs to the whole tween and runs after the last loop, not after each one.
    EXPECT_EQ(completions, 1);

    Tween forever = Tweens::LocalMoveX(node, 20, 0.1f).SetLoops(-1).OnComplete([&] { ++completions; });
    // 5 s of frames cover about fifty loops of 0.1 s, none of which may count as a completion.
    Frames(100, 0.05f);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    int completions = 0;
    Tween a = Tweens::LocalMoveX(node, 100, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frame(0.5f);
    a.Kill();
    Frame(0.5f);
    // A plain kill leaves the property where the last frame put it, neither rewound nor finished.
    EXPECT_FLOAT_EQ(node->localPosition().x, 50);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(a.IsActive());

    // Completing a tween still in its delay takes its start value then and jumps to the end.
    Tween b = Tweens::Rotate(node, Vec3(0, 0, 90), 1).SetDelay(5).OnComplete([&] { ++completions; });
    node->SetLocalEuler({0, 0, 10});
    b.Kill(true);
    // 10 + 90: the angle set after the tween was made is the one that counts. Reading it at
    // creation would have given 90.
    EXPECT_EQ(node->localEuler().z, 100);
    EXPECT_EQ(completions, 1);
    b.Kill(true);  // a second kill does nothing
    EXPECT_EQ(completions, 1);

    // Kill by target hits the object a tween animates, exactly.
    Tweens::LocalScale(node, 2.f, 1);
    Tweens::Fade(image, 0, 1);
    // The image is a component of this very node, yet its Fade survives: the match is on the
    // animated object, not on the node that carries it. The return value is the number of tweens
    // killed.
    EXPECT_EQ(tweens.Kill(node), 1);
    EXPECT_EQ(tweens.Count(), 1u);
    EXPECT_EQ(Tweens::Kill(image), 1);
    EXPECT_EQ(tweens.Count(), 0u);
}

// Destroy marks the subtree dying at once; its tweens die at the next tween phase without
// running OnComplete and without touching the target again.
TEST_F(TweenTest, DestroyedOrDyingTargetEndsQuietly) {
    struct Parts {
        Node* parent;
        Node* n;
        Image* img;
        Node* owner;  // unrelated to the target
    };
    struct Case {
        const char* name;
        std::function<Tween(const Parts&)> make;
        std::function<void(const Parts&)> destroy;
    };
    // The first three cases remove the animated object or its parent. In the last two nothing
    // animated is destroyed: the custom tween is tied to a node only by its owner argument, and
    // the Fill tween's image stays alive while its link goes.
    const Case cases[] = {
        {"node destroyed", [](const Parts& p) { return Tweens::LocalScale(p.n, 2.f, 1); },
         [](const Parts& p) { Destroy(p.n); }},
        {"parent of the node destroyed", [](const Parts& p) { return Tweens::LocalMoveY(p.n, 9, 1); },
         [](const Parts& p) { Destroy(p.parent); }},
        {"image destroyed", [](const Parts& p) { return Tweens::Color(p.img, Color::Clear(), 1); },
         [](const Parts& p) { Destroy(p.img); }},
        {"owner of a custom tween destroyed",
         [](const Parts& p) { return Tweens::To([] { return 0.f; }, [](float) {}, 1.f, 1, p.owner); },
         [](const Parts& p) { Destroy(p.owner); }},
        {"link of a tween destroyed",
         [](const Parts& p) { return Tweens::Fill(p.img, 0, 1).SetLink(p.owner); },
         [](const Parts& p) { Destroy(p.owner); }},
    };
    for (const Case& c : cases) {
        // Both orders matter. Without the flush the manager meets an object that is marked but
        // still in memory; with it the memory is already gone, so the manager must notice without
        // reading the object.
        for (bool flushBeforeUpdate : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (flushBeforeUpdate ? ", freed" : ", dying"));
            Parts p;
            p.parent = world.root()->CreateChild("parent");
            p.n = p.parent->CreateChild("n");
            p.img = p.n->AddComponent<Image>();
            p.owner = world.root()->CreateChild("owner");
            // The raw pointers in p may dangle once the world is flushed. These references turn
            // empty instead, which lets the cleanup below destroy just the nodes that the case
            // left alive.
            const Ref<Node> parent(p.parent), owner(p.owner);
            bool completed = false;
            Tween t = c.make(p).OnComplete([&] { completed = true; });
            // Update is called directly because Frame would flush as well, and the two variants
            // would no longer differ.
            tweens.Update(0.25f);
            ASSERT_TRUE(t.IsActive());
            c.destroy(p);
            EXPECT_FALSE(t.IsActive());  // dying already counts as gone
            if (flushBeforeUpdate) world.FlushDestroys();
            tweens.Update(0.25f);
            // One update is enough to drop the dead tween from the manager.
            EXPECT_EQ(tweens.Count(), 0u);
            // Long enough for the 1 s tween to have finished, so a completion that was merely late
            // would show.
            Frame(1);
            EXPECT_FALSE(completed);
            if (parent) Destroy(parent.get());
            if (owner) Destroy(owner.get());
            world.FlushDestroys();
        }
    }
}

TEST_F(TweenTest, TargetUnderAnInactiveNodeKeepsTweening) {
    bool completed = false;
    Tweens::LocalScale(node, 2.f, 0.5f).OnComplete([&] { completed = true; });
    // Being inactive does not count as dying: the tween plays on and still completes.
    node->SetActive(false);
    Frame(0.5f);
    EXPECT_EQ(ScaleX(), 2);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, BadInputGivesAnEmptyHandleAndAWarning) {
    LogCapture logs;
    // The setters can be chained on an empty handle and do nothing, so callers need not test the
    // result first.
    Tween none = Tweens::LocalScale(nullptr, 2.f, 1).SetEase(Ease::Linear).SetId("x").OnComplete([] {});
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);
    EXPECT_EQ(logs.Count("LocalScale", "empty"), 1);
    // A custom tween without a setter is refused when it is made, not when it first plays.
    Tween noSetter = Tweens::To([] { return 0.f; }, nullptr, 1.f, 1);
    EXPECT_FALSE(noSetter.IsActive());
    EXPECT_EQ(logs.Count("missing"), 1);
    EXPECT_EQ(tweens.Count(), 0u);

    // Negative or NaN durations and deltas count as zero.
    Tweens::LocalScale(node, 3.f, -1);
    // The tween has no length, so even a frame that counts as zero time takes it to its end value.
    Frame(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(ScaleX(), 3);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOthersRun) {
    LogCapture logs;
    bool second = false;
    Tweens::LocalScale(node, 2.f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    // Made second and due in the same frame, so it completes only if the exception does not escape
    // from Update.
    Tweens::LocalMoveX(node, 2, 0.1f).OnComplete([&] { second = true; });
    Frame(0.1f);
    EXPECT_TRUE(second);
    EXPECT_EQ(logs.Count("boom"), 1);
}

// A handle only works with the manager that made it while that manager is current.
TEST_F(TweenTest, HandleOfAnotherManagerIsInert) {
    Tween t = Tweens::LocalScale(node, 2.f, 1);
    {
        TweenManager other;
        TweenManager::SetCurrent(&other);
        EXPECT_FALSE(t.IsActive());
        // Must leave the tween in the first manager untouched, which the check after this block
        // confirms.
        t.Kill();
        // The fixture's manager has to be current again before other is destroyed at the end of
        // the block, or the current pointer would be left pointing at a dead object.
        TweenManager::SetCurrent(&tweens);
    }
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(Tween().IsActive());
}

}  // namespace
}  // namespace ts
