#pragma once
// What the shell's tests share: the harness's frame loop, the game's component registry and asset
// store over a data folder, test doubles for every host service, fresh singletons, and a log recorder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Common.h"
#include "core/CoreComponents.h"
#include "core/NotificationCenter.h"
#include "core/ShellHooks.h"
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
#include "tests/support/TestGame.h"

namespace ts::testing {

// Lines logged while it lives.
class LogRecorder {
public:
    LogRecorder() {
        id_ = AddLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogRecorder() { RemoveLogSink(id_); }
    bool Has(std::string_view part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

class ShellTest : public ::testing::Test {
protected:
    ShellTest() : assets(MakeRegistry()) {
        SetDataFolder(TS_DATA_DIR);
        Notification::NotificationCenter::ResetDefault();
        Common::ResetForTests();
        ShellHooks::ResetForTests();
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

    // The world (in `game`) goes first, while the asset store, the audio device and the services it
    // uses still exist.
    ComponentRegistry registry;
    AssetBundles assets;
    NullAudioBackend audio;
    MemoryPrefsStore prefs;
    ScopedCurrent<PrefsStore> usePrefs{prefs};
    FakeClock clock{LocalDateTime{2024, 5, 14, 10, 0, 0, 0}};
    ScopedCurrent<Clock> useClock{clock};
    FakeLocale locale{DeviceLanguage::English};
    ScopedCurrent<Locale> useLocale{locale};
    RecordingUrlOpener opener;
    ScopedCurrent<UrlOpener> useOpener{opener};
    LogRecorder log;
    TestGame game;
};

}  // namespace ts::testing
