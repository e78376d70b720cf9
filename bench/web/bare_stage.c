/* The browser's frame-time baseline: a bare SDL page that draws what a running stage shows (the
 * stage's background and bars, its two pictures with their difference layers, the bar buttons) every
 * frame, with the same SDL, image library and PhysicsFS as the game, from the same data packages.
 * The page (bare_stage.html) passes the draws the bench read off the running game:
 *   --window WxH  --draw FILE@X,Y,W,H ...
 * FILE is ui/NAME.png (from ui.ab; NAME.webp is read where the bundle has that) or stage/NAME.png (from the stage's bundle, --stage NAME), the
 * rectangle in the canvas's pixels. Pictures are textures made once, linearly scaled, opaque ones
 * copied without blending, as the game draws them. */
#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>
#include <physfs.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kMaxDraws = 64 };

typedef struct {
    SDL_Texture* texture;
    SDL_FRect at;
} Draw;

static SDL_Renderer* gRenderer;
static Draw gDraws[kMaxDraws];
static int gCount;
static int gFrames;

static SDL_Texture* Picture(const char* name) {
    /* The bundles hold a picture as NAME.webp where lossless WebP is smaller, else as NAME.png. */
    char file[300];
    const size_t stem = strlen(name) > 4 && strcmp(name + strlen(name) - 4, ".png") == 0 ? strlen(name) - 4 : strlen(name);
    snprintf(file, sizeof file, "%.*s.webp", (int)stem, name);
    if (!PHYSFS_exists(file)) snprintf(file, sizeof file, "%.*s.png", (int)stem, name);
    PHYSFS_File* f = PHYSFS_openRead(file);
    if (!f) {
        fprintf(stderr, "bare_stage: no %s\n", file);
        return NULL;
    }
    const PHYSFS_sint64 size = PHYSFS_fileLength(f);
    char* bytes = malloc((size_t)size);
    const PHYSFS_sint64 got = bytes ? PHYSFS_readBytes(f, bytes, (PHYSFS_uint64)size) : -1;
    PHYSFS_close(f);
    SDL_Surface* s = got == size ? IMG_Load_RW(SDL_RWFromConstMem(bytes, (int)size), 1) : NULL;
    free(bytes);
    if (!s) {
        fprintf(stderr, "bare_stage: %s does not decode\n", file);
        return NULL;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(gRenderer, s);
    if (t) {
        SDL_SetTextureBlendMode(t, s->format->Amask ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    SDL_FreeSurface(s);
    return t;
}

static void Frame(void) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(gRenderer, 0xFF, 0xF6, 0xE5, 255);
    SDL_RenderClear(gRenderer);
    for (int i = 0; i < gCount; ++i) SDL_RenderCopyF(gRenderer, gDraws[i].texture, NULL, &gDraws[i].at);
    SDL_RenderPresent(gRenderer);
    if (++gFrames == 1) printf("bare_stage: first frame presented, %d draws\n", gCount);
}

int main(int argc, char** argv) {
    int width = 390, height = 844;
    const char* stage = NULL;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--window") == 0) sscanf(argv[i + 1], "%dx%d", &width, &height);
        if (strcmp(argv[i], "--stage") == 0) stage = argv[i + 1];
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !PHYSFS_init("/")) {
        fprintf(stderr, "bare_stage: cannot start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare stage", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    gRenderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                       : NULL;
    if (!gRenderer) {
        fprintf(stderr, "bare_stage: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(gRenderer, SDL_BLENDMODE_BLEND);
    char path[256];
    PHYSFS_mount("/data/ui.ab", "ui", 1);
    if (stage) {
        snprintf(path, sizeof path, "/data/%s.ab", stage);
        if (!PHYSFS_mount(path, "stage", 1)) fprintf(stderr, "bare_stage: no bundle %s\n", path);
    }
    for (int i = 1; i + 1 < argc && gCount < kMaxDraws; i += 2) {
        if (strcmp(argv[i], "--draw") != 0) continue;
        float x, y, w, h;
        const char* at = strchr(argv[i + 1], '@');
        if (!at || (size_t)(at - argv[i + 1]) >= sizeof path || sscanf(at + 1, "%f,%f,%f,%f", &x, &y, &w, &h) != 4) {
            fprintf(stderr, "bare_stage: cannot read the draw %s\n", argv[i + 1]);
            continue;
        }
        memcpy(path, argv[i + 1], (size_t)(at - argv[i + 1]));
        path[at - argv[i + 1]] = '\0';
        SDL_Texture* t = Picture(path);
        if (t) gDraws[gCount++] = (Draw){t, {x, y, w, h}};
    }
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
