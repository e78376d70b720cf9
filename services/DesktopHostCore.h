#pragma once
// The desktop's stand-in for the host operating system:
// - share copies the store address to the clipboard and says so in a toast;
// - vibration shakes the game's window briefly, as a phone buzzes in the hand: what the window shows
//   stays put inside it, so a board never jumps under the finger (headless or full screen, nothing moves);
// - the native toast is a short bar near the bottom of the screen, gone after two seconds;
// - e-mail opens a mailto: address with the subject URL-encoded (through OpenUrl: checked, no shell);
// - the tablet check answers with the host message "IsPad": a window at least 3:4 wide is a tablet.
//
// Where the toast, the shake and the tablet answer go can be replaced (tests record them).
#include <functional>
#include <string>
#include <string_view>

#include "services/HostCore.h"

namespace ts {

class DesktopHostCore : public HostCore {
public:
    struct Outputs {
        std::function<void(std::string_view message)> toast = ShowBottomToast;
        std::function<void()> shake = ShakeScreen;
        std::function<bool()> isTablet = WindowIsTabletShaped;
    };

    DesktopHostCore() = default;
    explicit DesktopHostCore(Outputs outputs) : outputs_(std::move(outputs)) {}

    void ShareGame() override;
    void Vibrator() override;
    void ShowMessage(std::string_view message) override;
    void ComposeEmail() override;
    void JudgePad() override;

    // Vibrations asked of this host since start (the automation driver's `expect vibrated`).
    static inline int vibrations = 0;
    static constexpr float kToastSeconds = 2.0f;
    static constexpr const char* kToastNodeName = "NativeToast";

    // "mailto:<support address>?subject=Email%20from%20the%20<product>".
    static std::string MailtoAddress();
    // The bar, on a top node of the scene in front of every canvas; a new one replaces the old.
    static void ShowBottomToast(std::string_view message);
    // A short side-to-side shake of the game's window, when it has one that can move.
    static void ShakeScreen();
    // The renderer's window is at least 3:4 wide (an iPad is 3:4, phones are 9:16 or narrower).
    static bool WindowIsTabletShaped();

private:
    Outputs outputs_;
};

}  // namespace ts
