/*
 * Sets up the game for a test, loads its start scene, and can swap the running world for a new
 * one. The fixture installs a data folder, a sound backend, a log setting and a random source that
 * live outside it, and its destructor takes back all but the data folder. StartGame fills `canvas`
 * and NewSession clears it, so a test calls StartGame again after each new session.
 */
#include "tests/support/ShippedGame.h"

#include <SDL.h>

#include "app/GameComponents.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/log/Log.h"
#include "platform/render/SdlInput.h"
#include "platform/scene/World.h"
#include "platform/ui/Input.h"
#include "services/AdsManager.h"
#include "services/SoundChannel.h"

namespace ts::testing {

// Queued values come out in the order they were added and are returned as they are, without a
// check against min and max. With 2 and 16 queued, the first call gives 2, the second 16, and the
// third draws from the seeded source, which the queued draws have not advanced.
int ScriptedRandom::Range(int min, int max) {
    if (!queued.empty()) {
        const int v = queued.front();
        queued.pop_front();
        return v;
    }
    return Random::Range(min, max);
}

namespace {

// Returns the registry it was given so that the constructor can fill it inside the initialiser
// list, before `assets` is built on it. This relies on `registry` being declared ahead of
// `assets`.
ComponentRegistry& WithGameComponents(ComponentRegistry& registry) {
    RegisterGameComponents(registry);
    InstallComponentLookup(registry);
    return registry;
}

}  // namespace

ShippedGameTest::ShippedGameTest(const char* dataDir, PrefsStore* store, const LocalDateTime& today)
    : DeviceDoubles(store, today), assets(WithGameComponents(registry)) {
    SetDataFolder(dataDir);
    InstallShellHooks(game().world());
    SoundChannel::SetBackend(&audio);
    SetLogToStderr(false);
    Random::SetCurrent(&random);
}

ShippedGameTest::~ShippedGameTest() {
    session.reset();  // the world goes while the asset store and the doubles still exist
    // The random source and the sound backend are members of this object, so the global pointers
    // to them are cleared before they are destroyed.
    Random::SetCurrent(nullptr);
    SoundChannel::SetBackend(nullptr);
    SetLogToStderr(true);
}

void ShippedGameTest::StartGame() {
    ASSERT_GT(LoadScene("scene.json", game().world(), assets), 0u);
    game().Frames(2);
    canvas = game().root()->Find("Canvas");
    ASSERT_TRUE(canvas);
    // Set after the first two frames, so both flags are true whatever those frames did to them.
    AdsManager::isLoaded = true;
    AdsManager::isInterstitialLoaded = true;
}

// The old world is gone before `whileStopped` runs, so that callback must not use game(). The
// hooks and the random source are installed again because the new TestGame brings its own, and
// `canvas` is cleared because it pointed into the old world.
void ShippedGameTest::NewSession(const std::function<void()>& whileStopped) {
    session.reset();
    if (whileStopped) whileStopped();
    session.emplace(7);  // a new world: new switches, notification centre, stores and ad flags
    InstallShellHooks(game().world());
    Random::SetCurrent(&random);
    canvas = nullptr;
}

int ShippedGameTest::OneShots(std::string_view clip) const {
    int n = 0;
    for (const auto& c : audio.CallsOf(NullAudioBackend::Op::PlayOneShot))
        if (c.clip == clip) ++n;
    return n;
}

void ShippedGameTest::SendHostEvent(uint32_t sdlType, SdlRenderer& renderer) {
    SDL_Event event{};
    event.type = sdlType;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    // This Input is a temporary one, so pointer or key state read from the queue does not reach
    // the game's own input. The frame that follows lets the game react to the event.
    Input input;
    SdlInput sdl(input, renderer);
    sdl.PumpAll();
    game().Frames(1);
}

Screenshots::Screenshots(const std::filesystem::path& buildDir) : folder(buildDir / "screenshots") {
    RendererOptions options;
    options.headless = true;
    options.fontFolder = DataPath("Fonts");
    renderer = SdlRenderer::Create(options);
    std::filesystem::create_directories(folder);
}

bool Screenshots::Save(const Node& root, const std::string& name) const {
    // Without a renderer this returns false and writes nothing.
    return renderer && renderer->SaveScreenshot(root, (folder / name).string());
}

}  // namespace ts::testing
