#pragma once
// Places the active children of its node in a grid of equal cells.
//
// With the constraint "columns" the grid has `count` columns and as many rows as needed; with
// "rows" it has `count` rows and ceil(children / count) columns. Cells are filled row by row from
// the top-left corner of the node's rectangle: child i goes to column i % columns, row i / columns,
// spaced by `spacing`. Each placed child gets the cell's size and its local position is set so its
// rectangle (around its own pivot) covers the cell; its z, scale and rotation are left alone.
//
// With `centreLastRow` a last row that is not full is centred under the rows above it.
//
// Only active children count, so hiding a child re-flows the others. The layout acts in the frame's
// layout phase (RunLayouts), and only when something it depends on changed (its settings, its
// rectangle, which children are active, or it was just enabled): a child moved by game code stays
// where it was put until then. While `enabled` is false it places nothing and children keep their
// places; enabling it again re-flows them in the next layout phase.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace ts {

class World;

enum class GridConstraint { FixedColumnCount, FixedRowCount };

class GridLayout : public Cloneable<GridLayout> {
public:
    ~GridLayout() override;

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 s) { cellSize_ = s; }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 s) { spacing_ = s; }
    GridConstraint constraint() const { return constraint_; }
    void SetConstraint(GridConstraint c) { constraint_ = c; }
    // At least 1; smaller values are treated as 1.
    int count() const { return count_; }
    void SetCount(int n) { count_ = n; }
    bool centreLastRow() const { return centreLastRow_; }
    void SetCentreLastRow(bool on) { centreLastRow_ = on; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);

    // Places the children now if the layout is enabled (game code that must read positions
    // before the next layout phase).
    void Rebuild();
    // The layout phase's step for this layout: Rebuild when anything it depends on changed.
    void LayoutIfChanged();

    void Reflect(Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Settings {
        Vec2 cellSize, spacing, size, pivot;
        GridConstraint constraint;
        int count;
        bool centreLastRow;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const;
    bool ChildrenChanged() const;

    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    GridConstraint constraint_ = GridConstraint::FixedColumnCount;
    int count_ = 1;
    bool centreLastRow_ = false;
    bool enabled_ = true;

    RunState<bool, true> dirty_;
    RunState<Settings> placedSettings_;
    RunState<std::vector<ObjectId>> placedChildren_;  // the active children at the last placement, in order
};

// The frame's layout phase: every enabled grid layout in `world` places its children if needed,
// outer grids before the grids inside them.
void RunLayouts(World& world);

}  // namespace ts
