// The memory baseline: a plain SDL program that draws what the stage screen shows (its background,
// bars and buttons, the stage's two pictures and rings, a few labels) in a window of the game's size,
// and reports its resident memory after drawing for a while. It uses only SDL, SDL_image, SDL_ttf and
// PhysicsFS to read the bundles; pixels are freed once they are textures. With PRESENTS_PER_SECOND
// it redraws at that rate (sleeping between frames, as a program that redraws only on change does)
// rather than at every refresh, and its CPU over the drawing is the baseline of the game's resting
// stage at the same rate.
//   plain_stage DATA_DIR STAGE [SECONDS [PRESENTS_PER_SECOND]]     e.g. plain_stage build/release/data
//   house_17 5
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <physfs.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = -1;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kb;
            break;
        }
        status.ignore(1 << 12, '\n');
    }
    return kb;
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

SDL_Texture* Picture(SDL_Renderer* r, const std::string& file) {
    PHYSFS_File* f = PHYSFS_openRead(file.c_str());
    if (!f) return nullptr;
    std::vector<char> bytes(static_cast<size_t>(PHYSFS_fileLength(f)));
    PHYSFS_readBytes(f, bytes.data(), bytes.size());
    PHYSFS_close(f);
    SDL_Surface* s = IMG_LoadPNG_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: plain_stage DATA_DIR STAGE [SECONDS [PRESENTS_PER_SECOND]]\n");
        return 2;
    }
    const std::string data = argv[1], stage = argv[2];
    const double seconds = argc > 3 ? std::atof(argv[3]) : 5;
    const double rate = argc > 4 ? std::atof(argv[4]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0 || !PHYSFS_init(argv[0])) return 1;
    SDL_Window* window =
        SDL_CreateWindow("plain stage", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
    SDL_Renderer* r =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!r) return 1;
    SDL_RenderSetLogicalSize(r, 1080, 1920);
    PHYSFS_mount((data + "/ui.ab").c_str(), "ui", 1);
    PHYSFS_mount((data + "/" + stage + ".ab").c_str(), "stage", 1);
    struct Draw {
        SDL_Texture* texture;
        SDL_Rect at;
    };
    std::vector<Draw> draws;
    auto add = [&](const std::string& file, SDL_Rect at) {
        if (SDL_Texture* t = Picture(r, file))
            draws.push_back({t, at});
        else
            std::fprintf(stderr, "plain_stage: no %s\n", file.c_str());
    };
    add("ui/bg_stage.png", {0, 0, 1080, 1920});
    add("ui/stage_topbar.png", {0, 0, 1080, 280});
    add("ui/stage_bottombar.png", {0, 1500, 1080, 420});
    for (const char* b :
         {"btn_back", "btn_pause", "btn_hint_video", "btn_zoom_in", "plate_level", "ico_clock"})
        add(std::string("ui/") + b + ".png", {40 + 160 * static_cast<int>(draws.size() % 6), 40, 140, 140});
    char** files = PHYSFS_enumerateFiles("stage");
    for (char** f = files; *f; ++f) {
        const std::string name = *f;
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
        const bool picture =
            name.find("_plain") != std::string::npos || name.find("_contrast") != std::string::npos;
        add("stage/" + name, picture ? SDL_Rect{20, 300, 1040, 590} : SDL_Rect{200, 400, 110, 110});
        if (picture) draws.push_back({draws.back().texture, {20, 900, 1040, 590}});
    }
    PHYSFS_freeList(files);
    TTF_Font* font = TTF_OpenFont((data + "/Fonts/Comfortaa-Bold.ttf").c_str(), 48);
    for (const char* label : {"Level 1", "02:03"}) {
        SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, label, {60, 60, 60, 255}) : nullptr;
        if (!s) continue;
        draws.push_back({SDL_CreateTextureFromSurface(r, s), {300, 60, s->w, s->h}});
        SDL_FreeSurface(s);
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 end = start + static_cast<Uint64>(seconds * frequency);
    const double cpu0 = CpuSeconds();
    // Every malloc of the process, when bench_malloc_count is preloaded (as the game's `live` counts).
    using MallocCalls = unsigned long long (*)();
    const auto mallocs = reinterpret_cast<MallocCalls>(dlsym(RTLD_DEFAULT, "ts_malloc_calls"));
    const unsigned long long mallocs0 = mallocs ? mallocs() : 0;
    long presents = 0;
    while (SDL_GetPerformanceCounter() < end) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_RenderClear(r);
        for (const Draw& d : draws) SDL_RenderCopy(r, d.texture, nullptr, &d.at);
        SDL_RenderPresent(r);
        ++presents;
        if (rate > 0) {  // the next frame's time, on a steady schedule from the start
            const double next = static_cast<double>(presents) / rate;
            const double now = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
            if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000));
        }
    }
    const double wall = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    const unsigned long long allocated = mallocs ? mallocs() - mallocs0 : 0;
    std::printf(
        "plain_stage: %s, %zu draws, resident %.1f MB, cpu %.2f %% of one core, %ld presents (%.1f per "
        "second)",
        stage.c_str(), draws.size(), ResidentKb() / 1024.0, 100 * (CpuSeconds() - cpu0) / wall, presents,
        presents / wall);
    if (mallocs)
        std::printf(", mallocs %llu (%.1f per present)", allocated,
                    presents ? 1.0 * allocated / presents : 0.0);
    std::printf("\n");
    return 0;
}
