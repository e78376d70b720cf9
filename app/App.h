#pragma once
// The running game: host services from the flags, the toolkit's game loop, the renderer and the
// input mapping, the start scene (or the toolkit gallery), then either the interactive main loop,
// an automation script or a screenshot.
#include "app/Options.h"

namespace ts {

class App {
public:
    explicit App(AppOptions options) : options_(std::move(options)) {}
    // The process exit code: 0 on success, 1 when the script failed or the game could not start.
    int Run();

    // Frames run before a screenshot taken without a script, so tweens and layouts have settled in.
    static constexpr int kWarmupFrames = 30;

private:
    AppOptions options_;
};

}  // namespace ts
