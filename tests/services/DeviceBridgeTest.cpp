// The device bridge: the façade's forwarding and the vibration switch, the desktop core's share,
// toast, shake, e-mail and tablet answer, and host messages delivered by node and method name.
#include <gtest/gtest.h>

#include <thread>

#include "core/base/Common.h"
#include "core/base/CommonConfigs.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFolder.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/host/FakeLocale.h"
#include "platform/host/RecordingClipboard.h"
#include "platform/host/RecordingUrlOpener.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AndroidSdkCore.h"
#include "services/DesktopHostCore.h"
#include "services/DeviceMessages.h"
#include "services/GameToSystem.h"
#include "services/IOSCallBack.h"
#include "services/Language.h"
#include "services/SoundChannel.h"
#include "services/SystemCallback.h"
#include "tests/services/DeviceTestDoubles.h"
#include "tests/support/ShippedTexts.h"
#include "tests/support/TestGame.h"

namespace ts {
namespace {

using testing::EventRecorder;
using testing::LogRecorder;
using testing::RecordingHostCore;
using testing::TestGame;

// Both directions of the bridge are tested. Outgoing calls go through GameToSystem or straight to
// a DesktopHostCore, and recording doubles show what reached the host. Incoming messages are
// queued by DeviceMessages::Send and take effect only when DeliverPending runs, called by a test
// or by a DeviceMessagePump during a frame; they find their receiver by node name and then by
// method name. The queue and IOSCallBack::postAdRecord are static, so the fixture resets them
// around each test.
class DeviceBridgeTest : public ::testing::Test {
protected:
    DeviceBridgeTest() {
        // A message left in the queue would be counted by PendingCount or delivered to this test's
        // nodes.
        DeviceMessages::Clear();
        canvas = game.root()->CreateChild("Canvas");
        canvas->SetSize({1080, 1920});
        canvas->AddComponent<Canvas>();
    }
    ~DeviceBridgeTest() override {
        DeviceMessages::Clear();
        // The tests store lambdas here that refer to their own local variables, so the callback
        // must not outlive the test.
        IOSCallBack::postAdRecord = nullptr;
    }

    // A desktop core whose toasts and shakes are recorded.
    DesktopHostCore RecordingDesktop(bool tablet = false) {
        // The toast and shake outputs capture the fixture, so the returned core must not outlive
        // it. The tablet answer is captured by value because the parameter is gone once this
        // method returns.
        DesktopHostCore::Outputs out;
        out.toast = [this](std::string_view m) { toasts.emplace_back(m); };
        out.shake = [this] { ++shakes; };
        out.isTablet = [tablet] { return tablet; };
        return DesktopHostCore(out);
    }

    TestGame game;
    Node* canvas;
    std::vector<std::string> toasts;
    int shakes = 0;
};

TEST_F(DeviceBridgeTest, TheFacadeForwardsToTheCoreAndVibratesOnlyWhileTheSwitchIsOn) {
    RecordingHostCore host;
    ScopedCurrent<HostCore> use(host);
    // This first call relies on the vibration switch being off when a test starts. The list
    // compared at the end holds a single "Vibrator", from the call made after the switch was
    // turned on.
    GameToSystem::Vibrator();
    EXPECT_TRUE(host.calls.empty()) << "vibration switch off: no host call";
    Common::isVibration = true;
    GameToSystem::Vibrator();
    GameToSystem::ShareGame();
    GameToSystem::ComposeEmail();
    GameToSystem::ShowMessage("hello");
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"Vibrator", "ShareGame", "ComposeEmail", "ShowMessage hello"}));
}

// The shipped language table, in French, for the toasts.
struct FrenchTexts : testing::ShippedTexts {
    FrenchTexts() : ShippedTexts(DeviceLanguage::French, TS_DATA_DIR) {}
};

TEST_F(DeviceBridgeTest, SharingCopiesTheStoreAddressAndSaysSo) {
    FrenchTexts texts;
    RecordingClipboard clipboard;
    ScopedCurrent<Clipboard> use(clipboard);
    DesktopHostCore core = RecordingDesktop();
    core.ShareGame();
    EXPECT_EQ(clipboard.Texts(), std::vector<std::string>{std::string(AndroidSdkCore::AppUrl)});
    // The whole list is compared, so exactly one toast may appear, and it must come from the
    // French table.
    EXPECT_EQ(toasts, std::vector<std::string>{"Lien du store copié dans le presse-papiers"});
}

