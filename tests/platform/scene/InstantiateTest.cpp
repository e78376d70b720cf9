// Instantiate: deep copy, names, and handle fields moved into the copy through Reflect.
#include <gtest/gtest.h>

#include "platform/scene/World.h"

namespace ts {
namespace {

// Builds node trees outside any world, copies them under a world's root with Instantiate and
// checks that the copies stand on their own. The test components name their handles in Reflect,
// nested records included, which lets a copied handle be pointed at the matching copied object.
// Handles to objects outside the template must come through unchanged. Copies are released by
// Destroy followed by FlushDestroys, since Destroy alone only queues them.
struct Slot {
    Ref<Node> target;
    int weight = 0;
    void Reflect(Fields& f) {
        f("target", target);
        f("weight", weight);
    }
};

class Wiring : public Cloneable<Wiring> {
public:
    Ref<Node> inside;
    Ref<Node> outside;
    Ref<Wiring> peer;             // a component reference
    std::vector<Ref<Node>> list;  // an array of references
    Slot slot;                    // a value record holding a reference
    int value = 0;
    // A handle has to be listed here to be redirected: the case table below checks each one, down
    // to the target inside slot.
    void Reflect(Fields& f) override {
        f("inside", inside);
        f("outside", outside);
        f("peer", peer);
        f("list", list);
        f("slot", slot);
        f("value", value);
    }
};

TEST(InstantiateTest, RemapsReferencesInsideTheTreeAndKeepsOthers) {
    World world;
    Node* outsider = world.root()->CreateChild("Outsider");

    Node tmpl("Panel");
    Node* button = tmpl.CreateChild("Button");
    Node* label = button->CreateChild("Label");
    auto* w = tmpl.AddComponent<Wiring>();
    auto* buttonWiring = button->AddComponent<Wiring>();
    w->inside = label;
    w->outside = outsider;
    w->peer = buttonWiring;
    // The three entries cover a descendant, a node outside the tree and the template root itself,
    // so they must become copyButton, outsider and copy.
    w->list = {Ref<Node>(button), Ref<Node>(outsider), Ref<Node>(&tmpl)};
    w->slot.target = label;
    w->value = 7;
    // Together with w->peer this makes a cycle, so copying the components one at a time cannot
    // resolve both references on the way: one of them names a component not yet copied.
    buttonWiring->peer = w;  // a reference back up to the root's component

    Node* copy = Instantiate(tmpl, world.root());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Panel(Clone)");
    Node* copyButton = copy->Find("Button");
    ASSERT_NE(copyButton, nullptr) << "children keep their names";
    Node* copyLabel = copy->Find("Button/Label");
    auto* cw = copy->GetComponent<Wiring>();
    auto* cbw = copyButton->GetComponent<Wiring>();

    struct Case {
        const char* field;
        const Object* got;
        const Object* want;
    };
    const Case cases[] = {
        {"inside", cw->inside.get(), copyLabel},
        {"outside", cw->outside.get(), outsider},
        {"peer", cw->peer.get(), cbw},
        {"list[0]", cw->list[0].get(), copyButton},
        {"list[1]", cw->list[1].get(), outsider},
        {"list[2] (the root)", cw->list[2].get(), copy},
        {"slot.target", cw->slot.target.get(), copyLabel},
        {"back reference", cbw->peer.get(), cw},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.field;
    EXPECT_EQ(cw->value, 7);
    EXPECT_EQ(w->inside.get(), label) << "the template is untouched";
    EXPECT_TRUE(copy->activeInHierarchy());
}

TEST(InstantiateTest, CopiesTransformsAndActivity) {
    World world;
    Node tmpl("T");
    Node* hidden = tmpl.CreateChild("Hidden");
    hidden->SetActive(false);
    hidden->SetLocalPosition({10, 20, 0});
    hidden->SetLocalScale({2, 3, 1});
    hidden->SetLocalEuler({0, 0, 45});
    hidden->SetSize({300, 40});
    hidden->SetPivot({0, 1});
    // Find also returns inactive nodes, which this test relies on.
    Node* copy = Instantiate(tmpl, world.root())->Find("Hidden");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->localPosition(), (Vec3{10, 20, 0}));
    EXPECT_EQ(copy->localScale(), (Vec3{2, 3, 1}));
    EXPECT_EQ(copy->localEuler(), (Vec3{0, 0, 45}));
    EXPECT_EQ(copy->size(), (Vec2{300, 40}));
    EXPECT_EQ(copy->pivot(), (Vec2{0, 1}));
}

TEST(InstantiateTest, DestroyedCopyIsFreedCompletely) {
    World world;
    Node tmpl("T");
    tmpl.CreateChild("A")->AddComponent<Wiring>();
    // Counted after the template exists, so the template is on both sides of the comparison and
    // only leftovers of the three copies could change it.
    uint32_t before = Object::LiveCount();
    for (int i = 0; i < 3; ++i) Destroy(Instantiate(tmpl, world.root()));
    world.FlushDestroys();
    EXPECT_EQ(Object::LiveCount(), before);
}

}  // namespace
}  // namespace ts
