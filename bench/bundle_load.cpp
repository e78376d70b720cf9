// Loading a stage-sized bundle (a template showing two 1000 x 580 pictures) and instantiating it
// twice, against decoding the same two PNGs with SDL2_image directly. Target: ratio <= 1.15.
//
// The fixture is made here: two flat-coloured RGB pictures like the stage generator's, packed with
// the game's zip writer into a bundle whose template has the stage's shape.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/AssetBundles.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/assets/ZipWriter.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace fs = std::filesystem;

namespace {

// Flat shapes on a two-tone ground, as vector art compresses: a few dozen rectangles and discs.
SDL_Surface* DrawPicture(int w, int h, unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    std::mt19937 rng(seed);
    auto colour = [&] { return SDL_MapRGB(s->format, rng() % 256, rng() % 256, rng() % 256); };
    SDL_Rect sky{0, 0, w, h / 2}, ground{0, h / 2, w, h - h / 2};
    SDL_FillRect(s, &sky, SDL_MapRGB(s->format, 150, 200, 235));
    SDL_FillRect(s, &ground, SDL_MapRGB(s->format, 120, 170, 90));
    for (int i = 0; i < 40; ++i) {
        SDL_Rect r{static_cast<int>(rng() % w), static_cast<int>(rng() % h),
                   20 + static_cast<int>(rng() % 160), 20 + static_cast<int>(rng() % 120)};
        SDL_FillRect(s, &r, colour());
    }
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int i = 0; i < 25; ++i) {  // discs, with a soft edge so rows differ as in anti-aliased art
        const int cx = rng() % w, cy = rng() % h, rad = 15 + rng() % 60;
        const uint8_t c[3] = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                              static_cast<uint8_t>(rng())};
        for (int y = std::max(0, cy - rad); y < std::min(h, cy + rad); ++y)
            for (int x = std::max(0, cx - rad); x < std::min(w, cx + rad); ++x) {
                const float d = std::sqrt(float((x - cx) * (x - cx) + (y - cy) * (y - cy)));
                const float a = std::clamp(rad - d, 0.f, 1.f);
                uint8_t* p = px + y * s->pitch + x * 3;
                for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(p[k] + (c[k] - p[k]) * a);
            }
    }
    return s;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Fixture {
    fs::path dir;
    std::string bundle;
    std::string pngs[2];
    ts::ComponentRegistry registry;

    Fixture() {
        ts::RegisterToolkitComponents(registry);
        dir = fs::temp_directory_path() / ("ts-bench-bundle-" + std::to_string(getpid()));
        fs::create_directories(dir);
        ts::ZipWriter zip;
        const char* names[2] = {"house_17_plain", "house_17_contrast"};
        for (int i = 0; i < 2; ++i) {
            SDL_Surface* s = DrawPicture(1000, 580, 17u + i);
            pngs[i] = (dir / (std::string(names[i]) + ".png")).string();
            IMG_SavePNG(s, pngs[i].c_str());
            SDL_FreeSurface(s);
            zip.Add(std::string(names[i]) + ".png", ReadAll(pngs[i]));
        }
        zip.Add("templates.json", R"({ "templates": [ { "name": "17", "rect": { "size": [1000, 580] },
            "components": [ { "type": "RectMask" } ],
            "children": [ { "name": "Picture", "rect": { "size": [1000, 580] },
              "components": [ { "type": "Image", "sprite": "house_17_plain" }, { "type": "Button", "transition": "none" } ],
              "children": [
                { "name": "Contrast", "rect": { "size": [1000, 580] },
                  "components": [ { "type": "Image", "sprite": "house_17_contrast", "raycastTarget": false } ] },
                { "name": "Round1", "rect": { "pos": [-200, 40], "size": [120, 120] },
                  "components": [ { "type": "Image", "color": "#00000000" }, { "type": "Button", "transition": "none" } ] },
                { "name": "Round2", "rect": { "pos": [150, -90], "size": [130, 110] },
                  "components": [ { "type": "Image", "color": "#00000000" }, { "type": "Button", "transition": "none" } ] } ] } ] } ] })");
        std::string bytes, error;
        zip.Write(bytes, error);
        bundle = (dir / "house_17.ab").string();
        std::ofstream(bundle, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

// One full cycle as the stage screen does it: open, load, instantiate twice, close; then the
// screen is left and its assets released, so the next round decodes again.
void LoadCycle(ts::AssetBundles& assets, ts::World& world) {
    ts::Bundle b = assets.Open(F().bundle);
    ts::TemplatePtr t = b.LoadTemplate("17");
    ts::Node* first = ts::Instantiate(*t, world.root());
    ts::Node* second = ts::Instantiate(*t, world.root());
    b.Close();
    benchmark::DoNotOptimize(first);
    world.Destroy(first);
    world.Destroy(second);
    world.FlushDestroys();
    t.reset();
    assets.ReleaseUnreferenced();
}

// The raw operation: decode both pictures and hold them while they are "shown", as the bundle
// side holds its sprites until the screen is left; then free them.
void DecodeCycle() {
    SDL_Surface* surfaces[2];
    for (int i = 0; i < 2; ++i) surfaces[i] = IMG_Load(F().pngs[i].c_str());
    benchmark::DoNotOptimize(surfaces);
    for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
}

void BM_BundleLoadAndInstantiateTwice(benchmark::State& state) {
    ts::AssetBundles assets(F().registry);
    ts::World world;
    for (auto _ : state) LoadCycle(assets, world);
}
BENCHMARK(BM_BundleLoadAndInstantiateTwice)->Unit(benchmark::kMillisecond);

void BM_DecodeTwoPngsDirectly(benchmark::State& state) {
    for (auto _ : state) DecodeCycle();
}
BENCHMARK(BM_DecodeTwoPngsDirectly)->Unit(benchmark::kMillisecond);

// Mean real time per iteration of each benchmark, for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> meanMs;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) meanMs[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

// The two measured alternately, round by round: on a busy machine the best of many rounds is the
// steadier comparison.
double InterleavedRatio(int rounds) {
    using Clock = std::chrono::steady_clock;
    ts::AssetBundles assets(F().registry);
    ts::World world;
    double bestLoad = 1e9, bestDecode = 1e9;
    for (int i = 0; i < rounds; ++i) {
        auto t0 = Clock::now();
        LoadCycle(assets, world);
        auto t1 = Clock::now();
        DecodeCycle();
        auto t2 = Clock::now();
        bestLoad = std::min(bestLoad, std::chrono::duration<double, std::milli>(t1 - t0).count());
        bestDecode = std::min(bestDecode, std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    std::printf("interleaved best of %d: bundle %.3f ms, direct decode %.3f ms\n", rounds, bestLoad,
                bestDecode);
    return bestLoad / bestDecode;
}

}  // namespace

int main(int argc, char** argv) {
    ts::SetLogToStderr(false);
    benchmark::Initialize(&argc, argv);
    F();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto load = reporter.meanMs.find("BM_BundleLoadAndInstantiateTwice");
    const auto decode = reporter.meanMs.find("BM_DecodeTwoPngsDirectly");
    if (load != reporter.meanMs.end() && decode != reporter.meanMs.end() && decode->second > 0)
        std::printf("ratio (means): %.3f\n", load->second / decode->second);
    std::printf("ratio (interleaved): %.3f (target <= 1.15)\n", InterleavedRatio(40));
    benchmark::Shutdown();
    return 0;
}
