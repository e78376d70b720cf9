#pragma once
// Keeps its node inside the display's safe area: the part of the canvas that no notch, camera cut
// or home bar covers. The canvas stays 1080 x 1920; the platform layer says how much of its top
// and bottom edge is covered (in canvas units), and every node with this component is moved down
// from the top edge or up from the bottom edge by just enough that its rectangle lies inside the
// rest. A node already inside stays where its layout put it. Bars that sit on a screen's edge (the
// tab bar, the top bars) carry it, so no screen handles the insets itself. Nodes of one row that
// differ in height set `extent`, the row's (bottom, top) in their own units, so they move together.
//
// Content between such bars (a stage's picture pair) sets `between` to the band it fills, as
// (bottom, top) in its parent's units: the node is then scaled uniformly and moved so that the
// band's edges come in as the bars around it do, and siblings that share a band move as one piece.
// The bars are taken to sit on the canvas edges, so that an edge comes in by its whole inset;
// `reach` says how far they reach when they stand clear of the edges (a heading 40 units below
// the top reaches 920): that edge then comes in only by as much as the bar has to move.
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Math.h"

namespace ts {

struct SafeInsets {
    float top = 0;     // canvas units covered at the top edge
    float bottom = 0;  // and at the bottom edge
    bool operator==(const SafeInsets&) const = default;
};

class SafeArea : public Cloneable<SafeArea> {
public:
    // The insets of this display. Set by the platform layer; every SafeArea follows a change on
    // its next frame. Negative values count as 0; the two together never cover the whole canvas.
    static void SetInsets(SafeInsets insets);
    static SafeInsets Insets();

    // The canvas rectangle the insets leave, in world units.
    static Rect Area();

    // For nodes built in code, as the fields below; the node is fitted again with them.
    void SetExtent(float bottom, float top);
    void SetBetween(Vec2 between, Vec2 reach = {});

    void Reflect(Fields& f) override {
        f("between", between_);
        f("reach", reach_);
        f("extent", extent_);
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Fit();
    void FitBetween();
    void Refit();

    bool placed_ = false;
    Vec2 between_;         // (bottom, top) of the band a node between bars fills; (0, 0): a bar
    Vec2 reach_;           // (bottom, top) the bars around the band reach; (0, 0): the canvas edges
    Vec2 extent_;          // (bottom, top) of a bar to keep inside; (0, 0): its rectangle
    Vec3 layoutPosition_;  // where the layout put the node, before any move
    Vec3 layoutScale_;
    unsigned seen_ = 0;  // the insets' generation this node was fitted to
};

}  // namespace ts
