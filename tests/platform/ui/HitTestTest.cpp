// Which graphic a point hits: drawing order, masks, raycastTarget, activity and transforms.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Raycast.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace ts {
namespace {

using uitest::Stage;

// Reduces a raycast to a name that can be compared. A null result, when no graphic takes the
// point, becomes "nothing", which differs from every node name used here, so an empty hit fails a
// case instead of crashing it.
std::string HitName(Stage& s, Vec2 p) {
    Graphic* g = RaycastFront(s.world.root(), p);
    return g ? g->node()->name() : "nothing";
}

// Each row builds a small scene over the same backdrop and names the node that must win at one
// point. A row that expects "Back" proves that the nodes it added let the point through.
TEST(HitTestTest, FrontMostGraphicUnderThePoint) {
    struct Case {
        const char* what;
        // Runs after "Back" exists, so root children made here are later siblings and lie above
        // it.
        std::function<void(Stage&)> build;  // built over a full-screen "Back" image
        Vec2 point;
        const char* expect;
    };
    // A box is centred on its position unless its pivot is changed, so a 100 x 100 box at the
    // origin covers -50..50 on both axes.
    const Case cases[] = {
        {"a padded hit area reaches beyond its picture, scaled with the node",
         [](Stage& s) {
             Node* small = s.Box(nullptr, "Small", {0, 0}, {40, 40});
             small->SetLocalScale({2, 2, 1});
             // Half of 40 plus the padding gives 40 by 30, and the scale of 2 makes that 80 by 60,
             // which holds (75, 55). Padding left unscaled would reach only 60 by 50 and miss.
             small->GetComponent<Image>()->SetRaycastPadding({20, 10});
         },
         {75, 55},
         "Small"},
        {"but no further",
         [](Stage& s) {
             // Without a scale the padded area reaches 30 up, so a point 35 up falls through.
             s.Box(nullptr, "Small", {0, 0}, {40, 40})->GetComponent<Image>()->SetRaycastPadding({20, 10});
         },
         {0, 35},
         "Back"},
        {"later sibling is above the earlier one",
         [](Stage& s) {
             s.Box(nullptr, "A", {0, 0}, {100, 100});
             s.Box(nullptr, "B", {0, 0}, {100, 100});
         },
         {0, 0},
         "B"},
        {"child is above its parent",
         [](Stage& s) {
             s.Box(s.Box(nullptr, "P", {0, 0}, {200, 200}), "C", {0, 0}, {50, 50});
         },
         {0, 0},
         "C"},
        {"outside the child the parent is hit",
         [](Stage& s) {
             s.Box(s.Box(nullptr, "P", {0, 0}, {200, 200}), "C", {0, 0}, {50, 50});
         },
         {80, 80},
         "P"},
        {"a later sibling covers the children of an earlier one",
         [](Stage& s) {
             // A1 is deeper in the tree than B, but depth does not count: A's whole subtree is
             // drawn before B.
             s.Box(s.Box(nullptr, "A", {0, 0}, {100, 100}), "A1", {0, 0}, {100, 100});
             s.Box(nullptr, "B", {0, 0}, {100, 100});
         },
         {0, 0},
         "B"},
        {"raycastTarget off lets the point through",
         [](Stage& s) {
             s.Box(nullptr, "A", {0, 0}, {100, 100});
             s.Box(nullptr, "B", {0, 0}, {100, 100})->GetComponent<Image>()->SetRaycastTarget(false);
         },
         {0, 0},
         "A"},
        {"a transparent image is hit like an opaque one",
         [](Stage& s) {
             s.Box(nullptr, "A", {0, 0}, {100, 100});
             s.Box(nullptr, "B", {0, 0}, {100, 100})->GetComponent<Image>()->SetColor(Color::Clear());
         },
         {0, 0},
         "B"},
        {"an inactive node is not hit",
         [](Stage& s) {
             s.Box(nullptr, "A", {0, 0}, {100, 100});
             s.Box(nullptr, "B", {0, 0}, {100, 100})->SetActive(false);
         },
         {0, 0},
         "A"},
        {"nor is anything under an inactive parent",
         [](Stage& s) {
             s.Box(nullptr, "A", {0, 0}, {100, 100});
             // P carries no Image, so C is the only graphic that could cover A here.
             Node* p = s.Box(nullptr, "P", {0, 0}, {100, 100}, false);
             s.Box(p, "C", {0, 0}, {100, 100});
             p->SetActive(false);
         },
         {0, 0},
         "A"},
        {"a node being destroyed is not hit",
         [](Stage& s) {
             s.Box(nullptr, "A", {0, 0}, {100, 100});
             // No frame runs before the raycast, so FlushDestroys has not been called and the
             // pending destroy alone must rule the node out.
             Destroy(s.Box(nullptr, "B", {0, 0}, {100, 100}));
         },
         {0, 0},
         "A"},
        {"a text is a graphic too",
         [](Stage& s) {
             s.Box(nullptr, "Label", {0, 0}, {100, 40}, false)->AddComponent<Text>();
         },
         {40, 15},
         "Label"},
        {"a mask clips its children outside its rectangle",
         [](Stage& s) {
             Node* m = s.Box(nullptr, "M", {0, 0}, {100, 100}, false);
             m->AddComponent<RectMask>();
             // Big reaches 200 to each side and would hold x = 150 by itself; the mask ends at 50.
             s.Box(m, "Big", {0, 0}, {400, 400});
         },
         {150, 0},
         "Back"},
        {"inside the mask they are hit",
         [](Stage& s) {
             Node* m = s.Box(nullptr, "M", {0, 0}, {100, 100}, false);
             m->AddComponent<RectMask>();
             s.Box(m, "Big", {0, 0}, {400, 400});
         },
         {40, 0},
         "Big"},
        {"the clipping of an outer mask holds inside an inner one",
         [](Stage& s) {
             Node* outer = s.Box(nullptr, "Outer", {0, 0}, {100, 100}, false);
             outer->AddComponent<RectMask>();
             // Inner spans x -50..250 and so holds 150, while Outer stops at 50. A raycast that
             // checked just the nearest mask would wrongly hit Deep.
             Node* inner = s.Box(outer, "Inner", {100, 0}, {300, 300}, false);
             inner->AddComponent<RectMask>();
             s.Box(inner, "Deep", {0, 0}, {300, 300});
         },
         {150, 0},
         "Back"},
        {"a mask clips only its own subtree",
         [](Stage& s) {
             Node* m = s.Box(nullptr, "M", {0, 0}, {100, 100}, false);
             m->AddComponent<RectMask>();
             s.Box(nullptr, "Sibling", {0, 0}, {400, 400});
         },
         {150, 0},
         "Sibling"},
        {"an inactive mask does not clip",
         [](Stage& s) {
             Node* p = s.Box(nullptr, "P", {0, 0}, {100, 100}, false);
             Node* m = s.Box(p, "M", {0, 0}, {100, 100}, false);
             m->AddComponent<RectMask>();
             s.Box(nullptr, "Free", {0, 0}, {400, 400});
             p->SetActive(false);
         },
         {150, 0},
         "Free"},
        {"a rotated node is hit inside its turned quad",
         [](Stage& s) {
             // The turned square's corner lies on the x axis at 50 * sqrt(2), about 70.7, so 65 is
             // inside although the unturned box ends at 50.
             s.Box(nullptr, "R", {0, 0}, {100, 100})->SetLocalEuler({0, 0, 45});
         },
         {65, 0},
         "R"},
        {"but not in the corners of its bounding box",
         [](Stage& s) {
             // Inside the turned quad |x| + |y| stays within about 70.7. Here the sum is 90,
             // though the bounding box and the unturned square both hold the point.
             s.Box(nullptr, "R", {0, 0}, {100, 100})->SetLocalEuler({0, 0, 45});
         },
         {45, 45},
         "Back"},
        {"a parent's scale grows the child's quad",
         [](Stage& s) {
             Node* p = s.Box(nullptr, "P", {0, 0}, {10, 10}, false);
             p->SetLocalScale({2, 2, 1});
             s.Box(p, "C", {0, 0}, {100, 100});
         },
         {95, 0},
         "C"},
        {"a node scaled to zero is not hit",
         [](Stage& s) {
             // All four corners collapse onto the tested point, so an edge-inclusive test needs to
             // reject a quad without area.
             s.Box(nullptr, "Z", {0, 0}, {100, 100})->SetLocalScale({0, 0, 1});
         },
         {0, 0},
         "Back"},
        {"a node edge-on about y is flat, and so are its children",
         [](Stage& s) {
             Node* card = s.Box(nullptr, "Card", {0, 0}, {100, 100});
             // The quad shrinks to a line through x = 0, right under the point, and Face inherits
             // the turn.
             card->SetLocalEuler({0, 90, 0});
             s.Box(card, "Face", {0, 0}, {100, 100});
         },
         {0, 0},
         "Back"},
        {"a turn of 60 degrees about y halves the width",
         [](Stage& s) {
             // cos 60 is 0.5, so the half width falls from 50 to 25: x = 30 misses, and x = 20 in
             // the next row hits.
             s.Box(nullptr, "Card", {0, 0}, {100, 100})->SetLocalEuler({0, 60, 0});
         },
         {30, 0},
         "Back"},
        {"within the halved width it is hit",
         [](Stage& s) {
             s.Box(nullptr, "Card", {0, 0}, {100, 100})->SetLocalEuler({0, 60, 0});
         },
         {20, 0},
         "Card"},
        {"the rectangle follows the pivot",
         [](Stage& s) {
             // With its pivot at the bottom left the box covers 0..100 from its position; centred,
             // it would end at 50 and miss (90, 90).
             s.Box(nullptr, "P", {0, 0}, {100, 100})->SetPivot({0, 0});
         },
         {90, 90},
         "P"},
        {"nothing left of a bottom-left pivot",
         [](Stage& s) {
             s.Box(nullptr, "P", {0, 0}, {100, 100})->SetPivot({0, 0});
         },
         {-5, 50},
         "Back"},
        {"the edge of the rectangle counts as inside",
         [](Stage& s) {
             s.Box(nullptr, "E", {0, 0}, {100, 100});
         },
         {50, 50},
         "E"},
    };
    for (const auto& c : cases) {
        Stage s;
        // Made first to lie behind everything, it covers all the tested points.
        s.Box(nullptr, "Back", {0, 0}, {1080, 1920});
        c.build(s);
        EXPECT_EQ(HitName(s, c.point), c.expect) << c.what;
    }
}

TEST(HitTestTest, RaycastAllListsEveryHitFrontMostFirst) {
    Stage s;
    s.Box(nullptr, "Back", {0, 0}, {1080, 1920});
    Node* p = s.Box(nullptr, "P", {0, 0}, {200, 200});
    s.Box(p, "C1", {0, 0}, {50, 50});
    // C2 is left out of the list but does not stop the search, so C1 beneath it is still reported.
    s.Box(p, "C2", {0, 0}, {50, 50})->GetComponent<Image>()->SetRaycastTarget(false);
    s.Box(p, "C3", {0, 0}, {50, 50});
    // Spans x 275..325, away from the origin, so it must not be listed.
    s.Box(nullptr, "Away", {300, 0}, {50, 50});
    std::vector<Graphic*> hits;
    RaycastAll(s.world.root(), {0, 0}, hits);
    std::vector<std::string> names;
    for (Graphic* g : hits) names.push_back(g->node()->name());
    EXPECT_EQ(uitest::Join(names), "C3 C1 P Back");
}

TEST(HitTestTest, PointerOverUiElement) {
    Stage s;
    s.Box(nullptr, "Button", {0, 0}, {100, 100});
    s.Box(nullptr, "Ghost", {300, 0}, {100, 100})->GetComponent<Image>()->SetRaycastTarget(false);
    s.input.PointerMove(0, 0);
    // Finger 3 lands on Ghost while the mouse pointer is over Button, so the two queries must give
    // different answers in the same frame.
    s.input.TouchDown(3, 300, 0);
    s.Frame();
    EXPECT_TRUE(s.events.IsPointerOverGameObject());
    EXPECT_FALSE(s.events.IsPointerOverGameObject(3)) << "a graphic that takes no hits is not a UI element";
    EXPECT_FALSE(s.events.IsPointerOverGameObject(7)) << "unknown finger";
    // The two swap roles: the mouse leaves for empty space, as this stage has no backdrop, and the
    // finger slides onto Button.
    s.input.PointerMove(0, 400);
    s.input.TouchMove(3, 20, 20);
    s.Frame();
    EXPECT_FALSE(s.events.IsPointerOverGameObject());
    EXPECT_TRUE(s.events.IsPointerOverGameObject(3));
}

}  // namespace
}  // namespace ts
