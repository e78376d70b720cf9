#pragma once
// The Android host core: each operation calls one method of the app's current activity through JNI.
// The method names, argument order and types are the wire contract with the host:
//
//   shareGame(String storeUrl)                      ShareGame
//   startVibrator(long[] {0, 100}, int -1)          Vibrator (wait 0 ms, vibrate 100 ms, no repeat)
//   showMessage(String message)                     ShowMessage, a short toast
//   composeEmail(String address, String subject)    ComposeEmail, subject "Email from the <product>"
//   isPad()                                         JudgePad; the host answers with the message "IsPad"
//
// The other way, the host calls the native method registered by RegisterNatives,
//   static native void sendMessage(String receiver, String method, String argument),
// from any of its threads; the message is delivered on the UI thread (DeviceMessages).
//
// A missing method or a failed call is not reported to the game: the Java exception is cleared and
// the call is logged once per method, and the game goes on. Without an attached activity, or in a
// build without JNI, the operations do nothing.
#include <string>
#include <string_view>

#include "core/base/CommonConfigs.h"

namespace ts {

class HostCore;

class AndroidSdkCore {
public:
    AndroidSdkCore() = delete;

    // The game's own page in the app store (shared, and opened by the rate prompt).
    static constexpr std::string_view AppUrl = build::kStoreUrl;

    // The VM (a JavaVM*) and the activity (a jobject) the calls go to; keeps a global reference to the
    // activity. On a device these come from SDL_AndroidGetJNIEnv and SDL_AndroidGetActivity. The JNI
    // types are passed untyped so that this header needs no JDK (the NDK and the JDK name them apart).
    static void Attach(void* javaVm, void* activity);
    static void Detach();
    static bool IsAttached();

    static void ShareGame();
    static void Vibrator();
    static void ShowMessage(std::string_view message);
    static void ComposeEmail();
    static void JudgePad();

    // "Email from the " followed by the product name, made at call time.
    static std::string EmailSubject();

    // Registers sendMessage on the named class (for example "com/example/GameActivity") through the
    // calling thread's JNIEnv*. False when the class or its method declaration is missing (logged).
    static bool RegisterNatives(void* jniEnv, const char* className);

    // A HostCore that forwards to the operations above.
    static HostCore& Core();
};

}  // namespace ts
