// The built executable, run headless the way scripts and CI run it: flags, scripts that pass and
// fail, screenshots, preferences kept in the --prefs file.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Options.h"
#include "core/base/MiniGameCatalogue.h"
#include "platform/time/Random.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/platform/net/NetTestSupport.h"
#include "tests/support/GameProcess.h"

// POSIX leaves the declaration of environ to the program that uses it.
extern char** environ;

namespace ts {
namespace {

namespace fs = std::filesystem;

using Result = testing::GameRun;

class AppTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testing::FreshTestDir("twinsight-app-"); }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    static std::string Read(const fs::path& p) { return testing::ReadFileBytes(p); }

    // Runs twinsight with an argument vector (no shell), stdout and stderr into files, and the
    // environment given (default: this process's). A run over 60 s is killed and fails.
    Result Run(std::vector<std::string> args, char** env = environ,
               const std::string& program = std::string(TS_BINARY_DIR) + "/app/twinsight") {
        return testing::RunGameProcess(std::move(args), env, program, dir, 60000,
                                       [this](pid_t pid, int waited) {
                                           if (interrupt.signal && waited == interrupt.afterMs)
                                               kill(pid, interrupt.signal);
                                       });
    }

    // A signal Run sends to the game after the given time, when set.
    struct {
        // Zero means that no signal is sent. The setting stays in force for later runs until the
        // test clears it.
        int signal = 0;
        int afterMs = 0;
    } interrupt;
    fs::path dir;
};

// A copy of the shipped data folder made of links to its entries, with `broken` changed.
fs::path LinkedData(const fs::path& where, const std::function<void(const fs::path&)>& broken) {
    fs::create_directories(where);
    // The targets are made absolute because a relative link is resolved from the folder that holds
    // the link, not from the working folder.
    for (const auto& entry : fs::directory_iterator(TS_DATA_DIR))
        fs::create_symlink(fs::absolute(entry.path()), where / entry.path().filename());
    broken(where);
    return where;
}

// Each case damages the data in a different way, yet the game must still start, show its message
// panel and log the particular cause.
TEST_F(AppTest, BrokenInstallShowsTheDamagedFilesMessage) {
    struct Case {
        const char* name;
        // Receives the test's scratch folder, prepares the data there if needed and returns the
        // path to pass as --data.
        std::function<fs::path(const fs::path& dir)> data;
        const char* logged;
    };
    const Case cases[] = {
        {"--data pointing nowhere", [](const fs::path& d) { return d / "nowhere"; }, "is missing"},
        {"a path of 300 characters", [](const fs::path& d) { return d / std::string(300, 'x'); },
         "data folder"},
        {"a broken ui.ab",
         [](const fs::path& d) {
             return LinkedData(d / "data", [](const fs::path& data) {
                 // The link must be removed before the file is written. Opening it for writing
                 // would follow the link and overwrite the shipped bundle in the build tree.
                 fs::remove(data / "ui.ab");
                 // The bytes start with the zip signature, but no archive follows it.
                 std::ofstream(data / "ui.ab") << "PK\x03\x04 not really a zip";
             });
         },
         "ui.ab cannot be opened"},
        {"no fonts",
         [](const fs::path& d) {
             return LinkedData(d / "data", [](const fs::path& data) {
                 // This removes the link and leaves the shipped fonts alone. A real, empty folder
                 // takes its place, so the folder exists but offers no font.
                 fs::remove(data / "Fonts");
                 fs::create_directory(data / "Fonts");
             });
         },
         "no font"},
        {"scene.json a link to itself",
         [](const fs::path& d) {
             return LinkedData(d / "data", [](const fs::path& data) {
                 fs::remove(data / "scene.json");
                 // The name exists, but opening it fails because resolving the link never reaches
                 // a file.
                 fs::create_symlink(data / "scene.json", data / "scene.json");
             });
         },
         "scene.json"},
    };
    const std::string script = Write("check.txt", "expect active Canvas/BrokenInstall true\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Links from the previous case have to go first, since create_symlink fails on a name that
        // is already taken.
        fs::remove_all(dir / "data");
        const fs::path data = c.data(dir);
        const std::string shot = (dir / "broken.png").string();
        Result r = Run({"--headless", "--data", data.string(), "--script", script, "--screenshot", shot});
        // Success is expected despite the damage: the script's one check is that the message panel
        // is active, and that check passes.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("the game's files are damaged"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.logged), std::string::npos) << r.err;
        // The message is drawn without a font: dark blocks on the light background mid-screen.
        SDL_Surface* picture = IMG_Load(shot.c_str());
        ASSERT_TRUE(picture);
        int dark = 0;
        // After the conversion, byte 0 of each pixel is red, whatever format the PNG was loaded
        // in.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
        // Samples every third pixel in both directions over the middle half of the height. For a
        // 1080x1920 picture that is 320 rows of 360 samples, 115200 in all, of which more than
        // 1000 must have a red value below 100.
        for (int y = rgba->h / 4; y < rgba->h * 3 / 4; y += 3) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; x += 3) dark += row[x * 4] < 100;
        }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(picture);
        EXPECT_GT(dark, 1000);
    }
}

