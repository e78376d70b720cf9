#pragma once
// Keeps its node inside the display's safe area: the part of the canvas that no notch, camera cut
// or home bar covers. The canvas stays 1080 x 1920; the platform layer says how much of its top
// and bottom edge is covered (in canvas units), and every node with this component is moved down
// from the top edge or up from the bottom edge by just enough that its rectangle lies inside the
// rest. A node already inside stays where its layout put it. Bars that sit on a screen's edge (the
// tab bar, the top bars) carry it, so no screen handles the insets itself.
//
// Content between such bars (a stage's picture pair) sets `between` to the band it fills, as
// (bottom, top) in the node's own units: the node is then scaled uniformly and moved so that the
// band's top comes down by the top inset and its bottom up by the bottom inset, as the bars around
// it do.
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

    void Reflect(Fields& f) override { f("between", between_); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Fit();

    bool placed_ = false;
    void FitBetween();

    Vec2 between_;         // (bottom, top) of the band a node between bars fills; (0, 0): a bar
    Vec3 layoutPosition_;  // where the layout put the node, before any move
    Vec3 layoutScale_;
    unsigned seen_ = 0;  // the insets' generation this node was fitted to
};

}  // namespace ts
