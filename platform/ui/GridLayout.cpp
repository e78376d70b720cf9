/*
 * Keeps a list of active grid layouts and re-places the children of those whose inputs changed.
 * OnEnable and OnDisable maintain the list; RunLayouts sorts one world's entries by depth and
 * calls LayoutIfChanged, which compares the current settings and child ids with the snapshot the
 * last Rebuild stored. Plain setters therefore need not flag anything.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace ts {
namespace {

// Active layouts, so the layout phase does not have to walk the whole scene.
std::vector<GridLayout*>& Registry() {
    static std::vector<GridLayout*> layouts;
    return layouts;
}

// Erasing a layout that is not listed does nothing, so the destructor may follow OnDisable.
void Unregister(GridLayout* layout) {
    std::erase(Registry(), layout);
}

}  // namespace

GridLayout::~GridLayout() {
    Unregister(this);
}

void GridLayout::Reflect(Fields& f) {
    f("cellSize", cellSize_);
    f("spacing", spacing_);
    f.Enum("constraint", constraint_, {"columns", "rows"});
    f("count", count_);
    f("centreLastRow", centreLastRow_);
    f("enabled", enabled_);
    // Reflect can write the fields past the setters, so the next phase places again whatever the
    // values.
    dirty_ = true;
}

void GridLayout::SetEnabled(bool on) {
    // Children may have been moved while the grid was off, which the snapshot comparison cannot
    // see.
    if (on && !enabled_) dirty_ = true;
    enabled_ = on;
}

void GridLayout::OnEnable() {
    dirty_ = true;
    Registry().push_back(this);
}

void GridLayout::OnDisable() {
    Unregister(this);
}

GridLayout::Settings GridLayout::Current() const {
    const Node* n = node();
    // A count of 0 or less becomes 1 here, which keeps Rebuild's divisions valid.
    return {cellSize_, spacing_, n->size(), n->pivot(), constraint_, std::max(1, count_), centreLastRow_};
}

bool GridLayout::ChildrenChanged() const {
    size_t i = 0;
    for (const auto& c : node()->children()) {
        if (!c->activeSelf() || c->isDying()) continue;
        if (i >= placedChildren_.size() || placedChildren_[i] != c->id()) return true;
        ++i;
    }
    // Catches children gone from the end: ids 5 and 7 placed, only 5 left, gives 1 against 2.
    return i != placedChildren_.size();
}

void GridLayout::LayoutIfChanged() {
    if (!enabled_ || !node()) return;
    if (dirty_ || !(Current() == placedSettings_) || ChildrenChanged()) Rebuild();
}

void GridLayout::Rebuild() {
    Node* n = node();
    if (!enabled_ || !n) return;
    // The snapshot is taken before the empty check, so a childless grid is not rebuilt every
    // frame.
    dirty_ = false;
    placedSettings_ = Current();
    placedChildren_.clear();
    for (const auto& c : n->children())
        if (c->activeSelf() && !c->isDying()) placedChildren_.push_back(c->id());

    const int items = static_cast<int>(placedChildren_.size());
    if (items == 0) return;
    const int count = placedSettings_.count;
    // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns. The last row is then row 2
    // with 1 child, and centring shifts it by one full pitch.
    const int columns = constraint_ == GridConstraint::FixedColumnCount ? count : (items + count - 1) / count;
    const Rect r = n->localRect();
    const float left = r.x, top = r.y + r.h;
    const int lastRow = (items - 1) / columns, inLastRow = items - lastRow * columns;
    // Half a cell pitch for each cell the last row lacks.
    const float lastRowShift =
        centreLastRow_ ? static_cast<float>(columns - inLastRow) * (cellSize_.x + spacing_.x) / 2 : 0.f;
    int i = 0;
    for (const auto& c : n->children()) {
        if (!c->activeSelf() || c->isDying()) continue;
        const int col = i % columns, row = i / columns;
        ++i;
        const float cellLeft = left + static_cast<float>(col) * (cellSize_.x + spacing_.x) +
                               (row == lastRow ? lastRowShift : 0.f);
        const float cellTop = top - static_cast<float>(row) * (cellSize_.y + spacing_.y);
        const Vec2 pivot = c->pivot();
        c->SetSize(cellSize_);
        // With cell top 50, height 100 and pivot y 0.25, y is 50 - 75 = -25, so the child spans
        // -50 to 50.
        c->SetLocalPosition(
            {cellLeft + pivot.x * cellSize_.x, cellTop - (1 - pivot.y) * cellSize_.y, c->localPosition().z});
    }
}

void RunLayouts(World& world) {
    // Outer grids first: a grid inside a grid cell lays out in the cell size it was just given.
    struct Entry {
        int depth;
        size_t order;
        GridLayout* layout;
    };
    static std::vector<Entry> entries;  // reused: no allocation per frame in steady state
    entries.clear();
    const auto& layouts = Registry();
    for (size_t i = 0; i < layouts.size(); ++i) {
        GridLayout* l = layouts[i];
        Node* n = l->node();
        if (!n || !l->enabled() || n->world() != &world) continue;
        int depth = 0;
        for (const Node* p = n->parent(); p; p = p->parent()) ++depth;
        entries.push_back({depth, i, l});
    }
    // Equal depths fall back to registry order, as std::sort alone may swap them.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    // Placing children runs no component code, so the registry cannot change under this loop.
    for (const Entry& e : entries) e.layout->LayoutIfChanged();
}

}  // namespace ts