TEST_F(AppTest, StopSignalsEndAnyRunCleanlyWithTheirExitStatus) {
    struct Case {
        const char* name;
        int signal;
        bool autoplay;
    };
    for (const Case& c :
         {Case{"SIGTERM during a script", SIGTERM, false}, Case{"SIGINT during a script", SIGINT, false},
          Case{"SIGTERM during autoplay", SIGTERM, true}}) {
        SCOPED_TRACE(c.name);
        // Named after the signal number, so both SIGTERM cases share a file and the autoplay run
        // starts with what the script run left in it.
        const std::string prefs = (dir / (std::string("prefs-") + std::to_string(c.signal) + ".db")).string();
        // This is the first line of the script, so the value is set before the long frames begin.
        // Finding it afterwards shows that the interrupted run still wrote its preferences.
        std::string lines = "prefs set Rate 1\n";
        for (int i = 0; i < 3000; ++i) lines += "frames 216000\n";  // far longer than the test waits
        const std::string script = Write("long.txt", lines);
        // The game has one second to start and get past the prefs line before the signal arrives.
        // The delay is a multiple of Run's 20 ms step, as Run requires.
        interrupt = {c.signal, 1000};
        Result r = c.autoplay ? Run({"--headless", "--prefs", prefs, "--autoplay", "100000", "--seed", "3"})
                              : Run({"--headless", "--prefs", prefs, "--script", script});
        // Cleared before the check below, which is an ordinary run and must not be interrupted as
        // well.
        interrupt = {};
        // SIGTERM gives 143 and SIGINT 130. Run reports the same numbers for a game that simply
        // died from the signal, so the log line below is what shows that the game handled it.
        EXPECT_EQ(r.exitCode, 128 + c.signal) << r.err;
        EXPECT_NE(r.err.find("stopped by signal"), std::string::npos) << r.err;
        if (!c.autoplay) {
            Result check = Run(
                {"--headless", "--prefs", prefs, "--script", Write("check.txt", "expect prefs Rate 1\n")});
            EXPECT_EQ(check.exitCode, 0) << check.err;
        }
    }
}

