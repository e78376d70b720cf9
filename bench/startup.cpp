// Start-up: from process start to the first presented frame of the menu, headless, by running the
// game's executable (preferences, fonts, ui.ab and the start scene included), next to a bare SDL
// program that opens the same offscreen target and presents one frame.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string gSelf;

// Runs a program to its end and returns its exit status (-1 when it could not start).
int RunToEnd(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_GameToFirstMenuFrame(benchmark::State& state) {
    const std::string script = std::string(TS_BINARY_DIR) + "/bench_startup_script.txt";
    // The first frame builds the tab bar and the menu; then that frame is drawn and presented.
    std::ofstream(script) << "frames 1\nexpect exists Canvas/MenuPanel(Clone)\nrender\n";
    const std::string exe = std::string(TS_BINARY_DIR) + "/app/twinsight";
    for (auto _ : state) {
        if (RunToEnd({exe, "--headless", "--script", script}) != 0) {
            state.SkipWithError("the game did not reach its menu (run it by hand to see why)");
            break;
        }
    }
    state.SetLabel("process start to first presented menu frame");
}
BENCHMARK(BM_GameToFirstMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_BareSdlFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        if (RunToEnd({gSelf, "--bare-sdl-frame"}) != 0) {
            state.SkipWithError("the bare SDL program failed");
            break;
        }
    }
    state.SetLabel("bare SDL: offscreen 1080x1920 target, one presented frame");
}
BENCHMARK(BM_BareSdlFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The baseline program: the same offscreen target the headless game draws into.
int BareSdlFrame() {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 255, 246, 229, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare-sdl-frame") == 0) return BareSdlFrame();
    gSelf = argv[0];
    if (gSelf.find('/') == std::string::npos) gSelf = std::string(TS_BINARY_DIR) + "/bench/" + gSelf;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
