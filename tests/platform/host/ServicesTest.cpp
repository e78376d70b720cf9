#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/host/Clipboard.h"
#include "platform/host/DesktopNetwork.h"
#include "platform/host/FakeNetwork.h"
#include "platform/host/Network.h"
#include "platform/host/RecordingClipboard.h"
#include "platform/host/ScopedCurrent.h"
#include "platform/host/SdlClipboard.h"
#include "tests/platform/host/LogCapture.h"

namespace ts {
namespace {

TEST(Network, DesktopIsOnlineUnlessForcedOffAndTheCurrentOneIsReplaceable) {
    DesktopNetwork desktop;
    EXPECT_TRUE(desktop.IsReachable());
    desktop.SetForcedOffline(true);
    EXPECT_FALSE(desktop.IsReachable());

    EXPECT_TRUE(Network::Current().IsReachable());
    FakeNetwork offline(false);
    {
        ScopedCurrent<Network> use(offline);
        EXPECT_FALSE(Network::Current().IsReachable());
    }
    EXPECT_TRUE(Network::Current().IsReachable());
}

TEST(SdlClipboard, SetsTheTextWhenVideoRunsAndLogsWhenItDoesNot) {
    testing_support::LogCapture log;
    SdlClipboard clipboard;
    // This needs SDL video to be off, so nothing earlier in the process may have left it running.
    EXPECT_FALSE(clipboard.SetText("before video"));
    EXPECT_EQ(log.Count("Clipboard: could not set the text"), 1);

    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The last three bytes are one Chinese character in UTF-8, so the text must pass through byte
    // for byte.
    EXPECT_TRUE(clipboard.SetText("https://example.org/store \xE4\xB8\xAD"));
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "https://example.org/store \xE4\xB8\xAD");
    // SDL hands over this memory, and the caller must release it with SDL_free.
    SDL_free(text);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(Clipboard, CurrentIsReplaceable) {
    RecordingClipboard recording;
    ScopedCurrent<Clipboard> use(recording);
    EXPECT_TRUE(Clipboard::Current().SetText("one"));
    EXPECT_TRUE(Clipboard::Current().SetText("two"));
    // Both texts are kept in call order; the second does not replace the first.
    EXPECT_EQ(recording.Texts(), (std::vector<std::string>{"one", "two"}));
}

}  // namespace
}  // namespace ts