TEST_F(DeviceBridgeTest, AClipboardThatRefusesIsToldToThePlayer) {
    FrenchTexts texts;
    struct Refusing : Clipboard {
        // The false result is the only sign of failure the core gets, and it must choose the other
        // toast instead of adding to the success message.
        bool SetText(std::string_view) override { return false; }
    } clipboard;
    ScopedCurrent<Clipboard> use(clipboard);
    DesktopHostCore core = RecordingDesktop();
    core.ShareGame();
    EXPECT_EQ(toasts, std::vector<std::string>{"Impossible de copier le lien du store"});
}

TEST_F(DeviceBridgeTest, TheEmailOpensAMailtoAddressWithTheSubjectEncoded) {
    RecordingUrlOpener opener;
    ScopedCurrent<UrlOpener> use(opener);
    DesktopHostCore core = RecordingDesktop();
    core.ComposeEmail();
    ASSERT_EQ(opener.Opened().size(), 1u);
    const std::string& url = opener.Opened()[0];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The subject is cut off before the product name, and the next check covers the rest by
    // allowing no raw space anywhere.
    EXPECT_EQ(
        url.rfind("mailto:" + std::string(CommonConfigs::EmailPath) + "?subject=Email%20from%20the%20", 0),
        0u)
        << url;
    EXPECT_EQ(url.find(' '), std::string::npos);
    // EmailSubject itself returns plain text; the encoding is applied only when the address is put
    // together.
    EXPECT_EQ(AndroidSdkCore::EmailSubject(), "Email from the " + std::string(build::kProductName));
}

TEST_F(DeviceBridgeTest, ToastAndVibrationGoWhereTheCoreSends) {
    DesktopHostCore core = RecordingDesktop();
    core.ShowMessage("Saved");
    core.Vibrator();
    EXPECT_EQ(toasts, std::vector<std::string>{"Saved"});
    EXPECT_EQ(shakes, 1);
}

TEST_F(DeviceBridgeTest, TheNativeToastIsAShortBarAtTheBottom) {
    DesktopHostCore::ShowBottomToast("First");
    // After one second the first toast is still showing, so the single bar found below proves
    // replacement and not expiry.
    game.Advance(1.f);
    DesktopHostCore::ShowBottomToast("Second");  // replaces the first
    game.Frames(1);
    std::vector<Node*> bars;
    // Find would return one match and hide a second bar, so the root's children are counted by
    // name.
    for (const auto& c : game.root()->children())
        if (c->name() == DesktopHostCore::kToastNodeName) bars.push_back(c.get());
    ASSERT_EQ(bars.size(), 1u);
    Node* bar = bars[0];
    // Negative y lies towards the bottom. The 1920 high canvas reaches 960 units each way from its
    // centre, so a value under -500 is well into the lower half.
    EXPECT_LT(bar->position().y, -500.f);
    EXPECT_EQ(bar->GetComponentInChildren<Text>()->text(), "Second");
    EXPECT_FALSE(bar->GetComponent<Image>()->raycastTarget()) << "a toast never takes a touch";
    // The bar is still mostly opaque about half a second after the second toast. A further 2.2
    // seconds, some 2.7 in all, is past its end, so by then the node itself must be gone.
    game.Advance(0.5f);
    EXPECT_GT(bar->GetComponent<Image>()->alpha(), 0.5f);
    game.Advance(2.2f);
    EXPECT_EQ(game.root()->Find(DesktopHostCore::kToastNodeName), nullptr) << "gone after about two seconds";
}

