#pragma once
// What the shell's tests share: the harness's frame loop, the game's component registry and asset
// store over a data folder, test doubles for every host service, and a log recorder. The frame loop's
// world is new, so the switches, the notification centre and the shell's hooks (none installed) are.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreComponents.h"
#include "core/base/Common.h"
#include "core/base/NotificationCenter.h"
#include "core/base/ShellHooks.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/host/FakeClock.h"
#include "platform/host/FakeLocale.h"
#include "platform/host/RecordingUrlOpener.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/log/Log.h"
#include "platform/render/RenderComponents.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "services/SoundChannel.h"
#include "tests/support/GameDoubles.h"
#include "tests/support/TestGame.h"

namespace ts::testing {

// The shell's tests know the log recorder by this name.
using LogRecorder = LogLines;

class ShellTest : public ::testing::Test, public DeviceDoubles {
protected:
    ShellTest() : assets(MakeRegistry()) {
        SetDataFolder(TS_DATA_DIR);
        SoundChannel::SetBackend(&audio);
        SetLogToStderr(false);
    }
    ~ShellTest() override {
        SoundChannel::SetBackend(nullptr);
        SetLogToStderr(true);
        SetDataFolder(TS_DATA_DIR);
    }

    ComponentRegistry& MakeRegistry() {
        RegisterToolkitComponents(registry);
        RegisterRenderComponents(registry);
        RegisterCoreComponents(registry);
        InstallComponentLookup(registry);
        return registry;
    }

    Node* Find(std::string_view path) { return game.root()->Find(path); }

    // The world (in `game`) goes first, while the asset store and the doubles (a base) still exist.
    ComponentRegistry registry;
    AssetBundles assets;
    LogRecorder log;
    TestGame game;
};

}  // namespace ts::testing
