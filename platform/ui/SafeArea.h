#pragma once
// Anchors its node to the canvas and keeps it inside the display's safe area. Layouts are made for
// the reference canvas, 1080 x 1920 units; the platform layer says the canvas's real size (taller
// on a tall phone, wider on a tablet; see CanvasFit) and how much of its top and bottom edge a
// notch, camera cut or home bar covers (in canvas units). No screen handles either itself.
//
// `anchor` says where a piece belongs:
// - "fill": the node covers the whole canvas (it is centred on it, as screens are). Screens,
//   their backgrounds and the dimmed backdrops of windows fill.
// - "top" / "bottom": a bar on that edge. It keeps its distance from the edge as the canvas grows,
//   and is moved down from the top edge or up from the bottom edge by just enough that its
//   rectangle lies inside the safe area (a node already inside stays where its layout put it). A
//   bar as wide as the reference canvas spans the layout's width, and its picture reaches on to
//   the screen's edge under the inset, so no strip of background shows beyond it.
// - "centre": stays where the layout put it relative to the canvas's centre, inside the area.
// - "auto" (the default): a bar on the edge of the half its layout places it in, or, with
//   `between`, content between bars.
// - "stretch", with `between`: content that grows and shrinks with its band (a scrolling list),
//   keeping the distances from its edges to the band's, at its layout's scale.
// Nodes of one row that differ in height set `extent`, the row's (bottom, top) in their own units,
// so they move together.
//
// Content between such bars (a stage's picture pair) sets `between` to the band it fills, as
// (bottom, top) in its parent's units: the band's edges move as the bars around it do, out as the
// canvas grows and in by the insets; the node is centred in the band, scaled down uniformly when
// the band has become shorter than the layout's, and siblings that share a band move as one piece.
// The bars are taken to sit on the canvas edges, so that an edge comes in by its whole inset;
// `reach` says how far they reach when they stand clear of the edges (a heading 40 units below
// the top reaches 920): that edge then comes in only by as much as the bar has to move.
// With `slide`, the pieces that share a band keep their size and slide together just far enough
// to stay inside it, and are scaled down only when the band grows shorter than the pieces
// themselves (not than the band's layout): a menu whose buttons have room to spare keeps its
// labels at their size under a large inset.
// With `least`, content between bars that lays its children out in a grid (GridLayout, by
// columns) is not scaled below that: when the band would scale it further, the grid takes more
// columns, as many as give it the largest scale in the band and across the layout's width, and is
// centred in the band at that scale (the mini-game hub's cards in three columns on a tablet under
// a large notch). Where no column count does better, it scales as before.
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Math.h"

namespace ts {

struct SafeInsets {
    float top = 0;     // canvas units covered at the top edge
    float bottom = 0;  // and at the bottom edge
    bool operator==(const SafeInsets&) const = default;
};

enum class Anchor { Auto, Top, Bottom, Centre, Fill, Stretch };

class SafeArea : public Cloneable<SafeArea> {
public:
    // The insets of this display. Set by the platform layer; every SafeArea follows a change on
    // its next frame. Negative values count as 0; the two together never cover the whole canvas.
    static void SetInsets(SafeInsets insets);
    static SafeInsets Insets();
    // The canvas's size in units (at least the reference in both directions once fitted to a
    // screen; 1080 x 1920 until the platform layer says otherwise), and the width layouts use
    // of it (at most a 3:4 column). Every SafeArea follows a change on its next frame.
    static void SetCanvas(Vec2 size, float layoutWidth);
    static Vec2 CanvasSize();
    static float LayoutWidth();

    // The canvas rectangle the insets leave, in world units, across the layout's width.
    static Rect Area();
    // The whole canvas, in world units.
    static Rect CanvasRect();

    // Where a centred card (a pop-up window) goes so that it and its direct children lie inside
    // the area: `layoutPosition` moved just far enough, and the scale, at most 1, at which it
    // fits there. A card that fits where its layout put it gets that place and 1. The card's
    // parent covers the canvas unscaled, as a window's backdrop does.
    struct CardFit {
        Vec3 position;
        float scale = 1;
    };
    static CardFit FitCard(const Node& card, Vec3 layoutPosition);

    // For nodes built in code, as the fields below; the node is fitted again with them.
    void SetExtent(float bottom, float top);
    void SetBetween(Vec2 between, Vec2 reach = {});
    void SetAnchor(Anchor anchor);
    void SetSlide(bool slide);
    void SetLeast(float scale);
    // The node's size as its layout made it, before any stretch.
    Vec2 layoutSize() const;
    Vec2 between() const { return between_; }
    // Content between bars, as last fitted: the band's (bottom, top) in its parent's units and the
    // band's height over its layout's, at most 1 (1 for every other anchor).
    Vec2 fittedBand() const { return fittedBand_; }
    float bandScale() const { return bandScale_; }

    void Reflect(Fields& f) override {
        f.Enum("anchor", anchor_, {"auto", "top", "bottom", "centre", "fill", "stretch"});
        f("between", between_);
        f("reach", reach_);
        f("extent", extent_);
        f("slide", slide_);
        f("least", least_);
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Fit();
    void FitBar();
    void FitBetween();
    // Lays a grid node out in more columns when that scales it less than `scale` in a band of
    // `height` centred at `middle`; false when no column count does better.
    bool Reflow(float height, float middle, float scale);
    void Refit();
    // The node's rectangle's (bottom, top) in its parent's units where its layout put it.
    Vec2 LayoutSpan() const;

    bool placed_ = false;
    Anchor anchor_ = Anchor::Auto;
    Vec2 between_;           // (bottom, top) of the band a node between bars fills; (0, 0): a bar
    Vec2 reach_;             // (bottom, top) the bars around the band reach; (0, 0): the canvas edges
    Vec2 extent_;            // (bottom, top) of a bar to keep inside; (0, 0): its rectangle
    bool slide_ = false;     // between bars: slide inside the band rather than scale with it
    float least_ = 0;        // between bars: the scale below which a grid takes more columns
    int layoutColumns_ = 0;  // the grid's column count in the layout, when it reflows
    Vec2 fittedBand_;        // the band content between bars was last fitted to
    float bandScale_ = 1;    // and the scale that band gave it
    Vec3 layoutPosition_;    // where the layout put the node, before any move
    Vec3 layoutScale_;
    Vec2 layoutSize_;
    unsigned seen_ = 0;  // the canvas's and insets' generation this node was fitted to
};

}  // namespace ts