// A vibration stands in for the phone's buzz: the screen's contents never move, so a board under the
// player's finger keeps every tile in its place (only a real window is shaken, and there is none here).
TEST_F(DeviceBridgeTest, VibrationLeavesEveryCanvasInItsPlace) {
    Node* popups = game.root()->CreateChild("PopupCanvas");
    popups->AddComponent<Canvas>();
    // The offset is not zero, so a shake that put canvases back to the origin would be noticed as
    // well as one that moved them.
    popups->SetLocalPosition({5, 7});
    DesktopHostCore::ShakeScreen();
    game.Frames(6);
    // Six frames after the first call, an overlapping one would expose code that took a displaced
    // position as the resting place.
    DesktopHostCore::ShakeScreen();  // again while it would be shaking
    // The position is checked after every single frame, since a canvas that moved and came back
    // would pass a check made only at the end.
    for (int i = 0; i < 30; ++i) {
        game.Frames(1);
        ASSERT_EQ(canvas->localPosition(), Vec3(0, 0, 0)) << "frame " << i;
        ASSERT_EQ(popups->localPosition(), Vec3(5, 7, 0)) << "frame " << i;
    }
}

TEST_F(DeviceBridgeTest, TheTabletCheckAnswersWithTheIsPadMessage) {
    // The node name matters as much as the component, because the core's answer is addressed to
    // "SystemCallback".
    canvas->CreateChild("SystemCallback")->AddComponent<SystemCallback>();
    // True comes first so that the flag has to change from its starting value, and false then
    // shows that a later answer can clear it.
    for (bool tablet : {true, false}) {
        DesktopHostCore core = RecordingDesktop(tablet);
        core.JudgePad();
        // JudgePad only queues its answer. This node has no DeviceMessagePump, so the test
        // delivers the message itself.
        EXPECT_EQ(DeviceMessages::PendingCount(), 1u);
        game.Frames(1);
        DeviceMessages::DeliverPending();
        EXPECT_EQ(Common::isPad, tablet);
    }
}

TEST_F(DeviceBridgeTest, IsPadParsesTrueOrFalseInAnyCaseAndIgnoresAnythingElse) {
    struct Case {
        const char* argument;
        bool before;
        bool after;
    };
    // Accepted words start from the opposite value, so the change is visible; " false " shows that
    // surrounding spaces are dropped. Among the ignored ones, "yes" starts true and must not
    // become false, while "1" starts false and must not become true.
    const Case cases[] = {
        {"True", false, true}, {"TRUE", false, true}, {" false ", true, false}, {"False", true, false},
        {"yes", true, true},   {"", false, false},    {"1", false, false},      {"truee", true, true},
    };
    // The receiver is used without a node because IsPad is called directly, bypassing the queue
    // and the lookup by name.
    SystemCallback receiver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        Common::isPad = c.before;
        LogRecorder log;
        receiver.IsPad(c.argument);
        EXPECT_EQ(Common::isPad, c.after);
        // The argument is logged exactly as it arrived, spaces included, even when it is then
        // ignored.
        EXPECT_TRUE(log.Has("info SystemCallback:" + std::string(c.argument)));
    }
}

TEST_F(DeviceBridgeTest, HostMessagesReachTheNamedNodeOnTheUiThreadInOrder) {
    Node* receiverNode = canvas->CreateChild("SystemCallback");
    receiverNode->AddComponent<SystemCallback>();
    receiverNode->AddComponent<DeviceMessagePump>();
    std::thread host([] {
        DeviceMessages::Send("SystemCallback", "IsPad", "True");
        DeviceMessages::Send("SystemCallback", "IsPad", "False");
        DeviceMessages::Send("SystemCallback", "IsPad", "True");
    });
    // Joining first means that all three messages are queued before the check, so the flag is
    // still false because nothing was delivered, not because the thread was slow.
    host.join();
    EXPECT_FALSE(Common::isPad) << "nothing is delivered off the UI thread";
    LogRecorder log;
    game.Frames(2);  // the pump delivers
    EXPECT_TRUE(Common::isPad);
    std::vector<std::string> seen;
    for (const auto& l : log.lines)
        if (l.rfind("info SystemCallback:", 0) == 0) seen.push_back(l);
    // The final flag alone would not prove the order, since it ends true with the first two
    // messages swapped or lost. The log shows each delivery in turn.
    EXPECT_EQ(seen, (std::vector<std::string>{"info SystemCallback:True", "info SystemCallback:False",
                                              "info SystemCallback:True"}));
}

