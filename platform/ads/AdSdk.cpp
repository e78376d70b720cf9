/*
 * Holds the program-wide choice of ad SDK and turns the SDK's enums into upper-case text. Current
 * reads the pointer that SetCurrent writes and falls back to a local ad network while it is null.
 * The ToString results are views of string literals, so they stay valid for the whole run.
 */
#include "platform/ads/AdSdk.h"

#include "platform/ads/LocalAdNetwork.h"

namespace ts {
namespace {
// Returns the slot by reference so that SetCurrent can assign through it.
AdSdk*& Installed() {
    static AdSdk* sdk = nullptr;
    return sdk;
}
}  // namespace

AdSdk& AdSdk::Current() {
    if (AdSdk* s = Installed()) return *s;
    // Built when a call first finds nothing installed, then kept, so its state survives another
    // SDK being installed and removed.
    static LocalAdNetwork desktop;
    return desktop;
}

// Only the pointer is stored: the caller must keep the SDK alive while it is installed. The
// returned pointer lets the caller put the earlier one back; null brings back the local network.
AdSdk* AdSdk::SetCurrent(AdSdk* sdk) {
    AdSdk* previous = Installed();
    Installed() = sdk;
    return previous;
}

std::string_view ToString(AdInitializationError e) {
    switch (e) {
        case AdInitializationError::Unknown:
            return "UNKNOWN";
        case AdInitializationError::InternalError:
            return "INTERNAL_ERROR";
        case AdInitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case AdInitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
        case AdInitializationError::NoConnection:
            return "NO_CONNECTION";
    }
    // Reached only by a value outside the enum. Without a default label, compilers can warn about
    // an enumerator that has no case.
    return "UNKNOWN";
}

std::string_view ToString(AdLoadError e) {
    switch (e) {
        case AdLoadError::Unknown:
            return "UNKNOWN";
        case AdLoadError::NotInitialized:
            return "NOT_INITIALIZED";
        case AdLoadError::NoFill:
            return "NO_FILL";
        case AdLoadError::InternalError:
            return "INTERNAL_ERROR";
        case AdLoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case AdLoadError::Timeout:
            return "TIMEOUT";
        case AdLoadError::NoConnection:
            return "NO_CONNECTION";
    }
    return "UNKNOWN";
}

std::string_view ToString(AdShowError e) {
    switch (e) {
        case AdShowError::Unknown:
            return "UNKNOWN";
        case AdShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case AdShowError::NotReady:
            return "NOT_READY";
        case AdShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case AdShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case AdShowError::NoConnection:
            return "NO_CONNECTION";
        case AdShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case AdShowError::InternalError:
            return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

std::string_view ToString(AdShowCompletionState s) {
    switch (s) {
        case AdShowCompletionState::Skipped:
            return "SKIPPED";
        case AdShowCompletionState::Completed:
            return "COMPLETED";
        case AdShowCompletionState::Unknown:
            return "UNKNOWN";
    }
    return "UNKNOWN";
}

}  // namespace ts