TEST_F(AppTest, BadFlagsPrintUsageAndFail) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--headless", "extra"}, "unknown option: extra"},
        {{"--seed", "-3"}, "--seed: not a non-negative integer: -3"},
        {{"--seed"}, "--seed needs a value"},
        {{"--date", "2023-02-29"}, "--date: not a real date"},
        {{"--date", "29.02.2024"}, "--date: not a real date"},
        {{"--window", "800"}, "--window: expected WIDTHxHEIGHT"},
        {{"--window", "0x600"}, "--window: expected WIDTHxHEIGHT"},
        {{"--ads", "sometimes"}, "--ads: expected fill, nofill, offline or fail"},
        {{"--lang", "e n"}, "--lang: not a language code"},
        {{"--script"}, "--script needs a value"},
        {{"--autoplay-mini", "0"}, "--autoplay-mini: expected a number of rounds"},
        {{"--promotion-url", "file:///etc/passwd"}, "--promotion-url: expected an http or https address"},
        {{"--safe-area", "120"}, "--safe-area: expected TOP,BOTTOM"},
        {{"--safe-area", "600,600"}, "--safe-area: expected TOP,BOTTOM"},
        {{"--safe-area", "0,960"},
         "--safe-area: expected TOP,BOTTOM in canvas units that leave at least 1200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        Result r = Run(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: twinsight"), std::string::npos);
    }
    Result help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
}

// The insets must leave the hub and a stage room between them: at least 1200 of the 1920 units.
TEST(Options, SafeAreaMustLeaveRoomForTheScreens) {
    struct Case {
        const char* value;
        bool accepted;
        float top, bottom;
    };
    const Case cases[] = {
        {"0,480", true, 0, 480}, {"0,720", true, 0, 720}, {"360,360", true, 360, 360},
        {"720,0", true, 720, 0}, {"0,721", false, 0, 0},  {"400,321", false, 0, 0},
        {"960,0", false, 0, 0},  {"0,960", false, 0, 0},  {"2000,0", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        AppOptions options;
        std::string error;
        EXPECT_EQ(ParseOptions({"--safe-area", c.value}, options, error), c.accepted) << error;
        EXPECT_EQ(options.safeTop, c.top);
        EXPECT_EQ(options.safeBottom, c.bottom);
        if (!c.accepted) {
            EXPECT_NE(error.find("leave at least 1200 of the 1920 units"), std::string::npos) << error;
        }
    }
}

// Which runs deal differently at each launch: a player's (the desktop game in a window, the
// browser page) seeds from the system's entropy; tests and tools keep the fixed seed their
// pictures and expectations were made with; --seed always replays exactly.
TEST(Options, APlayersRunSeedsFromEntropyTestsAndToolsFromTheFixedSeed) {
    constexpr uint64_t kFixed = Random::kFixedSeed;
    struct Case {
        std::vector<std::string> args;
        bool fromEntropy;
        uint64_t seed;  // when not from entropy
    };
    const Case cases[] = {
        {{}, true, 0},
        {{"--prefs", "p.db", "--lang", "ja", "--window", "400x800", "--ads", "nofill"}, true, 0},
        {{"--seed", "42"}, false, 42},
        {{"--seed", "18446744073709551615"}, false, UINT64_MAX},
        {{"--headless"}, false, kFixed},
        {{"--headless", "--seed", "42"}, false, 42},
        {{"--script", "s.txt"}, false, kFixed},
        {{"--screenshot", "shot.png"}, false, kFixed},
        {{"--autoplay", "3"}, false, kFixed},
        {{"--monkey", "5"}, false, kFixed},
        {{"--autoplay-mini", "1"}, false, kFixed},
        {{"--gallery"}, false, kFixed},
    };
    uint64_t next = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("no flags") : c.args[0]);
        AppOptions options;
        std::string error;
        ASSERT_TRUE(ParseOptions(c.args, options, error)) << error;
        int asked = 0;
        const uint64_t seed = RunSeed(options, [&] {
            ++asked;
            return next++;
        });
        EXPECT_EQ(asked, c.fromEntropy ? 1 : 0);
        EXPECT_EQ(seed, c.fromEntropy ? next - 1 : c.seed);
    }

    // Two launches of a player's game draw different stages (a category, then a number); two with
    // the same --seed draw the same ones.
    auto firstStages = [](uint64_t seed) {
        Random r(seed);
        std::vector<std::pair<int, int>> stages;
        for (int i = 0; i < 3; ++i) {
            const int category = r.Range(0, 5);
            stages.emplace_back(category, r.Range(1, 51));
        }
        return stages;
    };
    AppOptions player, replay;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--seed", "77"}, replay, error)) << error;
    auto entropy = [&next] { return next++; };
    EXPECT_NE(firstStages(RunSeed(player, entropy)), firstStages(RunSeed(player, entropy)));
    EXPECT_EQ(firstStages(RunSeed(replay, entropy)), firstStages(RunSeed(replay, entropy)));
}

