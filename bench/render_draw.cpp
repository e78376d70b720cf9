// Drawing a screen through our renderer against the same draws issued straight to SDL, both into
// the headless (software) canvas of 1080 x 1920:
//   - a frame (update + render) of 300 images, 40 labels and two masks; and its raw-SDL twin;
//   - frames of 40 labels that change text once per second, the frames between the changes,
//     against frames where no text changes.
// The ratios are printed after the runs.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTable.h"
#include "bench/MedianReporter.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/World.h"
#include "platform/time/GameLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace ts {
namespace {

// These counts size the scene for both paths: 300 images plus 40 labels make 340 draws per frame.
// The row titles in main repeat the numbers as text, so change them together.
constexpr int kImages = 300;
constexpr int kLabels = 40;

// The disc has radius 30 around (32, 32) in a 64-pixel square, leaving transparent corners that
// need blending. Red rises and blue falls by 60 per index: for 0 to 3 red ends at 180 and blue at
// 75, both within a byte.
SpritePtr Picture(int i) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool in = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30;
            // The pitch is in bytes, so the row offset is added to a byte pointer before the cast
            // to 32-bit pixels.
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                in ? SDL_MapRGBA(s->format, static_cast<Uint8>(60 * i), 200, static_cast<Uint8>(255 - 60 * i),
                                 255)
                   : 0;
        }
    return MakeSprite("bench" + std::to_string(i), s);
}

// What one draw is, so the raw-SDL path issues exactly the scene's draws.
struct Draw {
    SDL_Texture* texture = nullptr;
    SDL_FRect rect{};
    double angle = 0;
    SDL_Color color{255, 255, 255, 255};
    // An index rather than a pointer, because the vector of clips may reallocate while the tree is
    // still being walked.
    int clip = -1;  // index of the mask rectangle, -1 none
};

struct Screen {
    // Declared before the loop, so it is destroyed after it: the loop's render callback uses the
    // renderer.
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<GameLoop> loop;
    std::vector<Text*> labels;
    std::vector<SpritePtr> sprites;

    explicit Screen(bool withImages) {
        RendererOptions o;
        o.headless = true;
        o.fontFolder = std::string(TS_DATA_DIR) + "/Fonts";
        renderer = SdlRenderer::Create(o);
        loop = std::make_unique<GameLoop>();
        // The callback captures this, so a Screen has to stay at the address where it was built.
        loop->render = [this] { renderer->Render(*loop->world().root()); };
        for (int i = 0; i < 4; ++i) sprites.push_back(Picture(i));
        Node* canvas = loop->world().root()->CreateChild("Canvas");
        canvas->SetSize({1080, 1920});
        Node* masks[2];
        for (int m = 0; m < 2; ++m) {
            masks[m] = canvas->CreateChild("Mask" + std::to_string(m));
            masks[m]->SetLocalPosition({m ? 270.f : -270.f, 500, 0});
            masks[m]->SetSize({480, 600});
            masks[m]->AddComponent<RectMask>();
        }
        if (withImages) {
            for (int i = 0; i < kImages; ++i) {
                // A third of the pictures inside the masks, some turned; 20 per row.
                Node* parent = i < 50 ? masks[0] : i < 100 ? masks[1] : canvas;
                Node* n = parent->CreateChild("Image");
                // Integer division picks the row. Image 299 is column 19 of row 14, at x = -500 +
                // 19 * 52 = 488 and y = 900 - 14 * 120 = -780. The images are 72 wide on a step of
                // 52, so neighbours overlap by 20.
                float x = -500.f + (i % 20) * 52, y = 900.f - (i / 20) * 120;
                // Images under a mask are placed by world position, so they keep their places in
                // the common grid instead of being shifted by the mask's own offset.
                if (parent != canvas)
                    n->SetPosition({x, y, 0});
                else
                    n->SetLocalPosition({x, y, 0});
                n->SetSize({72, 72});
                if (i % 7 == 0) n->SetLocalEuler({0, 0, 30});
                auto* img = n->AddComponent<Image>();
                img->SetSprite(sprites[static_cast<size_t>(i % 4)]);
                // Every third image is translucent. As 3 and 4 share no factor, each of the four
                // sprites is drawn at both alphas.
                img->SetColor({1, 1, 1, i % 3 == 0 ? 0.7f : 1});
            }
        }
        for (int i = 0; i < kLabels; ++i) {
            Node* n = canvas->CreateChild("Label");
            // Two columns of 20 rows: label 39 is in the right column at y = -100 - 19 * 42 =
            // -898.
            n->SetLocalPosition({i % 2 ? 270.f : -270.f, -100.f - (i / 2) * 42, 0});
            n->SetSize({500, 40});
            auto* t = n->AddComponent<Text>();
            t->SetFontSize(32);
            t->SetColor({0.18f, 0.16f, 0.23f, 1});
            t->SetText("Label " + std::to_string(i) + ": 00:59");
            labels.push_back(t);
        }
        loop->Step(1.f / 60);  // textures made, labels rasterised
    }