TEST_F(DeviceBridgeTest, AMessageNobodyTakesIsLoggedAndDropped) {
    Node* hidden = canvas->CreateChild("IOSCallBack");
    hidden->AddComponent<IOSCallBack>();
    hidden->SetActive(false);
    canvas->CreateChild("SystemCallback")->AddComponent<SystemCallback>();
    LogRecorder log;
    DeviceMessages::Send("Nobody", "IsPad", "True");
    DeviceMessages::Send("SystemCallback", "Unknown", "x");
    DeviceMessages::Send("IOSCallBack", "ShowVideoCallback", "True");  // its node is inactive
    // The result counts messages that a receiver took, so it is 0 here. The queue is empty as
    // well: an undeliverable message is not kept for a later try.
    EXPECT_EQ(DeviceMessages::DeliverPending(), 0);
    EXPECT_EQ(DeviceMessages::PendingCount(), 0u);
    // The node is looked up before the method, and an inactive node counts as no node. The third
    // message therefore gets the same kind of warning as the first, although its component exists.
    EXPECT_TRUE(log.Has("warning host message IsPad(True): no active node \"Nobody\""));
    EXPECT_TRUE(log.Has("warning host message Unknown(x): \"SystemCallback\" has no such method"));
    EXPECT_TRUE(log.Has("warning host message ShowVideoCallback(True): no active node \"IOSCallBack\""));
}

TEST_F(DeviceBridgeTest, IosAdResultsLiftTheAudioPauseThenPostThenReport) {
    struct Case {
        const char* method;
        const char* argument;
        const char* event;
        bool value;
        int report;
    };
    // The method name chooses the event, and the argument decides both the posted value and the
    // report: 10 for true, 20 for false. Methods are matched by their exact spelling, so
    // "ShowRwardVideoCallback" must be sent just as it is written here.
    const Case cases[] = {
        {"ShowRwardVideoCallback", "False", "ViewAd", false, 20},
        {"ShowRwardVideoCallback", "true", "ViewAd", true, 10},
        {"ShowVideoCallback", "TRUE", "EnergyRecovery", true, 10},
        {"ShowVideoCallback", "False", "EnergyRecovery", false, 20},
    };
    canvas->CreateChild("IOSCallBack")->AddComponent<IOSCallBack>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.argument);
        NullAudioBackend audio;
        SoundChannel::SetBackend(&audio);
        audio.SetPaused(true);  // the host's ad paused the game's sound
        std::vector<std::string> order;
        IOSCallBack::postAdRecord = [&](int status) { order.push_back("report " + std::to_string(status)); };
        EventRecorder event(c.event);
        // This second listener reads the pause state at the moment of the post, which the recorded
        // values alone could not show.
        Notification::NotificationCenter::Default().Register(c.event, canvas, [&](const auto&) {
            order.push_back(audio.Paused() ? "post while paused" : "post after the pause lifted");
        });
        DeviceMessages::Send("IOSCallBack", c.method, c.argument);
        EXPECT_EQ(DeviceMessages::DeliverPending(), 1);
        EXPECT_EQ(event.values, std::vector<bool>{c.value});
        // One list takes entries from both the listener and the report callback, so comparing it
        // checks their order as well as their number.
        EXPECT_EQ(order, (std::vector<std::string>{"post after the pause lifted",
                                                   "report " + std::to_string(c.report)}));
        // The listener refers to this round's audio and order, but canvas lives on. The first two
        // rows share "ViewAd", so without this the second round would call a lambda whose
        // variables are gone.
        Notification::NotificationCenter::Default().RemoveRegister(c.event, canvas);
        // The backend is a local of this round, so it is detached before it is destroyed.
        SoundChannel::SetBackend(nullptr);
    }
}

TEST_F(DeviceBridgeTest, AnIosResultThatIsNotABoolChangesNothing) {
    IOSCallBack receiver;
    int reports = 0;
    IOSCallBack::postAdRecord = [&](int) { ++reports; };
    EventRecorder viewAd;
    // A word that does not parse must stop the callback before both the post and the report, so it
    // is not treated as a false result, which would have reported 20.
    receiver.ShowRwardVideoCallback("maybe");
    EXPECT_TRUE(viewAd.values.empty());
    EXPECT_EQ(reports, 0);
}

}  // namespace
}  // namespace ts
