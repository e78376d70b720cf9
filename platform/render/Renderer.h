#pragma once
// Draws a scene tree into the canvas, which fills its target (see CanvasFit): a window, or an
// offscreen surface when the game runs headless.
//
// Every active node is drawn in tree order (a later sibling over an earlier one): Image, Text and
// HoleOverlay components, each in its node's world quad, so rotation, scale and the squash of a
// turn about x or y come from the node's world matrix. A RectMask clips its subtree to its world
// bounding box; nested masks intersect.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/CanvasFit.h"

struct SDL_Surface;

namespace ts {

class Node;

struct RenderStats {
    uint64_t frames = 0;
    uint64_t drawCalls = 0;       // geometry batches handed to SDL
    uint64_t quads = 0;           // graphics drawn
    uint64_t textRasterised = 0;  // labels laid out and rasterised (cache misses)
    uint64_t textCacheHits = 0;
    uint64_t textureUploads = 0;  // pictures turned into textures
    uint64_t texturesFreed = 0;   // textures of pictures not drawn for a while, given back
    uint64_t culled = 0;          // graphics not drawn: covered by an opaque full-canvas one in front
    uint64_t opaqueCopies = 0;    // pictures and fills drawn without blending
    uint64_t framesSkipped = 0;   // RenderIfChanged calls that found the frame shown already
};

// How a text lays out in a renderer's fonts, in canvas units (at scale 1).
struct TextExtent {
    int width = 0;   // the widest line
    int height = 0;  // every line, at the font's line height
    int lines = 0;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws the tree under `root` and shows it.
    virtual void Render(const Node& root) = 0;
    // Render, unless what it would draw is what the window shows already (after Invalidate, or a
    // change of window size, it draws). True when it presented.
    virtual bool RenderIfChanged(const Node& root) = 0;
    // The next RenderIfChanged draws whatever it finds (the window was uncovered or its contents lost).
    virtual void Invalidate() = 0;
    // Makes the textures of pictures and labels under `root` that a frame would draw (hidden or
    // covered ones included), for at most about `budgetSeconds`; true once a call finds nothing left
    // to make (a call that made something returns false, so the frame after it makes nothing).
    // A picture a worker is still decoding is left for a later call, so a call never waits for one.
    // Called while a fade covers the screen, so the first frame of a new screen pays nothing.
    virtual bool PrepareSome(const Node& root, double budgetSeconds) = 0;
    // Has the picture workers decode again, ahead of need, the pictures under `node` (inactive
    // ones included) whose textures were freed for not being drawn, so a window about to pop up
    // costs its frame no decoding. Nothing for pictures that have their textures.
    virtual void PrefetchPictures(const Node& node) { (void)node; }
    // Frees the textures of pictures the frame on screen did not draw (covered, hidden, or no
    // longer in the tree) whose pixels can be decoded again from their file bytes: called when a
    // fade into a new screen has ended, so what the old screen showed stops holding memory. A
    // screen that comes back through a fade has them decoded again on the workers while the fade
    // covers it (PrepareSome); a window that pops up has them prefetched (PrefetchPictures), or
    // decoded when first drawn. Windowed only, as dropping pixels after upload is.
    virtual void ReleaseUnseen() {}
    // The tree drawn into a picture of the canvas at the target's shape (RGBA32, scale 1; 1080 x
    // 1920 for a 9:16 target), not shown.
    virtual SurfacePtr Capture(const Node& root) = 0;
    // Capture written as a PNG; false (logged with the path) when it cannot be written.
    bool SaveScreenshot(const Node& root, const std::string& path);

    // The current fit of the canvas into the target, and window coordinates to canvas units.
    virtual CanvasFit fit() const = 0;
    virtual Vec2 WindowToCanvas(Vec2 windowPoint) const = 0;
    // The window's size in its own coordinates (points); headless, the canvas's pixels.
    virtual Vec2 windowSize() const = 0;

    virtual const RenderStats& stats() const = 0;

    // Lays `text` out at `fontSize`, broken to `wrapWidth` (0: only at its own line breaks), as it
    // would be drawn. False when nothing can be laid out (empty text, no usable font).
    virtual bool MeasureText(std::string_view text, int fontSize, int wrapWidth, TextExtent& out) = 0;

    // The renderer of the running game, or null (tests without one).
    static Renderer* Current();
    static Renderer* SetCurrent(Renderer* renderer);
};

}  // namespace ts
