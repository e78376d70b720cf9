// Loads arbitrary text as the start scene into a fresh world each time: nodes are built, woken and
// destroyed with the game's components, and nothing may crash whatever the file holds.
#include "platform/assets/SceneLoader.h"
#include "platform/scene/World.h"
#include "tests/fuzz/GameHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ts::fuzz::GameHarness& game = ts::fuzz::Game();
    ts::fuzz::WriteTemp("scene.json", ts::fuzz::Text(data, size));
    ts::World world;
    ts::InstallShellHooks(world);
    ts::LoadScene("scene.json", world, *game.assets);
    return 0;
}
