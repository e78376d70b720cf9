// Transforms, name paths and sibling order.
#include <gtest/gtest.h>

#include "platform/scene/World.h"

namespace ts {
namespace {

// Checks node geometry, name lookup and sibling order on small trees against results worked out by
// hand. Most geometry cases are tables run on a fresh World each, so no case inherits the
// transforms of another. They send a point or rectangle out to world space and often back again,
// which tests the inverse along with the forward path. This tolerance absorbs float rounding in
// those comparisons.
constexpr float kEps = 1e-3f;

TEST(TransformTest, WorldPointsThroughParents) {
    struct Case {
        const char* what;
        Vec3 parentPos, parentScale, parentEuler;
        Vec3 childPos, childScale, childEuler;
        Vec2 local;  // a point in the child's space
        Vec2 world;  // where it lands
    };
    // A point passes through the child's transform first and the parent's second. With the scaled
    // parent, (1, 1) plus the offset (10, 10) gives (11, 11), and scaling by (2, 3) gives (22,
    // 33). Angles are in degrees: a turn of 60 about y multiplies x by cos 60 = 0.5, so 100
    // becomes 50, and a positive quarter turn about z takes (10, 0) to (0, 10).
    const Case cases[] = {
        {"identity", {}, {1, 1, 1}, {}, {}, {1, 1, 1}, {}, {5, 6}, {5, 6}},
        {"translations add", {100, 50, 0}, {1, 1, 1}, {}, {10, -20, 0}, {1, 1, 1}, {}, {1, 1}, {111, 31}},
        {"parent scale scales the child's offset",
         {0, 0, 0},
         {2, 3, 1},
         {},
         {10, 10, 0},
         {1, 1, 1},
         {},
         {1, 1},
         {22, 33}},
        {"quarter turn", {}, {1, 1, 1}, {0, 0, 90}, {10, 0, 0}, {1, 1, 1}, {}, {0, 0}, {0, 10}},
        {"turn about y squashes x by the cosine",
         {},
         {1, 1, 1},
         {},
         {},
         {1, 1, 1},
         {0, 60, 0},
         {100, 100},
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
        // The way back must undo parent and child together. It exists for every case here, because
        // no scale is zero and no card is turned edge-on.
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
    // SetPosition undoes the parent's transform: x is (300 - 100) / 2 = 100 and y is 40 / 2 = 20.
    EXPECT_NEAR(c->localPosition().x, 100, kEps);
    EXPECT_NEAR(c->localPosition().y, 20, kEps);
    EXPECT_NEAR(c->position().x, 300, kEps);

    c->SetLocalEuler({0, 90, 0});  // edge-on card
    // Starts from a recognisable value to show that a failed inverse leaves the output untouched.
    // Turned by 90 degrees, the node has no width, so many local points share one world point and
    // none can be chosen.
    Vec2 out{-1, -1};
    EXPECT_FALSE(c->InverseTransformPoint({0, 0}, out));
    EXPECT_EQ(out, (Vec2{-1, -1}));
}

// A right-to-left parent places each child's rectangle as the mirror image of its written place
// about the parent's centre line; a left-to-right node below it keeps the written geometry.
TEST(TransformTest, RightToLeftParentMirrorsWhereChildrenSit) {
    struct Case {
        const char* what;
        Vec2 parentSize, parentPivot;
        float childX, childWidth, childPivotX;
        float left;  // the child's left edge in the parent's space, mirrored
    };
    // First case: the parent spans -500 to 500 and the child 250 to 350, so its mirror image spans
    // -350 to -250. With the parent's pivot at its left edge the parent spans 0 to 1000 and the
    // mirror line is x = 500, so a child at 50 to 150 lands at 850 to 950.
    const Case cases[] = {
        {"centred child", {1000, 100}, {0.5f, 0.5f}, 300, 100, 0.5f, -350},
        {"child hung by its left edge", {1000, 100}, {0.5f, 0.5f}, -500, 200, 0, 300},
        {"parent hung by its left edge", {1000, 100}, {0, 0.5f}, 100, 100, 0.5f, 850},
        {"child hung by its right edge", {600, 100}, {0.5f, 0.5f}, 300, 100, 1, -300},
    };
    for (const auto& c : cases) {
        World world;
        Node* p = world.root()->CreateChild("P");
        p->SetSize(c.parentSize);
        p->SetPivot(c.parentPivot);
        p->SetDirection(LayoutDirection::RightToLeft);
        Node* ch = p->CreateChild("C");
        ch->SetSize({c.childWidth, 50});
        ch->SetPivot({c.childPivotX, 0.5f});
        ch->SetLocalPosition({c.childX, 0, 0});
        Vec2 corners[4];
        ch->WorldCorners(corners);
        EXPECT_NEAR(corners[0].x, c.left, kEps) << c.what;
        // Corner 0 is the lower left and corner 2 the upper right. A flipped child would make this
        // difference negative; here only its place is mirrored.
        EXPECT_NEAR(corners[2].x - corners[0].x, c.childWidth, kEps) << c.what << ": content is not flipped";
        EXPECT_NEAR(ch->localPosition().x, c.childX, kEps) << c.what << ": the written place is kept";

        // Placing by world position writes the left-to-right place back.
        const Vec3 world0 = ch->position();
        // Clears the written place first, so the check below passes only if SetPosition works it
        // out again through the mirroring.
        ch->SetLocalPosition({});
        ch->SetPosition(world0);
        EXPECT_NEAR(ch->localPosition().x, c.childX, kEps) << c.what;

        // A grandchild of a left-to-right node sits where it is written inside its parent.
        ch->SetDirection(LayoutDirection::LeftToRight);
        Node* g = ch->CreateChild("G");
        g->SetLocalPosition({10, 0, 0});
        EXPECT_NEAR(g->position().x - ch->position().x, 10, kEps) << c.what;
    }
}

TEST(TransformTest, PointingPicturesTurnRoundOnlyInRightToLeft) {
    // Inherit is the left-to-right case: nothing above the node sets a direction, so the arrow
    // must not turn.
    for (LayoutDirection d : {LayoutDirection::Inherit, LayoutDirection::RightToLeft}) {
        World world;
        Node* p = world.root()->CreateChild("P");
        p->SetDirection(d);
        Node* arrow = p->CreateChild("Arrow");
        arrow->SetFlipsInRightToLeft(true);
        Node* plain = p->CreateChild("Plain");
        const bool rtl = d == LayoutDirection::RightToLeft;
        EXPECT_EQ(arrow->WorldMatrix().a < 0, rtl);
        EXPECT_GT(plain->WorldMatrix().a, 0);
        // A turned node is still hit where it shows.
        Vec2 local;
        ASSERT_TRUE(arrow->InverseTransformPoint(arrow->TransformPoint({20, 5}), local));
        EXPECT_NEAR(local.x, 20, kEps);
    }
}

TEST(TransformTest, RectangleFollowsSizeAndPivot) {
    Node n("N");
    n.SetSize({200, 100});
    n.SetPivot({0, 1});
    // The pivot is the local origin. At (0, 1) it is the top left corner, so the rectangle reaches
    // from y = -100 up to 0. Moving the node by (10, 10) then puts the corners at (10, -90) and
    // (210, 10).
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
    // An inactive node must still be found by path, and so must the child below it.
    b->SetActive(false);
    Node* c = b->CreateChild("C");
    a->CreateChild("B");  // a second B: the first match wins
    struct Case {
        const char* path;
        Node* want;
    };
    // An empty path gives the starting node itself, and the empty part in "A//B" is skipped. "B"
    // alone fails because each name is looked up among direct children only, not deeper in the
    // tree.
    const Case cases[] = {{"A", a},    {"A/B", b},       {"A/B/C", c},   {"A//B", b},
                          {"", &root}, {"A/X", nullptr}, {"B", nullptr}, {"A/B/C/D", nullptr}};
    for (const auto& k : cases) EXPECT_EQ(root.Find(k.path), k.want) << k.path;
}

TEST(TransformTest, SiblingOrder) {
    Node root("Root");
    Node* a = root.CreateChild("A");
    Node* b = root.CreateChild("B");
    Node* c = root.CreateChild("C");
    // The order goes from A, B, C to B, C, A, then to C, B, A once C is moved first. Index 99 is
    // past the end and is brought down to the last place, giving C, A, B.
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
