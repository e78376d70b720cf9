/*
 * Adds script commands that play the host's part and check what the game asked of it. The `host`
 * command sends a message into the game, while the expectations read recorders: opened addresses,
 * a vibration counter and the audio backend's calls. Three of them share one Seen record of how
 * far earlier expectations have read, so a check both tests and consumes what happened since the
 * last of its kind. Two small functions beside them report pending HTTP requests and set the
 * promotion page.
 */
#include "app/HostCommands.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/Driver.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/host/RecordingUrlOpener.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "services/DesktopHostCore.h"
#include "services/DeviceMessages.h"
#include "services/PushAdButton.h"
#include "services/SoundChannel.h"

namespace ts {
namespace {

// The host's messages by method, with the receiver node each goes to.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kMessages = {{
    {"IsPad", "SystemCallback"},
    {"ShowRwardVideoCallback", "IOSCallBack"},
    {"ShowVideoCallback", "IOSCallBack"},
}};

// Formats a pointer range for failure messages: an empty range gives "none", two entries give "a,
// b".
std::string Joined(const std::string* begin, const std::string* end) {
    if (begin == end) return "none";
    std::string out;
    for (const std::string* s = begin; s != end; ++s) out += (out.empty() ? "" : ", ") + *s;
    return out;
}

// What the expectations have seen, so each reports only what happened since the previous one.
struct Seen {
    size_t opened = 0;
    // The counter is global and may already have moved, so counting starts from its value when the
    // commands are added. The two list positions start at zero, so the first check covers the
    // whole record.
    int vibrations = DesktopHostCore::vibrations;
    size_t sounds = 0;
};

}  // namespace

bool HttpRequestsInFlight() {
    return HttpClient::Current().PendingCount() > 0;
}

void SetPromotionPage(std::string url) {
    PushAdButton::pageUrl = std::move(url);
}

void AddHostCommands(Driver& driver) {
    // Command handlers are copyable functions that outlive this call, so they share one Seen
    // through the pointer.
    auto seen = std::make_shared<Seen>();

    driver.AddCommand("host", 2, 2, [](Driver& d, const Driver::Args& a) {
        for (const auto& [method, receiver] : kMessages) {
            if (a[0].text != method) continue;
            DeviceMessages::Send(std::string(receiver), std::string(method), a[1].text);
            // One frame runs before the command returns, so the next script line already sees the
            // effect of the message.
            d.Step(1);
            return true;
        }
        return d.Fail("IsPad, ShowRwardVideoCallback or ShowVideoCallback", a[0].text);
    });

    driver.AddCommand("expect opened", 1, 1, [seen](Driver& d, const Driver::Args& a) {
        auto* opener = dynamic_cast<RecordingUrlOpener*>(&UrlOpener::Current());
        if (!opener) return d.Fail("addresses recorded (a headless run)", "a real opener");
        const std::vector<std::string>& opened = opener->Opened();
        // The minimum keeps the range valid if the list has become shorter than the mark: a mark
        // of 5 with 2 entries left gives an empty range.
        const size_t from = std::min(seen->opened, opened.size());
        // The mark moves before the search, so pass or fail uses up all new entries. Two addresses
        // opened together cannot be confirmed by two expectations in a row.
        seen->opened = opened.size();
        for (size_t i = from; i < opened.size(); ++i)
            if (opened[i] == a[0].text) return true;
        return d.Fail("opened " + a[0].text,
                      "opened " + Joined(opened.data() + from, opened.data() + opened.size()));
    });

    driver.AddCommand("expect vibrated", 1, 1, [seen](Driver& d, const Driver::Args& a) {
        const int now = DesktopHostCore::vibrations;
        const int since = now - seen->vibrations;
        seen->vibrations = now;
        // The count is compared as text: going from 5 to 7 gives "2", which "02" does not match.
        if (a[0].text == std::to_string(since)) return true;
        return d.Fail(a[0].text + " vibrations", std::to_string(since));
    });

    driver.AddCommand("expect toggle", 2, 2, [](Driver& d, const Driver::Args& a) {
        // The state word is checked before the path, so a misspelt script line is reported as such
        // even when the node is missing too.
        if (a[1].text != "on" && a[1].text != "off") return d.Fail("on or off", a[1].text);
        Node* n = d.Find(a[0].text);
        if (!n) return d.Fail("a node at " + a[0].text, "nothing");
        const Toggle* toggle = n->GetComponent<Toggle>();
        if (!toggle) return d.Fail("a Toggle on " + a[0].text, "none");
        const char* state = toggle->isOn() ? "on" : "off";
        if (a[1].text == state) return true;
        return d.Fail(a[1].text, state);
    });

    driver.AddCommand("expect sound", 1, 1, [seen](Driver& d, const Driver::Args& a) {
        auto* audio = dynamic_cast<NullAudioBackend*>(&SoundChannel::Backend());
        if (!audio) return d.Fail("effects recorded (a headless run)", "a real audio device");
        std::vector<std::string> started;
        // The list is rebuilt from the whole record each time, so the mark counts one-shot plays
        // only, not audio calls of other kinds.
        for (const NullAudioBackend::Call& c : audio->CallsOf(NullAudioBackend::Op::PlayOneShot))
            started.push_back(c.clip);
        const size_t from = std::min(seen->sounds, started.size());
        seen->sounds = started.size();
        for (size_t i = from; i < started.size(); ++i)
            if (started[i] == a[0].text) return true;
        return d.Fail("the effect " + a[0].text,
                      "started " + Joined(started.data() + from, started.data() + started.size()));
    });
}

}  // namespace ts
