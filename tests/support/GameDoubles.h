#pragma once
// Doubles for the services the game reaches through a current instance, and recorders for what it
// logs and posts. Each double is installed while its holder lives.
#include <string>
#include <string_view>
#include <vector>

#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/host/FakeClock.h"
#include "platform/host/FakeLocale.h"
#include "platform/host/RecordingUrlOpener.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/scene/Node.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/storage/PrefsStore.h"
#include "services/HostCore.h"

namespace ts::testing {

// Lines logged while it lives; Has() looks for a part of any of them.
class LogLines {
public:
    LogLines();
    ~LogLines();
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    bool Has(std::string_view part) const;
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// Registers for an event while it lives and keeps every bool payload it received.
class EventRecorder {
public:
    explicit EventRecorder(std::string_view name = Notification::NotificationKey::ViewRewardAd);
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;
    std::vector<bool> values;

private:
    std::string name_;
    Node target_{"EventRecorder"};
};

// A host core that counts vibrations and keeps the toasts it was asked to show.
class RecordingHost : public HostCore {
public:
    void ShareGame() override {}
    void Vibrator() override { ++vibrations; }
    void ShowMessage(std::string_view message) override { toasts.emplace_back(message); }
    void ComposeEmail() override {}
    void JudgePad() override {}
    int vibrations = 0;
    std::vector<std::string> toasts;
};

// What every screen of the game reaches: silent audio that records what plays, a preferences store
// (a fresh one unless the test brings its own), a fake clock, an English locale and a URL opener that
// only records the pages asked for.
struct DeviceDoubles {
    static constexpr LocalDateTime kToday{2024, 5, 14, 10, 0, 0, 0};

    explicit DeviceDoubles(PrefsStore* store = nullptr, const LocalDateTime& today = kToday)
        : usePrefs(store ? *store : prefs), clock(today) {}

    NullAudioBackend audio;
    MemoryPrefsStore prefs;
    ScopedCurrent<PrefsStore> usePrefs;
    FakeClock clock;
    ScopedCurrent<Clock> useClock{clock};
    FakeLocale locale{DeviceLanguage::English};
    ScopedCurrent<Locale> useLocale{locale};
    RecordingUrlOpener opener;
    ScopedCurrent<UrlOpener> useOpener{opener};
};

}  // namespace ts::testing
