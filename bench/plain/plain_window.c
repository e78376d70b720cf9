/* The start-up baseline: a plain C program linked with SDL alone that opens the game's window with
 * the game's renderer flags and presents one cleared frame, then says so on stderr and waits to be
 * ended. bench_startup times it from spawn to that line, alternately with the game. */
#include <SDL.h>
#include <stdio.h>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("Twinsight", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return 1;
    SDL_Renderer* r =
        SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 255, 246, 229, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    fprintf(stderr, "first frame presented\n");
    fflush(stderr);
    SDL_Delay(5000);
    return 0;
}