    // The draws the scene means, in tree order, for the raw path (label textures made once here).
    std::vector<Draw> RawDraws(std::vector<SDL_Texture*>& owned, std::vector<SDL_Rect>& clips) {
        // Every texture made here is appended to owned, and the caller must destroy them while the
        // renderer still exists. Each draw's clip indexes into clips, so the two vectors have to
        // be kept together.
        std::vector<Draw> draws;
        CanvasFit box = CanvasFit::Fit(1080, 1920);
        FontLibrary fonts(std::string(TS_DATA_DIR) + "/Fonts");
        TextLayout layout(fonts);
        // One texture per sprite, shared by all the images that show it.
        std::map<const Sprite*, SDL_Texture*> textures;
        for (auto& s : sprites) {
            SDL_Texture* t = SDL_CreateTextureFromSurface(renderer->sdl(), s->surface);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            textures[s.get()] = t;
            owned.push_back(t);
        }
        struct Walk {
            static void Run(const Node* n, int clip, const CanvasFit& box,
                            std::map<const Sprite*, SDL_Texture*>& tex, TextLayout& layout,
                            std::vector<Draw>& out, std::vector<SDL_Texture*>& owned,
                            std::vector<SDL_Rect>& clips, SDL_Renderer* r) {
                // A mask replaces the inherited clip rather than intersecting with it, which
                // suffices here because the two masks are siblings. Since clip is passed by value,
                // it reaches this node's subtree but not the nodes after it.
                if (n->GetComponent<RectMask>()) {
                    Vec2 c[4];
                    n->WorldCorners(c);
                    Vec2 tl = box.CanvasToPixel({c[1].x, c[1].y});
                    // The node's size is used directly as pixels, which relies on the 1080 x 1920
                    // canvas mapping one unit to one pixel.
                    clips.push_back({static_cast<int>(tl.x), static_cast<int>(tl.y),
                                     static_cast<int>(n->size().x), static_cast<int>(n->size().y)});
                    clip = static_cast<int>(clips.size()) - 1;
                }
                Vec2 centre = n->TransformPoint({0, 0});
                Vec2 px = box.CanvasToPixel(centre);
                if (auto* img = n->GetComponent<Image>()) {
                    Draw d;
                    d.texture = tex[img->sprite().get()];
                    d.rect = {px.x - n->size().x / 2, px.y - n->size().y / 2, n->size().x, n->size().y};
                    // The sign flips because SDL turns clockwise for positive angles. The local
                    // angle is enough, since no parent in this scene is turned.
                    d.angle = -n->localEuler().z;
                    // Only alpha is copied, as the scene's images are otherwise white: 0.7 becomes
                    // 178 after truncation.
                    d.color.a = static_cast<Uint8>(img->color().a * 255);
                    d.clip = clip;
                    out.push_back(d);
                }
                if (auto* t = n->GetComponent<Text>()) {
                    SDL_Surface* s = layout.Render(
                        t->text(), {t->fontSize(), static_cast<int>(n->size().x), HAlign::Center});
                    Draw d;
                    d.texture = SDL_CreateTextureFromSurface(r, s);
                    SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
                    owned.push_back(d.texture);
                    // The text is centred by the size of its own surface, not by the label's 500 x
                    // 40 box, and rounded to whole pixels so that it is copied without resampling.
                    d.rect = {std::round(px.x - s->w / 2.f), std::round(px.y - s->h / 2.f),
                              static_cast<float>(s->w), static_cast<float>(s->h)};
                    d.color = {46, 42, 59, 255};
                    d.clip = clip;
                    SDL_FreeSurface(s);
                    out.push_back(d);
                }
                // Children come after their parent's own draws, so they are painted over it.
                for (const auto& c : n->children())
                    Run(c.get(), clip, box, tex, layout, out, owned, clips, r);
            }
        };
        Walk::Run(loop->world().root(), -1, box, textures, layout, draws, owned, clips, renderer->sdl());
        return draws;
    }
};

void BM_OurRenderer_Frame(benchmark::State& state) {
    Screen screen(true);
    for (auto _ : state) screen.loop->Step(1.f / 60);
    // The average covers every frame since the renderer was made, including the one stepped in the
    // constructor. The floor of 1 avoids dividing by zero.
    state.SetLabel(std::to_string(screen.renderer->stats().drawCalls /
                                  std::max<uint64_t>(1, screen.renderer->stats().frames)) +
                   " SDL draw calls per frame");
}
TS_MEDIAN_BENCHMARK(BM_OurRenderer_Frame);

