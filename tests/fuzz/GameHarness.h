#pragma once
// The services the game's readers reach for, set up once per fuzz process: every component type
// registered, an asset store over a private data folder, and preferences in memory.
#include <memory>

#include "app/GameComponents.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/storage/PrefsStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace ts::fuzz {

struct GameHarness {
    ComponentRegistry registry;
    AssetBundles* assets = nullptr;
    std::unique_ptr<MemoryPrefsStore> prefs = std::make_unique<MemoryPrefsStore>();

    GameHarness() {
        QuietLog();
        RegisterGameComponents(registry);
        InstallComponentLookup(registry);
        assets = new AssetBundles(registry);  // lives as long as the process
        AssetBundles::SetCurrent(assets);
        SetDataFolder(TempFolder().string());
        PrefsStore::SetCurrent(prefs.get());
    }
    // Fresh preferences for the next input, so backups from earlier inputs do not pile up.
    MemoryPrefsStore& FreshPrefs() {
        prefs = std::make_unique<MemoryPrefsStore>();
        PrefsStore::SetCurrent(prefs.get());
        return *prefs;
    }
};

inline GameHarness& Game() {
    static GameHarness& harness = *new GameHarness;
    return harness;
}

}  // namespace ts::fuzz
