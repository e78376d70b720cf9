// Lifecycle order across activation, deactivation and destruction, and the deferred destroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/World.h"

namespace ts {
namespace {

// Drives a World by hand through its start, update and destroy phases and compares the exact order
// of the callbacks. Recorder components append "tag:callback" strings through this pointer, which
// the fixture aims at its own log for the length of a test. Tests call Take between steps, so each
// expectation covers only what happened since the last one. While the pointer is null, nothing is
// recorded.
std::vector<std::string>* gLog = nullptr;

class Recorder : public Cloneable<Recorder> {
public:
    std::string tag = "R";
    // Optional hooks that let a test change the scene from inside a callback. Each runs after the
    // callback is noted, so the entry stands before anything the hook sets off.
    std::function<void(Recorder&)> onAwake, onEnable, onUpdate;
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The tag is read at the moment of the call, so renaming a recorder changes its later entries
    // only.
    void Note(const char* what) {
        if (gLog) gLog->push_back(tag + ":" + what);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    // The fixture's world is destroyed after this, so callbacks raised by its teardown find no log
    // to write to.
    void TearDown() override { gLog = nullptr; }
    // One frame of the phases that concern the scene.
    void Frame() {
        // Starts come first so that a component has started before its first Update, and destroys
        // come last so that nodes destroyed during an Update stay valid for the rest of the phase.
        world.RunStarts();
        world.RunUpdates();
        world.FlushDestroys();
    }
    // Tagged before it is added: adding to an active node wakes it at once.
    Recorder* AddRecorder(Node* n, std::string tag) {
        auto r = std::make_unique<Recorder>();
        r->tag = std::move(tag);
        // The node takes ownership; the returned pointer is only borrowed and dangles once the
        // component is destroyed and flushed.
        return static_cast<Recorder*>(n->AddComponent(std::move(r)));
    }
    // Hands over the entries and leaves the log empty, so a call whose result is dropped simply
    // discards what came before.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    World world;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, ActivationOrderAcrossFrames) {
    Node* a = world.root()->CreateChild("A");
    AddRecorder(a, "A");
    EXPECT_EQ(Take(), (Log{"A:Awake", "A:OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"A:Start", "A:Update"}));
    // Both switches take effect at once, without a frame between them, which is why OnDisable and
    // OnEnable are both logged ahead of the single Update.
    a->SetActive(false);
    a->SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Log{"A:OnDisable", "A:OnEnable", "A:Update"})) << "Awake and Start run once only";
}

TEST_F(LifecycleTest, InactiveParentDelaysAwakeUntilFirstActivation) {
    Node* parent = world.root()->CreateChild("P");
    parent->SetActive(false);
    Node* child = parent->CreateChild("C");
    AddRecorder(child, "C");
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // The child was never switched off itself; only its parent held it back, and activating the
    // parent wakes it before any frame runs.
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Log{"C:Awake", "C:OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"C:Start", "C:Update"}));
}

TEST_F(LifecycleTest, StartWaitsForTheNextFrameSoTheBuilderCanSetFields) {
    Node* a = world.root()->CreateChild("A");
    Recorder* r = AddRecorder(a, "A");
    r->tag = "Renamed";  // set by whoever built it, before Start
    Take();
    Frame();
    EXPECT_EQ(Take(), (Log{"Renamed:Start", "Renamed:Update"}));
}

TEST_F(LifecycleTest, DeactivatedBeforeStartStartsAfterReactivation) {
    Node* a = world.root()->CreateChild("A");
    AddRecorder(a, "A");
    a->SetActive(false);
    // This frame passes while the node is inactive and must not use up the one Start, or it would
    // be absent from the final log.
    Frame();
    Take();
    a->SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Log{"A:OnEnable", "A:Start", "A:Update"}));
}

TEST_F(LifecycleTest, AwakeThatDeactivatesItsNodeSkipsOnEnable) {
    Node* a = world.root()->CreateChild("A");
    Recorder* r = a->AddComponent<Recorder>();  // added while active: wakes at once
    Take();
    Node* b = world.root()->CreateChild("B");
    b->SetActive(false);
    auto* rb = AddRecorder(b, "B");
    // The hook can be set in time only because B is inactive: on an active node Awake would
    // already have run inside AddRecorder.
    rb->onAwake = [](Recorder& self) { self.node()->SetActive(false); };
    b->SetActive(true);
    // No OnDisable either, since the component was never enabled.
    EXPECT_EQ(Take(), (Log{"B:Awake"}));
    EXPECT_FALSE(b->activeSelf());
    (void)r;
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheUpdatePhase) {
    Node* victim = world.root()->CreateChild("Victim");
    AddRecorder(victim, "V");
    Node* killer = world.root()->CreateChild("Killer");
    auto* k = AddRecorder(killer, "K");
    Ref<Node> ref(victim);
    bool sawVictimAfterDestroy = false;
    k->onUpdate = [&](Recorder&) {
        Destroy(victim);
        // Checks both ways of reaching the node right after Destroy: lookup by name and the
        // handle, which turns null only at the flush.
        sawVictimAfterDestroy = world.root()->Find("Victim") == victim && ref.get() == victim;
    };
    Take();
    // The phases are called one by one instead of through Frame, so the tree can be inspected
    // between the updates and the flush.
    world.RunStarts();
    world.RunUpdates();
    EXPECT_TRUE(sawVictimAfterDestroy);
    EXPECT_EQ(world.root()->Find("Victim"), victim) << "still a child until the destroy phase";
    Take();
    world.FlushDestroys();
    EXPECT_EQ(Take(), (Log{"V:OnDisable", "V:OnDestroy"}));
    EXPECT_EQ(world.root()->Find("Victim"), nullptr);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyFreesTheWholeSubtreeAndOnlyWokenComponentsGetOnDestroy) {
    uint32_t before = Object::LiveCount();
    Node* top = world.root()->CreateChild("Top");
    AddRecorder(top, "Top");
    Node* sleeping = top->CreateChild("Sleeping");
    // Switched off before the recorders are added, so neither Sleeping nor Deep ever wakes. They
    // log nothing when destroyed, yet the live count shows they are freed.
    sleeping->SetActive(false);
    AddRecorder(sleeping, "Sleeping");
    AddRecorder(sleeping->CreateChild("Deep"), "Deep");
    Take();
    Destroy(top);
    world.FlushDestroys();
    EXPECT_EQ(Take(), (Log{"Top:OnDisable", "Top:OnDestroy"}));
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(LifecycleTest, OnDestroyMayDestroyMoreInTheSameFlush) {
    Node* a = world.root()->CreateChild("A");
    Node* b = world.root()->CreateChild("B");
    AddRecorder(b, "B");
    struct Chain : Cloneable<Chain> {
        Ref<Node> next;
        // Runs while the flush is already under way, so the flush has to pick up nodes queued
        // during its own work; the test calls it once and expects both nodes gone.
        void OnDestroy() override { Destroy(next.get()); }
    };
    a->AddComponent<Chain>()->next = b;
    Take();
    Destroy(a);
    world.FlushDestroys();
    EXPECT_EQ(world.root()->childCount(), 0u);
    EXPECT_EQ(Take(), (Log{"B:OnDisable", "B:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsNode) {
    Node* a = world.root()->CreateChild("A");
    Recorder* r = AddRecorder(a, "A");
    Ref<Recorder> ref(r);
    Take();
    Destroy(r);
    // Destroying a component is deferred as well: it stays attached until the flush, and its node
    // survives it.
    EXPECT_EQ(a->GetComponent<Recorder>(), r);
    world.FlushDestroys();
    EXPECT_EQ(Take(), (Log{"A:OnDisable", "A:OnDestroy"}));
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ChangesDuringUpdateAreSafe) {
    // An Update that adds a node, moves a sibling to the end and destroys another: every
    // component that was active at the start of the phase updates once, the new one waits.
    Node* a = world.root()->CreateChild("A");
    Node* b = world.root()->CreateChild("B");
    Node* c = world.root()->CreateChild("C");
    AddRecorder(b, "B");
    AddRecorder(c, "C");
    // A's recorder is added last although its node is the first sibling. The expected logs start
    // with A, so updates follow tree order, not the order of adding.
    auto* ra = AddRecorder(a, "A");
    world.RunStarts();
    Take();
    ra->onUpdate = [&](Recorder&) {
        AddRecorder(world.root()->CreateChild("New"), "New");
        b->SetAsLastSibling();
        Destroy(c);
    };
    world.RunUpdates();
    // New wakes inside A's Update, so its entries fall between A's and B's. B still updates once
    // despite the move, and C still updates because its destruction waits for the flush.
    EXPECT_EQ(Take(), (Log{"A:Update", "New:Awake", "New:OnEnable", "B:Update", "C:Update"}));
    world.FlushDestroys();
    // C is freed by now, so running the hook again would pass a dangling pointer to Destroy,
    // besides adding a second New.
    ra->onUpdate = nullptr;
    Take();
    world.RunStarts();
    world.RunUpdates();
    // The siblings went from A, B, C to A, C, New, B, and losing C leaves A, New, B. New starts
    // only now, ahead of all updates.
    EXPECT_EQ(Take(), (Log{"New:Start", "A:Update", "New:Update", "B:Update"}));
}

TEST_F(LifecycleTest, ReparentingBetweenActiveAndInactiveParents) {
    Node* on = world.root()->CreateChild("On");
    Node* off = world.root()->CreateChild("Off");
    off->SetActive(false);
    Node* x = on->CreateChild("X");
    AddRecorder(x, "X");
    Take();
    // Moving under an inactive parent acts like a deactivation and moving back like an activation,
    // both at once and without a second Awake.
    x->SetParent(off);
    EXPECT_EQ(Take(), (Log{"X:OnDisable"}));
    x->SetParent(on);
    EXPECT_EQ(Take(), (Log{"X:OnEnable"}));
}

TEST_F(LifecycleTest, TemplatesOutsideTheWorldNeverRun) {
    Node tmpl("Template");
    AddRecorder(&tmpl, "T");
    AddRecorder(tmpl.CreateChild("Child"), "TC");
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(tmpl.activeInHierarchy());
    Node* copy = Instantiate(tmpl, world.root());
    // Each node is awoken and enabled before its child is. The tags come across although Recorder
    // lists no fields in a Reflect of its own.
    EXPECT_EQ(Take(), (Log{"T:Awake", "T:OnEnable", "TC:Awake", "TC:OnEnable"}));
    Destroy(copy);
    world.FlushDestroys();
    Take();
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    Node* a = world.root()->CreateChild("A");
    a->SetActive(false);
    Recorder* r = AddRecorder(a, "A");
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(true), r);
    a->SetActive(true);
    // The free function is given no world, yet must find the recorder in this fixture's world.
    EXPECT_EQ(FindObjectOfType<Recorder>(), r);
}

}  // namespace
}  // namespace ts
