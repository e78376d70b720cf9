#pragma once
// What the game asks of the device's operating system, behind one interface: the desktop build
// answers with DesktopHostCore, an Android build with AndroidSdkCore's JNI calls. GameToSystem is the
// façade game code calls; it forwards here.
#include <string_view>

namespace ts {

class HostCore {
public:
    virtual ~HostCore() = default;

    // Offers the game's store page to the system's share function.
    virtual void ShareGame() = 0;
    // One short vibration.
    virtual void Vibrator() = 0;
    // A short native toast.
    virtual void ShowMessage(std::string_view message) = 0;
    // A new e-mail to the support address.
    virtual void ComposeEmail() = 0;
    // Asks whether the device is a tablet; the answer comes later as the host message "IsPad".
    virtual void JudgePad() = 0;

    // The installed core, or the desktop one when none is.
    static HostCore& Current();
    static HostCore* SetCurrent(HostCore* core);
};

}  // namespace ts
