#include "app/App.h"

#include <SDL.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/Autoplay.h"
#include "app/AutoplayMini.h"
#include "app/BrokenInstall.h"
#include "app/BrowserProbe.h"
#include "app/Driver.h"
#include "app/Gallery.h"
#include "app/GameComponents.h"
#include "app/HostCommands.h"
#include "app/HostLifecycle.h"
#include "app/Monkey.h"
#include "core/GameManager.h"
#include "core/UIPanelName.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFiles.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Pictures.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/host/DesktopNetwork.h"
#include "platform/host/RecordingClipboard.h"
#include "platform/host/RecordingUrlOpener.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/host/SdlLocale.h"
#include "platform/host/SystemClock.h"
#include "platform/log/Log.h"
#include "platform/render/BrowserPacing.h"
#include "platform/render/SdlInput.h"
#include "platform/render/SdlPacing.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/World.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/storage/PrefsStore.h"
#include "platform/time/GameLoop.h"
#include "platform/time/Random.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SafeArea.h"
#include "services/SoundChannel.h"

namespace ts {
namespace {

// SDL itself for the length of a run: events and timers always; video comes with a window.
struct SdlSession {
    bool ok = SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    ~SdlSession() { SDL_Quit(); }
};

// SDL's audio subsystem held for the run, under the device's own hold: a device that fails to open
// lets go of its hold, and without this one the subsystem would shut down there and then, which
// waits out SDL's device watcher (a tenth of a second at start-up, for nothing).
//
// On a desktop Linux without a sound card, SDL would settle on its ALSA driver, which finds no device
// and keeps a watcher thread looking for one ten times a second for the whole run. There only the
// sound servers are tried (a player who names a driver in SDL_AUDIODRIVER gets that one).
bool NoSoundCard() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::FILE* cards = std::fopen("/proc/asound/cards", "r");
    if (!cards) return true;  // no sound driver in the kernel at all
    char first[128] = {};
    const bool none = !std::fgets(first, sizeof first, cards) || std::strstr(first, "no soundcards");
    std::fclose(cards);
    return none;
#else
    return false;
#endif
}

struct AudioSubsystemHold {
    bool held = Init();
    static bool Init() {
        if (!SDL_getenv("SDL_AUDIODRIVER") && NoSoundCard())
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
        return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    ~AudioSubsystemHold() {
        if (held) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

// Picture workers for a windowed run: pictures decode off the main thread, ahead of their first
// frame. Stopped (joined) before the run ends.
struct PictureWorkerRun {
    explicit PictureWorkerRun(bool on) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        on = false;  // a browser build without threads decodes on the main thread
#endif
        if (on)
            SetPictureWorkers(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 4u)) - 1);
    }
    ~PictureWorkerRun() {
        SetPictureWorkers(0);
    }
};

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    stopSignal = signal;
}

// SIGTERM and SIGINT end any run, headless or windowed, at the start of the next frame.
void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// Called once per frame. Every write is committed as it is made; what the store still keeps in
// memory is saved now. The exit skips the stack below the frame, so nothing half-done runs on.
void StopIfSignalled() {
    const int signal = stopSignal;
    if (!signal) return;
    LogInfo("stopped by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")");
    PrefsStore::Current().Flush();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    _exit(128 + signal);
}

// The scene, the gallery (only when asked for), or the message that the game's files are damaged
// (`problem`, from FindInstallProblem).
void BuildStartScreen(const AppOptions& options, const std::string& dataDir, std::string problem,
                      World& world, AssetBundles& assets) {
    if (options.gallery) {
        BuildGallery(world);
        return;
    }
    if (problem.empty()) {
        InstallShellHooks(world);
        LoadScene("scene.json", world, assets);
        if (!world.FindObjectOfType<Graphic>(true))
            problem = "the start scene in " + dataDir + " shows nothing";
        else if (!world.FindObjectOfType<GameManager>(true))
            problem = "the start scene in " + dataDir + " has no GameManager to build the first screen";
    }
    if (!problem.empty()) {
        ShowBrokenInstallScreen(world, problem);
        world.FlushDestroys();  // before the first frame: the scene's components never start
    }
}

// The moment the player first sees the game, for the start-up benchmark and anyone timing it.
void NoteFirstPresent() {
    static bool noted = false;
    if (noted) return;
    noted = true;
    LogInfo("first frame presented after " + std::to_string(SDL_GetTicks()) + " ms");
}

}  // namespace