// The scene is built only to derive the draw list and lend its renderer; the timed loop never
// steps it.
void BM_RawSdl_Frame(benchmark::State& state) {
    Screen screen(true);
    std::vector<SDL_Texture*> owned;
    std::vector<SDL_Rect> clips;
    std::vector<Draw> draws = screen.RawDraws(owned, clips);
    SDL_Renderer* r = screen.renderer->sdl();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0xFF, 0xF6, 0xE5, 255);
        SDL_RenderClear(r);
        // Starting at -1 matches the clip reset at the end of each frame. In tree order a frame
        // needs just three changes: first mask, second mask, then none.
        int clip = -1;
        for (const Draw& d : draws) {
            if (d.clip != clip) {
                clip = d.clip;
                SDL_RenderSetClipRect(r, clip < 0 ? nullptr : &clips[static_cast<size_t>(clip)]);
            }
            // Colour and alpha are state of the texture, and images sharing one differ in alpha,
            // so both are set before every copy.
            SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
            SDL_SetTextureAlphaMod(d.texture, d.color.a);
            SDL_RenderCopyExF(r, d.texture, nullptr, &d.rect, d.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderPresent(r);
    }
    // This must come before the Screen goes out of scope, because destroying an SDL renderer also
    // frees its textures.
    for (SDL_Texture* t : owned) SDL_DestroyTexture(t);
    state.SetLabel(std::to_string(draws.size()) + " draws per frame");
}
TS_MEDIAN_BENCHMARK(BM_RawSdl_Frame);

// 40 labels only; in the changing run each label gets a new text every 60th frame (once per
// second), and the timer is paused over those frames so only the frames in between are measured.
void Labels(benchmark::State& state, bool change) {
    Screen screen(false);
    // The count is read after construction, so the first rasterising of the labels is left out of
    // the counter.
    uint64_t frame = 0, before = screen.renderer->stats().textRasterised;
    for (auto _ : state) {
        // The first change falls on frame 60, which sets "00:1"; the number wraps to 0 at frame
        // 3600.
        if (change && ++frame % 60 == 0) {
            state.PauseTiming();
            for (size_t i = 0; i < screen.labels.size(); ++i)
                screen.labels[i]->SetText("Label " + std::to_string(i) +
                                          ": 00:" + std::to_string(frame / 60 % 60));
            // This step draws the new texts while the timer is stopped, so the next timed frame
            // finds them already processed.
            screen.loop->Step(1.f / 60);
            state.ResumeTiming();
            continue;
        }
        screen.loop->Step(1.f / 60);
    }
    state.counters["rasterised"] = static_cast<double>(screen.renderer->stats().textRasterised - before);
}
void BM_Labels_NoChange(benchmark::State& state) {
    Labels(state, false);
}
void BM_Labels_BetweenChanges(benchmark::State& state) {
    Labels(state, true);
}
// main looks up results by these function names as strings, so a rename has to be made there too.
TS_MEDIAN_BENCHMARK(BM_Labels_NoChange);
TS_MEDIAN_BENCHMARK(BM_Labels_BetweenChanges);

void PrintRatio(const MedianReporter& reporter, const char* what, const std::string& ours,
                const std::string& base, double limit) {
    auto found = reporter.Ratio(ours, base);
    // Without a ratio, as when a filter leaves out one of the pair, nothing is printed or
    // recorded.
    if (!found) return;
    double ratio = *found;
    std::printf("%-58s %.3f  (target at most %.2f)%s\n", what, ratio, limit, ratio <= limit ? "" : "  OVER");
    // The medians are divided by 1000 to be recorded as ms, so this depends on the reporter's
    // unit.
    RatioRow(what, *reporter.Median(ours) / 1000, *reporter.Median(base) / 1000, "ms", limit);
}

}  // namespace
}  // namespace ts

int main(int argc, char** argv) {
    // This takes the benchmark flags out of argv and has to run before the benchmarks do.
    benchmark::Initialize(&argc, argv);
    ts::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    ts::PrintRatio(reporter, "frame of 300 images, 40 labels, 2 masks: ours / raw SDL",
                   "BM_OurRenderer_Frame", "BM_RawSdl_Frame", 1.25);
    ts::PrintRatio(reporter, "40 labels, frames between once-a-second changes / no change",
                   "BM_Labels_BetweenChanges", "BM_Labels_NoChange", 1.05);
    benchmark::Shutdown();
    // A ratio over its target is only marked in the output; the exit code stays 0.
    return 0;
}
