// Buttons, toggles and grid layouts as the game drives them.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace ts {
namespace {

using uitest::Stage;

// --- Button ----------------------------------------------------------------------------------

TEST(ButtonTest, ClicksOnlyWhileInteractableAndAlwaysBlocksWhatIsBehind) {
    // Both counts are checked, because a click that is swallowed and one that is passed up to the
    // parent look the same from the front button alone.
    struct Case {
        const char* what;
        bool interactable;
        int frontClicks, backClicks;
    };
    const Case cases[] = {
        {"an interactable button clicks", true, 1, 0},
        {"a non-interactable one does not, and the button behind it does not either", false, 0, 0},
    };
    for (const auto& c : cases) {
        Stage s;
        auto* back = s.Box(nullptr, "Back", {0, 0}, {400, 400})->AddComponent<Button>();
        // The front button is a child of the back one: without it, the click would go up to Back.
        auto* front = s.Box(back->node(), "Front", {0, 0}, {100, 100})->AddComponent<Button>();
        // Being non-interactable must not make the button transparent to the pointer: in the
        // second case it still takes the tap, and both counts stay 0.
        front->SetInteractable(c.interactable);
        int frontClicks = 0, backClicks = 0;
        front->onClick().AddListener([&] { ++frontClicks; });
        back->onClick().AddListener([&] { ++backClicks; });
        // The origin is the centre of both buttons, so the tap lies inside the two rectangles and
        // the front one has to win.
        s.Tap({0, 0});
        EXPECT_EQ(frontClicks, c.frontClicks) << c.what;
        EXPECT_EQ(backClicks, c.backClicks) << c.what;
    }
}

// Each case is checked twice, first at rest or under a held pointer and then after the release.
// Tint and colour are separate values on the image, and only the tint may move.
TEST(ButtonTest, TintFollowsPressAndInteractableWithoutTouchingTheColour) {
    struct Case {
        const char* what;
        Transition transition;
        bool interactable;
        bool held;
        Color tint;
    };
    const Color normal = Selectable::kNormalTint, pressed = Selectable::kPressedTint,
                disabled = Selectable::kDisabledTint;
    // Disabled outranks pressed, as the fourth case shows, and with Transition::None a held button
    // keeps the normal tint.
    const Case cases[] = {
        {"at rest", Transition::Tint, true, false, normal},
        {"held down", Transition::Tint, true, true, pressed},
        {"not interactable", Transition::Tint, false, false, disabled},
        {"not interactable and held", Transition::Tint, false, true, disabled},
        {"no transition, held", Transition::None, true, true, normal},
    };
    for (const auto& c : cases) {
        Stage s;
        Node* n = s.Box(nullptr, "B", {0, 0}, {100, 100});
        auto* image = n->GetComponent<Image>();
        image->SetColor({0, 0, 0, 0});  // a spot's "not found" colour must survive any press
        auto* b = n->AddComponent<Button>();
        b->SetTransition(c.transition);
        b->SetInteractable(c.interactable);
        // Only queued here; the press reaches the button in the Frame below. The image's alpha is
        // 0 by now, and the held case still expects the pressed tint, so an invisible image has to
        // take presses too.
        if (c.held) s.input.PointerDown(0, 0);
        s.Frame();
        EXPECT_EQ(image->tint(), c.tint) << c.what;
        EXPECT_EQ(image->color(), (Color{0, 0, 0, 0})) << c.what;
        // Sent in the cases that were not held as well; a release without a press must leave the
        // tint as it was.
        s.input.PointerUp(0, 0);
        s.Frame();
        EXPECT_EQ(image->tint(), c.interactable ? normal : disabled) << c.what << ", released";
    }
}

// The pointer stays down throughout, so the look has to come back from the setter itself and not
// from a release.
TEST(ButtonTest, SwitchingTheTransitionOffMidPressRestoresTheLook) {
    Stage s;
    Node* n = s.Box(nullptr, "B", {0, 0}, {100, 100});
    auto* b = n->AddComponent<Button>();
    s.input.PointerDown(0, 0);
    s.Frame();
    // Guards the check below: if the press had not tinted the image, finding the normal tint
    // afterwards would prove nothing.
    ASSERT_EQ(n->GetComponent<Image>()->tint(), Selectable::kPressedTint);
    b->SetTransition(Transition::None);
    // No frame runs between the setter and this line, so the tint must be restored before
    // SetTransition returns.
    EXPECT_EQ(n->GetComponent<Image>()->tint(), Selectable::kNormalTint);
    EXPECT_EQ(b->transition(), Transition::None);
}

TEST(ButtonTest, APanThatBeginsOnTheButtonEndsItsPress) {
    Stage s;
    Node* panel = s.Box(nullptr, "Panel", {0, 0}, {600, 600});
    // Its log pointer stays null, so it writes no lines; it is here to give the pan a drag handler
    // above the button. Without one, no drag would begin and the press would last.
    panel->AddComponent<uitest::DragRecorder>();
    auto* b = s.Box(panel, "B", {0, 0}, {100, 100})->AddComponent<Button>();
    int clicks = 0;
    b->onClick().AddListener([&] { ++clicks; });
    s.input.PointerDown(0, 0);
    s.Frame();
    EXPECT_TRUE(b->isPressed());
    // 40 units is beyond the drag threshold of 20, so the panel takes over the gesture and the
    // button is sent its up while the pointer is still down.
    s.input.PointerMove(0, 40);
    s.Frame();
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(b->node()->GetComponent<Image>()->tint(), Selectable::kNormalTint);
    // Released back over the button, so a missing click can't be put down to the pointer being
    // elsewhere: the press ended when the pan began.
    s.input.PointerUp(0, 0);
    s.Frame();
    EXPECT_EQ(clicks, 0);
}

// --- Toggle ----------------------------------------------------------------------------------

TEST(ToggleTest, HandlersRunOnlyWhenTheValueChanges) {
    // One character is added to calls per notification, '1' for on and '0' for off, so the string
    // gives both the number and the order of the calls. "01" means off and then on.
    struct Case {
        const char* what;
        bool start;
        std::function<void(Toggle&, Stage&)> act;
        bool end;
        const char* calls;  // the values the listener saw
    };
    const Case cases[] = {
        {"setting the same value", false, [](Toggle& t, Stage&) { t.SetIsOn(false); }, false, ""},
        {"setting a new value", false, [](Toggle& t, Stage&) { t.SetIsOn(true); }, true, "1"},
        {"on, off, off", true,
         [](Toggle& t, Stage&) {
             // The first call changes the value and notifies; the second finds it already off and
             // must stay silent, hence a single "0".
             t.SetIsOn(false);
             t.SetIsOn(false);
         },
         false, "0"},
        {"without notify", false, [](Toggle& t, Stage&) { t.SetIsOnWithoutNotify(true); }, true, ""},
        {"a click flips it", false,
         [](Toggle&, Stage& s) {
             s.Tap({0, 0});
         },
         true, "1"},
        {"two clicks flip it back", true,
         [](Toggle&, Stage& s) {
             // Tap runs a frame of its own, so these are two complete clicks and not one longer
             // gesture.
             s.Tap({0, 0});
             s.Tap({0, 0});
         },
         true, "01"},
        {"a click on a non-interactable toggle does nothing", false,
         [](Toggle& t, Stage& s) {
             t.SetInteractable(false);
             s.Tap({0, 0});
         },
         false, ""},
    };
    for (const auto& c : cases) {
        Stage s;
        Node* n = s.Box(nullptr, "T", {0, 0}, {100, 100});
        // Sits over the middle of the toggle, where the taps land. It has no click handler, so the
        // click has to climb to the toggle above it.
        Node* check = s.Box(n, "Check", {0, 0}, {50, 50});
        auto* t = n->AddComponent<Toggle>();
        // Set silently and before the listener is added, so that calls holds only what act brought
        // about.
        t->SetIsOnWithoutNotify(c.start);
        // The graphic has to take on the current value when it is assigned: in the first case
        // nothing changes afterwards and no frame runs, yet the check mark is expected at alpha 0.
        t->SetGraphic(check->GetComponent<Image>());
        std::string calls;
        t->onValueChanged().AddListener([&](bool v) { calls += v ? '1' : '0'; });
        c.act(*t, s);
        EXPECT_EQ(t->isOn(), c.end) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
        // Holds for the silent setter too: skipping the listeners must not skip the check mark.
        EXPECT_EQ(check->GetComponent<Image>()->tint().a, c.end ? 1.f : 0.f) << c.what << ": check mark";
    }
}

// --- GridLayout ------------------------------------------------------------------------------

struct Grid {
    // Declared first, so that the stage exists before the constructor builds nodes in it.
    Stage s;
    GridLayout* layout;
    std::vector<Node*> cells;
    // A 600 x 400 layout centred at the origin: its top-left corner is (-300, 200).
    Grid(GridConstraint constraint, int count, int children, Vec2 cell = {100, 50}, Vec2 spacing = {10, 20}) {
        Node* n = s.Box(nullptr, "Grid", {0, 0}, {600, 400}, false);
        layout = n->AddComponent<GridLayout>();
        layout->SetConstraint(constraint);
        layout->SetCount(count);
        layout->SetCellSize(cell);
        layout->SetSpacing(spacing);
        // Children start far outside the layout at size 1 x 1, so one that was not laid out can't
        // pass a position or size check by chance.
        for (int i = 0; i < children; ++i)
            cells.push_back(s.Box(n, "C" + std::to_string(i), {999, 999}, {1, 1}));
    }
    Vec2 At(int i) const { return cells[static_cast<size_t>(i)]->localPosition().xy(); }
};

// Centre of cell (col, row) in the 100 x 50 cells with 10 x 20 spacing of Grid.
Vec2 CellCentre(int col, int row) {
    // The first centre is half a cell in from the top-left corner, (-250, 175). The steps are cell
    // plus spacing, 110 across and 70 down, with y falling as rows go down: cell (2, 1) is at
    // (-30, 105).
    return {-300 + 50 + col * 110.f, 200 - 25 - row * 70.f};
}

// With a fixed row count the number of columns is derived, rounding up: five children in two rows
// need 3 columns, nine in three rows also 3. Filling still goes along the rows, so five children
// make a row of three and a row of two.
TEST(GridLayoutTest, PlacesActiveChildrenRowByRowFromTheTopLeft) {
    struct Case {
        const char* what;
        GridConstraint constraint;
        int count, children;
        std::vector<std::pair<int, int>> cells;  // (col, row) of each child
    };
    const Case cases[] = {
        {"three columns", GridConstraint::FixedColumnCount, 3, 5, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"two rows of five make three columns",
         GridConstraint::FixedRowCount,
         2,
         5,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"three rows of nine make a square",
         GridConstraint::FixedRowCount,
         3,
         9,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
        {"one column", GridConstraint::FixedColumnCount, 1, 3, {{0, 0}, {0, 1}, {0, 2}}},
        {"a count below one counts as one", GridConstraint::FixedColumnCount, 0, 2, {{0, 0}, {0, 1}}},
    };
    for (const auto& c : cases) {
        Grid g(c.constraint, c.count, c.children);
        // Layouts run last in Stage::Frame, so the positions are final when it returns.
        g.s.Frame();
        for (int i = 0; i < c.children; ++i) {
            auto [col, row] = c.cells[static_cast<size_t>(i)];
            EXPECT_EQ(g.At(i), CellCentre(col, row)) << c.what << ", child " << i;
            EXPECT_EQ(g.cells[static_cast<size_t>(i)]->size(), (Vec2{100, 50})) << c.what;
        }
    }
}

TEST(GridLayoutTest, ChildPivotAndLayoutPivotAreRespected) {
    Grid g(GridConstraint::FixedColumnCount, 2, 2);
    g.layout->node()->SetPivot({0, 1});  // the rectangle now spans (0, -400) .. (600, 0)
    g.cells[1]->SetPivot({0, 1});        // placed by its top-left corner
    g.s.Frame();
    // This child keeps its centre pivot, so it is placed at the middle of the first 100 x 50 cell,
    // measured from the layout's new top-left origin.
    EXPECT_EQ(g.At(0), (Vec2{50, -25}));
    // The second cell starts at 100 + 10 = 110, and this child's own pivot is its top-left corner,
    // so no half cell is added.
    EXPECT_EQ(g.At(1), (Vec2{110, 0}));
}

TEST(GridLayoutTest, HidingAChildReflowsTheOthersOnlyWhileEnabled) {
    Grid g(GridConstraint::FixedColumnCount, 3, 4);
    g.s.Frame();
    // Leaves children 0, 2 and 3 active, which now fit in one row; child 3 moves up from (0, 1).
    g.cells[1]->SetActive(false);
    g.s.Frame();
    EXPECT_EQ(g.At(2), CellCentre(1, 0)) << "the third child takes the hidden one's cell";
    EXPECT_EQ(g.At(3), CellCentre(2, 0));

    g.layout->SetEnabled(false);
    // A change made while the layout is disabled is not lost: the block after this one expects it
    // to be applied as soon as the layout is enabled.
    g.cells[2]->SetActive(false);
    g.s.Frame();
    EXPECT_EQ(g.At(3), CellCentre(2, 0)) << "a disabled layout leaves everyone in place";

    g.layout->SetEnabled(true);
    g.s.Frame();
    EXPECT_EQ(g.At(3), CellCentre(1, 0)) << "enabled again, it re-flows";

    // Child 2 is still hidden, so the active ones are 0, 1 and 3. Child 1 returns to its place by
    // child order, not to the end of the row.
    g.cells[1]->SetActive(true);
    g.s.Frame();
    EXPECT_EQ(g.At(1), CellCentre(1, 0));
    EXPECT_EQ(g.At(3), CellCentre(2, 0));
}

// A layout doesn't rewrite positions every frame, only after something it depends on has changed.
// Code that animates a child relies on this.
TEST(GridLayoutTest, AChildMovedByGameCodeStaysUntilTheLayoutChanges) {
    Grid g(GridConstraint::FixedColumnCount, 3, 3);
    g.s.Frame();
    g.cells[0]->SetLocalPosition({5, 5, 0});
    g.s.Frame();
    EXPECT_EQ(g.At(0), (Vec2{5, 5}));
    // Setting the spacing makes the layout run again. CellCentre assumes a spacing of 10 x 20, but
    // the first cell has no gap before it, so its centre is (-250, 175) for either spacing.
    g.layout->SetSpacing({0, 0});
    g.s.Frame();
    EXPECT_EQ(g.At(0), CellCentre(0, 0));
}

// Inner's size is set by the outer grid and is then the rectangle in which the inner grid places
// Leaf, so parents must go first, whatever the order of registration.
TEST(GridLayoutTest, OuterGridsLayOutBeforeTheGridsInsideThem) {
    Stage s;
    Node* outer = s.Box(nullptr, "Outer", {0, 0}, {400, 400}, false);
    Node* inner = s.Box(outer, "Inner", {0, 0}, {100, 100}, false);
    auto* innerGrid = inner->AddComponent<GridLayout>();  // registered first on purpose
    innerGrid->SetCellSize({50, 50});
    innerGrid->SetCount(2);
    Node* leaf = s.Box(inner, "Leaf", {0, 0}, {1, 1});
    auto* outerGrid = outer->AddComponent<GridLayout>();
    outerGrid->SetCellSize({200, 200});
    // Called once and directly: a second pass could hide a wrong order by repairing it.
    RunLayouts(s.world);
    EXPECT_EQ(inner->size(), (Vec2{200, 200}));
    // Inner becomes 200 x 200 with its corner at (-100, 100), and half of a 50 x 50 cell further
    // in is (-75, 75). Laid out in the old 100 x 100 size, Leaf would be at (-25, 25).
    EXPECT_EQ(leaf->localPosition().xy(), (Vec2{-75, 75})) << "laid out in the cell size it was just given";
}

}  // namespace
}  // namespace ts