int App::Run() {
    SdlSession sdl;
    if (!sdl.ok) {
        std::cerr << "twinsight: SDL cannot start: " << SDL_GetError() << "\n";
        return 1;
    }
    // The data folder is found where the program runs from, never where it was built.
    std::vector<std::string> looked;
    const std::string dataDir = FindDataFolder(options_.dataDir, "ui.ab", looked);
    SetDataFolder(dataDir);
    if (DataFileExists(DataPath("ui.ab"))) {
        LogInfo("data folder: " +
                (dataDir.empty() ? std::string("(the package's assets)") : ForLog(dataDir)));
    } else {
        std::string tried;
        for (const std::string& l : looked) tried += (tried.empty() ? "" : ", ") + ForLog(l);
        LogWarning("data folder not found (no ui.ab in " + tried + ")");
    }
    CatchStopSignals();

    // The window first: without a display there is nothing else to set up.
    RendererOptions ro;
    ro.headless = options_.headless;
    ro.windowWidth = options_.windowWidth;
    ro.windowHeight = options_.windowHeight;
    ro.fontFolder = DataPath("Fonts");
    // Video stays initialised for the window (SDL_Quit ends it): closing the display connection
    // and opening it again at once costs start-up time and now and then fails under X.
    const bool display = !options_.headless && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (display && !options_.windowGiven) {
        // The default window fits the display: the canvas at half size, less on small screens.
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 100 && usable.h < 1000) {
            ro.windowHeight = usable.h - 60;
            ro.windowWidth = ro.windowHeight * 9 / 16;
        }
    }

    // Layouts are made through the registry, and the asset store caches what they load.
    PictureWorkerRun pictureWorkers(display);
    ComponentRegistry registry;
    RegisterGameComponents(registry);
    InstallComponentLookup(registry);
    AssetBundles assets(registry);
    // The install is checked once (its bundles, fonts and language table read), here.
    const std::string installProblem = options_.gallery ? std::string() : FindInstallProblem(dataDir);
    // With a display, the first screen's layouts are parsed on a thread of their own while this one
    // makes the window and its renderer, and the workers decode their pictures meanwhile. The two
    // share nothing: the asset store is only this thread's again after the join.
    std::vector<TemplatePtr> firstScreen;
    std::thread firstScreenLoad;
    if (display && !options_.gallery && installProblem.empty()) {
        auto loadFirstScreen = [&assets, &firstScreen] {
            Bundle ui = assets.Open("ui.ab");
            for (std::string_view panel : {UIPanelName::Init, UIPanelName::Menu})
                firstScreen.push_back(ui.LoadTemplate(panel));
        };
#ifdef __EMSCRIPTEN__
        loadFirstScreen();  // the plain page has no threads
#else
        firstScreenLoad = std::thread(loadFirstScreen);
#endif
    }

    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::Create(ro);
    if (firstScreenLoad.joinable()) firstScreenLoad.join();
    if (!renderer) {
        std::cerr << "twinsight: cannot open a window (" << SDL_GetError()
                  << "). Run it from a desktop session, under xvfb-run, or with --headless.\n";
        return 1;
    }

    // Host services, each replaced for this run and put back afterwards.
    SystemClock clock;
    if (!options_.date.empty()) clock.SetFixedDate(options_.date);
    ScopedCurrent<Clock> useClock(clock);
    SdlLocale locale;
    if (!options_.lang.empty()) locale.SetOverride(options_.lang);
    ScopedCurrent<Locale> useLocale(locale);
    // A player's run deals differently at each launch; the seed is logged so a reported run can be
    // replayed with --seed. Tests and tools keep the fixed seed unless they give one.
    const uint64_t seed = RunSeed(options_, [] { return Random::EntropySeed(); });
    Random::Current().Seed(seed);
    LogInfo("random seed: " + std::to_string(seed));

    // Headless runs are for tests and tools: without --prefs they keep preferences in memory, so
    // they never touch the player's saved progress.
    std::unique_ptr<PrefsStore> prefs;
    if (!options_.prefsPath.empty()) {
        prefs = OpenPrefsStore(options_.prefsPath);
    } else if (options_.headless) {
        prefs = std::make_unique<MemoryPrefsStore>();
    } else {
        prefs = OpenPrefsStore(DefaultPrefsPath());
    }
    ScopedCurrent<PrefsStore> usePrefs(*prefs);
    if (!options_.promotionUrl.empty()) SetPromotionPage(options_.promotionUrl);

    // Headless runs never start a browser or a mail program: addresses are checked and logged only.
    RecordingUrlOpener headlessOpener;
    std::optional<ScopedCurrent<UrlOpener>> useOpener;
    if (options_.headless) useOpener.emplace(headlessOpener);
    // Nor do they have a clipboard (SDL's needs video): sharing copies into one kept in memory.
    RecordingClipboard headlessClipboard;
    std::optional<ScopedCurrent<Clipboard>> useClipboard;
    if (options_.headless) useClipboard.emplace(headlessClipboard);

    // The desktop's network reachability and its local ad network, whose fill is the --ads mode. Its
    // countdowns run on frames headless (deterministic) and on the wall clock in a window.
    DesktopNetwork network;
    ScopedCurrent<Network> useNetwork(network);
    AdFillMode fill = AdFillMode::Fill;
    ParseAdFillMode(options_.ads, fill);  // checked with the flags
    LocalAdNetwork ads(fill, &network);
    ads.SetClock(options_.headless ? LocalAdNetwork::FrameClock() : LocalAdNetwork::SteadyClock());
    ScopedCurrent<AdSdk> useAds(ads);

    std::unique_ptr<AudioBackend> audio;
    std::optional<AudioSubsystemHold> audioHold;
    if (options_.headless) {
        audio = std::make_unique<NullAudioBackend>();
    } else {
        audioHold.emplace();
        auto sdlAudio = std::make_unique<SdlAudioBackend>(dataDir);
        sdlAudio->Open();  // no device: logged, and the game stays silent
        audio = std::move(sdlAudio);
    }

    Renderer* previousRenderer = Renderer::SetCurrent(renderer.get());

    int rc = 0;
    {
        GameLoop loop;
        // The start scene's sound channel plays through this run's audio device.
        SoundChannel::SetBackend(audio.get());
        // Background, foreground and low memory; while an ad covers the game its sound stands
        // still too, as behind a real one.
        HostLifecycle lifecycle(AppLifecycle::Current(), *prefs, assets, *audio);
        ads.onCoverChanged = [&lifecycle](bool covered) { lifecycle.SetAdCovered(covered); };

        // Headless runs read SDL's queue too: the host's lifecycle events arrive there.
        std::unique_ptr<SdlInput> input = std::make_unique<SdlInput>(loop.input(), *renderer);
        // The canvas takes the window's shape, and follows it when the window is resized.
        auto fitCanvas = [&renderer] {
            const CanvasFit fit = renderer->fit();
            SafeArea::SetCanvas({fit.width, fit.height}, fit.layoutWidth());
        };
        fitCanvas();
        loop.pumpEvents = [&input, &fitCanvas] {
            StopIfSignalled();
            if (input) input->PumpAll();
            fitCanvas();
        };
        // Headless frames draw nothing: pictures are made only when a screenshot asks for one,
        // which keeps long scripted runs fast. A window draws a frame only when it differs from
        // the one shown.
        loop.render = [&] {
            if (options_.headless) return;
            if (input && input->TakeRedrawRequest()) renderer->Invalidate();
            loop.presented = renderer->RenderIfChanged(*loop.world().root());
            if (loop.presented) NoteFirstPresent();
        };

        // The display's covered edges; a desktop has none unless --safe-area simulates a phone's.
        SafeArea::SetInsets({options_.safeTop, options_.safeBottom});
        World& world = loop.world();
        BuildStartScreen(options_, dataDir, installProblem, world, assets);
        firstScreen.clear();  // built: the screens hold what they use

        if (!options_.script.empty()) {
            Driver driver({&loop, renderer.get(), &clock, &locale, &registry}, std::cout, std::cerr);
            rc = driver.RunFile(options_.script);
        } else if (options_.monkey > 0) {
            Monkey monkey(loop, std::cout,
                          {static_cast<double>(options_.monkey), options_.seed.value_or(1),
                           !options_.headless, [&input] { return input && input->quitRequested(); }});
            rc = monkey.Run();
        } else if (options_.autoplay > 0) {
            Autoplay autoplay(loop, std::cout,
                              {options_.autoplay, options_.seed.value_or(1), !options_.headless,
                               [&input] { return input && input->quitRequested(); }});
            rc = autoplay.Run();
        } else if (options_.autoplayMini > 0) {
            AutoplayMini autoplay(loop, std::cout,
                                  {options_.autoplayMini, options_.seed.value_or(1), !options_.headless,
                                   [&input] { return input && input->quitRequested(); }});
            rc = autoplay.Run();
        } else if (options_.headless || !options_.screenshot.empty()) {
            for (int i = 0; i < kWarmupFrames; ++i) loop.Step(Driver::kFrame);
        } else {
#ifdef __EMSCRIPTEN__
            InstallBrowserProbe({&loop, renderer.get(), &clock, &locale, &registry});
            RunInBrowser(loop, WindowPacing([] { return false; }));  // returns to the browser for good
#else
            loop.RunPaced(WindowPacing([&input] { return input->quitRequested(); }));
#endif
        }
        // Taken after a failed script too: the picture shows the state the failure was found in.
        if (!options_.screenshot.empty()) {
            if (renderer->SaveScreenshot(*world.root(), options_.screenshot)) {
                std::cout << "screenshot: " << options_.screenshot << "\n";
            } else {
                std::cerr << "twinsight: the screenshot could not be written to " << options_.screenshot
                          << "\n";
                rc = 1;
            }
        }
        ads.onCoverChanged = nullptr;  // the lifecycle hooks end with this block
    }
    SoundChannel::SetBackend(nullptr);
    Renderer::SetCurrent(previousRenderer);
    return rc;
}

}  // namespace ts
