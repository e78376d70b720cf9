#pragma once
// The SDL implementation of Renderer: SDL_Renderer with batching on, into a resizable window or,
// headless, into an offscreen surface of the canvas at the window's shape, one pixel per unit, through SDL's
// software renderer (no display needed). Consecutive draws with the same texture and clip go to SDL as one
// geometry batch.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/render/FontLibrary.h"
#include "platform/render/Geometry.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextCache.h"

namespace ts {

class Graphic;
class Image;
class Text;
class HoleOverlay;
struct Sprite;

struct RendererOptions {
    bool headless = false;
    int windowWidth = 540;
    int windowHeight = 960;
    bool vsync = true;
    std::string title = "Twinsight";
    std::string fontFolder;                                 // the data folder's Fonts/
    Color clearColor = Color::FromBytes(0xFF, 0xF6, 0xE5);  // the canvas behind everything
    // Whether PrepareSome makes textures ahead of their first frame; unset: in a window only
    // (headless runs draw only for screenshots).
    std::optional<bool> prepareAhead;
    // Whether a picture's decoded pixels are dropped once its texture is made (and decoded again
    // from its file bytes if the device loses its textures); unset: in a window only.
    std::optional<bool> dropPixelsAfterUpload;
};

class SdlRenderer final : public Renderer {
public:
    // Null (logged) when SDL cannot give a window or a renderer.
    static std::unique_ptr<SdlRenderer> Create(const RendererOptions& options);
    ~SdlRenderer() override;

    void Render(const Node& root) override;
    bool RenderIfChanged(const Node& root) override;
    void Invalidate() override { shownValid_ = false; }
    bool PrepareSome(const Node& root, double budgetSeconds) override;
    void PrefetchPictures(const Node& node) override;
    void ReleaseUnseen() override;
    SurfacePtr Capture(const Node& root) override;
    CanvasFit fit() const override;
    Vec2 WindowToCanvas(Vec2 windowPoint) const override;
    Vec2 windowSize() const override;
    const RenderStats& stats() const override;
    bool MeasureText(std::string_view text, int fontSize, int wrapWidth, TextExtent& out) override;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdl() const { return renderer_; }
    FontLibrary& fonts() { return *fonts_; }
    TextCache& textCache() { return *textCache_; }
    bool headless() const { return window_ == nullptr; }
    // After the device lost its textures (or its render targets): every texture is made again from
    // its picture on the next draw, so the next frame looks as before. Called on the lifecycle's
    // reset events.
    void RecreateTextures();

private:
    struct Clip {
        bool on = false;
        SDL_Rect rect{};
    };

    // One graphic to draw, in drawing order, with its node's map to target pixels and its clip.
    struct DrawItem {
        enum class Kind : uint8_t { Image, Text, Hole };
        const Graphic* graphic = nullptr;
        const Node* node = nullptr;
        Affine2 toPixels;
        Clip clip;
        Kind kind = Kind::Image;
    };

    explicit SdlRenderer(const RendererOptions& options);
    void DrawScene(const Node& root, const CanvasFit& box);
    // Gathers the draw list of the tree for `box` and drops what an opaque full-canvas graphic in
    // front hides; drawFrom_ is then the first item to draw.
    void Collect(const Node& root, const CanvasFit& box);
    // `parentToPixels` maps the parent's space to target pixels; carried down, so no node walks up.
    void CollectNode(const Node& node, const Affine2& parentToPixels, const Clip& clip);
    // True when the item paints every pixel of the canvas with opaque colour.
    bool CoversCanvas(const DrawItem& item);
    // A digest of everything the collected items put on screen.
    // The canvas fit for an output of w x h pixels (an offscreen target: its own size).
    CanvasFit FitOutput(int w, int h) const;
    uint64_t Signature(int targetW, int targetH) const;
    void DrawCollected();
    void Present();
    void DrawImage(const Image& image, const Affine2& toPixels);
    // The strips an image's bleed adds beyond its rectangle.
    void DrawBleed(const Image& image, SDL_Texture* texture, const Affine2& toPixels, const Rect& rect);
    void DrawText(const Text& text, const Affine2& toPixels);
    void DrawHole(const HoleOverlay& hole, const Node& node, const Affine2& toPixels);
    // The sprite's texture, made on first use; `opaque` says whether every pixel of it is opaque.
    SDL_Texture* TextureOf(const std::shared_ptr<Sprite>& sprite, bool* opaque = nullptr);
    // Whether the sprite has a texture of this renderer's current generation.
    bool HasTexture(const Sprite& sprite) const;
    // Queues triangles; switching texture (or clip) hands the queued ones to SDL first.
    void Submit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                int indexCount);
    void Flush();
    void ApplyClip(const Clip& clip);
    // The pixel bounds of a node's rectangle, intersected with the clip `outer`.
    static Clip Intersect(const Clip& outer, const Node& node, const Affine2& toPixels);

    RendererOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;  // headless target
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* captureTarget_ = nullptr;  // windowed screenshots
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextLayout> measure_;  // MeasureText's, made on first use
    std::unique_ptr<TextCache> textCache_;
    // Sprite textures check this token, so one that outlives the renderer is not freed twice.
    // Its value is the texture generation: a texture made in an older one is made again.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int lifecycleListener_ = 0;

    CanvasFit box_;  // of the draw in progress
    Clip canvasClip_;
    std::vector<DrawItem> items_;  // kept between frames so collecting does not allocate
    std::vector<DrawItem> preparing_;
    size_t drawFrom_ = 0;
    uint64_t shownSignature_ = 0;
    bool shownValid_ = false;
    Affine2 canvasToPixels_;
    Clip clip_;
    RenderStats stats_;

    // The batch being gathered, and scratch meshes; kept between frames so drawing does not allocate.
    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpen_ = false;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    ImageMesh imageMesh_;
    HoleMesh holeMesh_;
    std::vector<SDL_Vertex> holeVertices_;
    // The pictures this renderer made textures of (a sprite that is gone drops out at a sweep).
    std::vector<std::weak_ptr<Sprite>> made_;
};

}  // namespace ts