// The shipped game's launches, each stopped once it has logged its seed: a player's two launches in
// a window (SDL's dummy drivers) take seeds of their own, --seed with one of them takes it again,
// and a headless run keeps the fixed seed.
TEST_F(AppTest, APlayersLaunchesEachLogASeedOfTheirOwn) {
#ifdef TS_EMULATOR
    // Under the user-mode emulator the launch stopped at its seed line leaves an empty stderr file
    // behind, so the line cannot be read back; the seeding rule itself is held there by the Options
    // and Random tests.
    GTEST_SKIP() << "a stopped launch's output is not kept under " << TS_EMULATOR;
#endif
    std::vector<std::string> envText{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    std::vector<char*> env;
    for (auto& e : envText) env.push_back(e.data());
    env.push_back(nullptr);
    const std::string prefs = (dir / "prefs.db").string();
    constexpr std::string_view kLine = "random seed: ";
    auto seedOf = [&](std::vector<std::string> args) {
        bool stopped = false;
        const testing::GameRun r = testing::RunGameProcess(
            std::move(args), env.data(), std::string(TS_BINARY_DIR) + "/app/twinsight", dir, 60000,
            [&](pid_t pid, int) {
                const std::string err = testing::ReadFileBytes(dir / "stderr.txt");
                const size_t at = err.find(kLine);
                if (!stopped && at != std::string::npos && err.find('\n', at) != std::string::npos) {
                    kill(pid, SIGTERM);
                    stopped = true;
                }
            });
        EXPECT_FALSE(r.timedOut);
        const size_t at = r.err.find(kLine);
        if (at == std::string::npos) {
            ADD_FAILURE() << "no seed logged:\n" << r.err;
            return std::string();
        }
        EXPECT_EQ(r.err.find(kLine, at + 1), std::string::npos) << "the seed is logged once";
        const size_t from = at + kLine.size();
        return r.err.substr(from, r.err.find('\n', from) - from);
    };
    const std::string first = seedOf({"--prefs", prefs});
    const std::string second = seedOf({"--prefs", prefs});
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(seedOf({"--prefs", prefs, "--seed", first}), first);
    EXPECT_EQ(seedOf({"--headless"}), std::to_string(Random::kFixedSeed));
}

TEST_F(AppTest, WithoutADisplayItSaysWhatToDo) {
    // No display variables and no video driver named: SDL finds only its invisible drivers, which
    // the game refuses rather than run a window nobody can see.
    std::vector<std::string> kept;
    for (char** e = environ; *e; ++e) {
        std::string_view v(*e);
        // The equals sign is part of each prefix, so a variable whose name merely begins the same
        // way is kept.
        if (v.starts_with("DISPLAY=") || v.starts_with("WAYLAND_DISPLAY=") ||
            v.starts_with("SDL_VIDEODRIVER="))
            continue;
        kept.emplace_back(v);
    }
    std::vector<char*> env;
    // The pointers are taken only after kept is complete. Had it still been growing, a
    // reallocation could have moved the strings and left the pointers dangling.
    for (auto& v : kept) env.push_back(v.data());
    env.push_back(nullptr);
    // The absence of --headless is the point of this run, because it makes the game try to open a
    // real window.
    Result r = Run({"--prefs", (dir / "prefs.db").string()}, env.data());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot open a window"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(AppTest, ScriptTapsTheGalleryAndPasses) {
    const std::string shot = (dir / "after.png").string();
    // The starting count is checked before the tap, so "Taps: 1" afterwards shows that one tap
    // counted exactly once.
    std::string script = Write("pass.txt",
                               "# the gallery reacts to a tap and a toggle\n"
                               "expect text Canvas/Gallery/TapCount \"Taps: 0\"\n"
                               "tap Canvas/Gallery/TapButton\n"
                               "expect log \"button tapped 1 times\"\n"
                               "expect text Canvas/Gallery/TapCount \"Taps: 1\"\n"
                               "tap Canvas/Gallery/Toggle\n"
                               "expect text Canvas/Gallery/ToggleState \"Sound: off\"\n"
                               "advance 1\n"
                               "screenshot " +
                                   shot + "\n");
    Result r = Run({"--headless", "--gallery", "--seed", "7", "--date", "2024-05-01", "--lang", "de",
                    "--script", script});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    // No --window is given, so this is the default picture size, which the pixel positions in the
    // gallery screenshot test also rely on.
    EXPECT_EQ(s->w, 1080);
    EXPECT_EQ(s->h, 1920);
    SDL_FreeSurface(s);
}

TEST_F(AppTest, WrongExpectationFailsNamingTheLine) {
    std::string script = Write("fail.txt",
                               "tap Canvas/Gallery/TapButton\n"
                               "# taps count one at a time\n"
                               "expect text Canvas/Gallery/TapCount \"Taps: 2\"\n"
                               "tap Canvas/Gallery/TapButton\n");
    const std::string shot = (dir / "failed.png").string();
    Result r = Run({"--headless", "--gallery", "--script", script, "--screenshot", shot});
    // A failed expectation gives status 1, and the screenshot is still taken.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(fs::exists(shot));  // the state the failure was found in
    EXPECT_NE(r.err.find("fail.txt:3: expect text Canvas/Gallery/TapCount \"Taps: 2\""), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("expected: text \"Taps: 2\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("found:    text \"Taps: 1\""), std::string::npos) << r.err;

    // A script that cannot be read gives status 1 like a failed run, while a folder in its place
    // is refused with 2 like a bad flag.
    Result missing = Run({"--headless", "--script", (dir / "nope.txt").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("nope.txt: cannot read the script"), std::string::npos) << missing.err;

    // A folder reads as an empty script; it must not pass having run nothing.
    Result folder = Run({"--headless", "--script", dir.string()});
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_NE(folder.err.find("not a script file"), std::string::npos) << folder.err;
}

TEST_F(AppTest, ScreenshotAfterTheFirstFramesShowsTheGallery) {
    const std::string shot = (dir / "gallery.png").string();
    Result r = Run({"--headless", "--gallery", "--screenshot", shot});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* raw = IMG_Load(shot.c_str());
    ASSERT_NE(raw, nullptr);
    // Fixes the byte order as red, green, blue, alpha, which px depends on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    // Does no bounds check, so callers must stay inside the 1080x1920 picture. Rows are stepped by
    // pitch because a surface may pad them.
    auto px = [&](int x, int y) {
        const uint8_t* q = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{q[0], q[1], q[2]};
    };
    // The cream background, the coral button (canvas -270, -30) and ink on every language line.
    EXPECT_EQ(px(20, 20), (std::array<int, 3>{0xFF, 0xF6, 0xE5}));
    // Canvas positions count from the centre (540, 960) with y pointing up, so the button's centre
    // lies at pixel (270, 990). The sample at (120, 1030) is off to the side of it, where the
    // plain button colour is expected.
    EXPECT_EQ(px(540 - 270 - 150, 960 + 30 + 40), (std::array<int, 3>{0xFF, 0x7A, 0x59}));
    for (int line = 0; line < 10; ++line) {
        // The first line is scanned from y = 1198 and the tenth from 1198 + 9 * 66 = 1792, so the
        // last scan ends at 1842, still inside the picture.
        int top = 960 + 560 - 297 + 66 * line - 25;  // lines are 66 units apart, 62 high
        int ink = 0;
        for (int y = top; y < top + 50; ++y)
            for (int x = 60; x < 1020; ++x)
                if (px(x, y)[0] < 120) ++ink;
        // Ink means a red value below 120, which the cream background with its red of 0xFF never
        // reaches. Each scan covers 50 rows of 960 pixels, so 400 is a small share that a line
        // without glyphs would miss.
        EXPECT_GT(ink, 400) << "language line " << line;
    }
    SDL_FreeSurface(s);
}

TEST_F(AppTest, ABuildMovedToAnotherFolderFindsItsDataBesideIt) {
    // The program and its data folder, copied away from the build tree; run from yet another
    // folder, so neither the build's path nor the working folder can lead to the data.
    const fs::path moved = dir / "moved";
    fs::create_directories(moved);
    fs::copy_file(fs::path(TS_BINARY_DIR) / "app" / "twinsight", moved / "twinsight");
    // The copy has to be recursive, since the data folder contains folders such as Resources.
    fs::copy(TS_DATA_DIR, moved / "data", fs::copy_options::recursive);
    const std::string script = Write("menu.txt", "frames 2\nexpect exists Canvas/MenuPanel(Clone)/Start\n");
    const std::string shot = (dir / "menu.png").string();
    const fs::path cwd = fs::current_path();
    // The working folder belongs to the whole process and is inherited by the child, so it is
    // changed just for this run and put back afterwards.
    fs::current_path(dir);
    Result r = Run({"--headless", "--script", script, "--screenshot", shot}, environ,
                   (moved / "twinsight").string());
    fs::current_path(cwd);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Both streams are searched, so the test does not depend on which one the line is written to.
    EXPECT_NE((r.out + r.err).find("data folder: " + (moved / "data").string()), std::string::npos)
        << r.out << r.err;
    EXPECT_EQ(r.err.find("not found"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(shot));
}

TEST_F(AppTest, PreferencesPersistInThePrefsFile) {
    const std::string db = (dir / "prefs.db").string();
    std::string set = Write("set.txt", "prefs set Stage 7\nprefs set Name \"Ada\"\n");
    std::string check = Write("check.txt", "expect prefs Stage 7\nexpect prefs Name \"Ada\"\n");
    // Setting and checking happen in two separate processes, so the values can pass between them
    // only through the file.
    ASSERT_EQ(Run({"--headless", "--prefs", db, "--script", set}).exitCode, 0);
    Result r = Run({"--headless", "--prefs", db, "--script", check});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Without --prefs a headless run keeps nothing.
    ASSERT_EQ(Run({"--headless", "--script", set}).exitCode, 0);
    // The failure is the wanted result: with nothing kept, the expectation on Stage cannot hold.
    EXPECT_EQ(Run({"--headless", "--script", Write("none.txt", "expect prefs Stage 7\n")}).exitCode, 1);
}

TEST_F(AppTest, AutoplayWinsStagesAndKeepsThePictureCacheFlat) {
    const std::string db = (dir / "prefs.db").string();
    // The fixed seed makes the run repeatable. The preferences file is new, so three wins take the
    // counter from 1 to the level 4 checked below.
    Result r = Run({"--headless", "--seed", "11", "--prefs", db, "--autoplay", "3"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("3 stages won, 0 errors logged"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("back to its baseline after every stage: yes"), std::string::npos) << r.out;
    // The stage counter survives the run: the next start opens the menu on stage 4.
    Result next =
        Run({"--headless", "--prefs", db, "--script",
             Write("menu.txt", "frames 2\nexpect text Canvas/MenuPanel(Clone)/Start/Stage \"Level 4\"\n")});
    EXPECT_EQ(next.exitCode, 0) << next.out << next.err;
}

TEST_F(AppTest, AutoplayMiniPlaysEachGameToItsResultPanel) {
    const std::string db = (dir / "prefs.db").string();
    Result r = Run({"--headless", "--seed", "3", "--prefs", db, "--autoplay-mini", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    for (const MiniGameRow& row : kMiniGames)
        EXPECT_NE(r.out.find("round 1/1 " + std::string(row.name) + ": score "), std::string::npos)
            << row.name << "\n"
            << r.out;
    EXPECT_NE(
        r.out.find("autoplay-mini: " + std::to_string(kMiniGameCount) + " games in 1 round, 0 errors logged"),
        std::string::npos)
        << r.out;
}

// A script accepts the host's services from outside the code: the promotion page comes from a server
// on this machine (--promotion-url), the button's icon shows and its link is recorded as opened; host
// messages arrive; a toggle, a click sound and the vibration of a wrong tap are seen. The headless
// frames wait in real time while the requests are out, so `advance` lets the server answer.
TEST_F(AppTest, ScriptSeesTheHostServicesAgainstALoopbackPromotionServer) {
    using testing_support::LoopbackServer;
    // The route handlers refer to this server, icon and link by reference, so all three must live
    // for as long as the game may send requests.
    LoopbackServer server;
    const std::string icon = testing_support::EncodePicture(64, 64, "png");
    const std::string link = "https://store.example.test/game";
    server.Route("/icon.png", [&](LoopbackServer::Connection& c) {
        c.Wait(std::chrono::milliseconds(300));  // slower than the frames of a headless second
        c.Respond(200, icon, "Content-Type: image/png\r\n");
    });
    server.Route("/promo", [&](LoopbackServer::Connection& c) {
        // The icon address is built from the server's own URL, so the game's second request comes
        // back to the route above.
        c.Respond(200, "ad$v1$promo${\"show\":\"true\",\"link\":\"" + link + "\",\"icon\":\"" +
                           server.Url("/icon.png") + "\"}");
    });
    // Game time enough for a slow machine (a sanitizer build) to have the icon; frames run in real
    // time only while a request is out, so a fast machine does not wait for it.
    const std::string script = Write("host.txt",
                                     "advance 5\n"
                                     "expect color Canvas/MenuPanel(Clone)/PushAd 1 1 1 1\n"
                                     "tap Canvas/MenuPanel(Clone)/PushAd\n"
                                     "expect opened " +
                                         link +
                                         "\n"
                                         "host IsPad False\n"
                                         "expect log \"SystemCallback:False\"\n"
                                         "host ShowRwardVideoCallback True\n"
                                         "expect viewad true\n"
                                         "tap Canvas/MenuPanel(Clone)/Settings\n"
                                         "advance 1\n"
                                         "expect sound Btn\n"
                                         "expect toggle Canvas/SetPanel(Clone)/Vibration on\n"
                                         "tap Canvas/SetPanel(Clone)/Quit\n"
                                         "advance 1\n"
                                         "tap Canvas/MenuPanel(Clone)/Start\n"
                                         "advance 2\n"
                                         "expect vibrated 0\n"
                                         "tap -500 500\n"
                                         "advance 0.5\n"
                                         "expect vibrated 1\n"
                                         "expect sound Error\n"
                                         "expect sound Error\n");
    // The script ends with the same sound check twice. The first uses up the one error sound of
    // the wrong tap, so the second has nothing left to find and the run must fail.
    Result r = Run({"--headless", "--ads", "nofill", "--seed", "3", "--promotion-url", server.Url("/promo"),
                    "--script", script});
    EXPECT_EQ(r.exitCode, 1) << "the last line sees no new error sound";
    EXPECT_NE(r.err.find("host.txt:22: expect sound Error"), std::string::npos) << r.err << r.out;
    // One connection for the promotion reply and one for the icon are the least that can have
    // happened.
    EXPECT_GE(server.Connections(), 2);

    // Without the flag the build's address stays: none is set here, so nothing is asked for.
    const std::string quiet = Write("quiet.txt", "advance 1\nexpect log \"no promotion address is set\"\n");
    Result q = Run({"--headless", "--script", quiet});
    EXPECT_EQ(q.exitCode, 0) << q.err;
}

}  // namespace
}  // namespace ts
