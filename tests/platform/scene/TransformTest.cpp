// Transforms, name paths and sibling order.
#include <gtest/gtest.h>

#include "platform/scene/World.h"

namespace ts {
namespace {

constexpr float kEps = 1e-3f;

TEST(TransformTest, WorldPointsThroughParents) {
    struct Case {
        const char* what;
        Vec3 parentPos, parentScale, parentEuler;
        Vec3 childPos, childScale, childEuler;
        Vec2 local;  // a point in the child's space
        Vec2 world;  // where it lands
    };
    const Case cases[] = {
        {"identity", {}, {1, 1, 1}, {}, {}, {1, 1, 1}, {}, {5, 6}, {5, 6}},
        {"translations add", {100, 50, 0}, {1, 1, 1}, {}, {10, -20, 0}, {1, 1, 1}, {}, {1, 1}, {111, 31}},
        {"parent scale scales the child's offset", {0, 0, 0}, {2, 3, 1}, {}, {10, 10, 0}, {1, 1, 1}, {}, {1, 1},
         {22, 33}},
        {"quarter turn", {}, {1, 1, 1}, {0, 0, 90}, {10, 0, 0}, {1, 1, 1}, {}, {0, 0}, {0, 10}},
        {"turn about y squashes x by the cosine", {}, {1, 1, 1}, {}, {}, {1, 1, 1}, {0, 60, 0}, {100, 100},
         {50, 100}},
        {"turn about x squashes y", {}, {1, 1, 1}, {}, {}, {1, 1, 1}, {60, 0, 0}, {100, 100}, {100, 50}},
        {"half turn about y mirrors", {}, {1, 1, 1}, {}, {}, {1, 1, 1}, {0, 180, 0}, {100, 0}, {-100, 0}},
    };
    for (const auto& c : cases) {
        World world;
        Node* p = world.root()->CreateChild("P");
        p->SetLocalPosition(c.parentPos);
        p->SetLocalScale(c.parentScale);
        p->SetLocalEuler(c.parentEuler);
        Node* ch = p->CreateChild("C");
        ch->SetLocalPosition(c.childPos);
        ch->SetLocalScale(c.childScale);
        ch->SetLocalEuler(c.childEuler);
        Vec2 w = ch->TransformPoint(c.local);
        EXPECT_NEAR(w.x, c.world.x, kEps) << c.what;
        EXPECT_NEAR(w.y, c.world.y, kEps) << c.what;
        Vec2 back;
        ASSERT_TRUE(ch->InverseTransformPoint(w, back)) << c.what;
        EXPECT_NEAR(back.x, c.local.x, kEps) << c.what;
        EXPECT_NEAR(back.y, c.local.y, kEps) << c.what;
    }
}

TEST(TransformTest, SetPositionIsInWorldSpaceAndFlatNodesHaveNoInverse) {
    World world;
    Node* p = world.root()->CreateChild("P");
    p->SetLocalPosition({100, 0, 0});
    p->SetLocalScale({2, 2, 1});
    Node* c = p->CreateChild("C");
    c->SetPosition({300, 40, 0});
    EXPECT_NEAR(c->localPosition().x, 100, kEps);
    EXPECT_NEAR(c->localPosition().y, 20, kEps);
    EXPECT_NEAR(c->position().x, 300, kEps);

    c->SetLocalEuler({0, 90, 0});  // edge-on card
    Vec2 out{-1, -1};
    EXPECT_FALSE(c->InverseTransformPoint({0, 0}, out));
    EXPECT_EQ(out, (Vec2{-1, -1}));
}

TEST(TransformTest, RectangleFollowsSizeAndPivot) {
    Node n("N");
    n.SetSize({200, 100});
    n.SetPivot({0, 1});
    EXPECT_EQ(n.localRect(), (Rect{0, -100, 200, 100}));
    Vec2 corners[4];
    n.SetLocalPosition({10, 10, 0});
    n.WorldCorners(corners);
    EXPECT_EQ(corners[0], (Vec2{10, -90}));
    EXPECT_EQ(corners[2], (Vec2{210, 10}));
}

TEST(TransformTest, FindByNamePath) {
    Node root("Root");
    Node* a = root.CreateChild("A");
    Node* b = a->CreateChild("B");
    b->SetActive(false);
    Node* c = b->CreateChild("C");
    a->CreateChild("B");  // a second B: the first match wins
    struct Case {
        const char* path;
        Node* want;
    };
    const Case cases[] = {{"A", a}, {"A/B", b}, {"A/B/C", c}, {"A//B", b}, {"", &root},
                          {"A/X", nullptr}, {"B", nullptr}, {"A/B/C/D", nullptr}};
    for (const auto& k : cases) EXPECT_EQ(root.Find(k.path), k.want) << k.path;
}

TEST(TransformTest, SiblingOrder) {
    Node root("Root");
    Node* a = root.CreateChild("A");
    Node* b = root.CreateChild("B");
    Node* c = root.CreateChild("C");
    a->SetAsLastSibling();
    EXPECT_EQ(root.child(0), b);
    EXPECT_EQ(root.child(2), a);
    EXPECT_EQ(a->siblingIndex(), 2);
    c->SetAsFirstSibling();
    EXPECT_EQ(root.child(0), c);
    b->SetSiblingIndex(99);
    EXPECT_EQ(root.child(2), b);
}

}  // namespace
}  // namespace ts
