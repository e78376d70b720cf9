#pragma once
// The command line of the game executable.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ts {

// The least height, in units of the 1920-unit reference canvas, that --safe-area insets must leave
// between them: with less, the hub's buttons and a stage's pictures no longer fit between the bars.
constexpr int kMinSafeAreaHeight = 1200;

struct AppOptions {
    std::string dataDir;    // empty: found beside the executable (or the package's assets)
    std::string prefsPath;  // empty: the per-user default
    std::string lang;       // a --lang code, checked
    std::string date;       // YYYY-MM-DD, checked
    std::optional<uint64_t> seed;
    std::string ads = "fill";  // fill | nofill | offline | fail
    std::string promotionUrl;  // empty: the build's promotion address
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;
    bool headless = false;
    std::string script;
    std::string screenshot;
    float safeTop = 0, safeBottom = 0;  // --safe-area: canvas units a notch and a home bar cover
    int autoplay = 0;                   // main-mode stages to play by themselves (0: none)
    int monkey = 0;                     // seconds of game time of random input (0: none)
    int autoplayMini = 0;               // rounds of the seven mini-games to play by themselves (0: none)
    bool gallery = false;  // show the toolkit gallery even when the data folder has a start scene
    bool help = false;
};

// A run made by a test or a tool rather than a player: headless, a script, a screenshot, an
// autoplayer, the monkey or the gallery.
bool IsToolRun(const AppOptions& options);

// The seed of the run's random numbers: --seed when given (an exact replay); otherwise the fixed
// seed for a test's or a tool's run, so it deals as it always has, and one from `entropy` for a
// player's, so each launch deals differently.
uint64_t RunSeed(const AppOptions& options, const std::function<uint64_t()>& entropy);

// Reads argv[1..]. False with `error` set for an unknown flag, a missing value or a malformed one.
bool ParseOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);
std::string Usage();

}  // namespace ts
