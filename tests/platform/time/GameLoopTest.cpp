// The frame's phase order, seen from the game: one frame that touches every phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/support/TestGame.h"

namespace ts {
namespace {

using testing::TestGame;
// Where Probe's hooks and its captureless lambdas write. They don't check for null, so a test must
// set it before a frame runs a Probe and keep it set until that Probe's OnDestroy has run.
std::vector<std::string>* gPhases = nullptr;

class Probe : public Cloneable<Probe> {
public:
    void Start() override { gPhases->push_back("start"); }
    void Update() override {
        // Only the first Update records and schedules; later frames would otherwise add another
        // "update", timer and tween each time.
        if (updates++ > 0) return;
        gPhases->push_back("update");
        // With no delay the timer is due in the frame that sets it, and the 10 second period keeps
        // it from firing again within these short tests.
        InvokeRepeating(
            "t", [] { gPhases->push_back("timer"); }, 0, 10);
        // A zero duration lets the tween complete in the frame that creates it, so one frame can
        // show every phase up to it.
        Tweens::LocalScale(Ref<Node>(node()), 2.f, 0.f).OnComplete([] { gPhases->push_back("tween"); });
    }
    void OnDestroy() override { gPhases->push_back("destroy"); }
    int updates = 0;
};

TEST(GameLoopTest, NodeBuiltAndDestroyedByAClickNeverRunsItsTimerOrTween) {
    TestGame game;
    std::vector<std::string> phases;
    gPhases = &phases;

    Node* button = game.root()->CreateChild("Button");
    button->SetSize({200, 200});
    button->AddComponent<Image>();
    button->AddComponent<Button>()->onClick().AddListener([&] {
        phases.push_back("click");
        Node* probe = game.root()->CreateChild("Probe");
        probe->AddComponent<Probe>();
        Destroy(probe);
    });

    // The press gets a frame of its own; the click arrives in the next one, with the release.
    game.input().PointerDown(0, 0);
    game.Frames(1);
    game.input().PointerUp(0, 0);
    game.Frames(1);
    gPhases = nullptr;
    // The probe is built and destroyed in the input phase of the same frame: it still gets Start and
    // Update (it is findable until the destroy phase), but its timer and tween never run.
    EXPECT_EQ(phases, (std::vector<std::string>{"click", "start", "update", "destroy"}));
}

TEST(GameLoopTest, PhasesInOrderForALivingComponent) {
    TestGame game;
    std::vector<std::string> phases;
    gPhases = &phases;
    Node* probe = game.root()->CreateChild("Probe");
    probe->AddComponent<Probe>();
    game.Frames(1);
    EXPECT_EQ(phases, (std::vector<std::string>{"start", "update", "timer", "tween"}));
    // The probe must go while phases still exists: phases is declared after game, so it is
    // destroyed before the game's teardown.
    Destroy(probe);
    game.Frames(1);
    gPhases = nullptr;
    EXPECT_EQ(phases.back(), "destroy");
}

TEST(GameLoopTest, DeltaIsCappedAndPausedFramesStandStillWithoutKeys) {
    TestGame game;
    // A step of 5 is far over the cap, so Delta reports kMaxDelta instead.
    game.Frames(1, 5.f);
    EXPECT_FLOAT_EQ(Time::Delta(), Time::kMaxDelta);
    double before = Time::Now();
    game.loop().paused = true;
    game.Frames(10);
    EXPECT_DOUBLE_EQ(Time::Now(), before);

    game.input().KeyDown(Key::Escape);
    game.Frames(1);
    EXPECT_FALSE(game.input().GetKeyDown(Key::Escape)) << "the back key must not reach a covered game";
    game.loop().paused = false;
    game.Frames(1);
    EXPECT_FALSE(game.input().GetKeyDown(Key::Escape)) << "nor go down late once the cover is gone";
    // Escape has been down since the pause, so it takes a release and a second press to count as a
    // new key down.
    game.input().KeyUp(Key::Escape);
    game.input().KeyDown(Key::Escape);
    game.Frames(1);
    EXPECT_TRUE(game.input().GetKeyDown(Key::Escape));
}

}  // namespace
}  // namespace ts
