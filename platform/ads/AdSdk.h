#pragma once
// The ad SDK as the game sees it: initialise once, load a placement, show a placement. Every result
// comes back later through a listener, on the UI thread, never from inside the call that asked for it.
//
// Listeners are handed over as shared pointers; the SDK keeps each one until it has delivered the last
// callback of its request, so callers can create a fresh listener per request and forget it.
#include <memory>
#include <string>
#include <string_view>

namespace ts {

enum class AdInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected, NoConnection };
enum class AdLoadError {
    Unknown,
    NotInitialized,
    NoFill,
    InternalError,
    InvalidArgument,
    Timeout,
    NoConnection
};
enum class AdShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
};
// How a show ended: the player skipped it, watched it to its end, or the SDK cannot tell.
enum class AdShowCompletionState { Skipped, Completed, Unknown };

std::string_view ToString(AdInitializationError e);
std::string_view ToString(AdLoadError e);
std::string_view ToString(AdShowError e);
std::string_view ToString(AdShowCompletionState s);

class AdInitializationListener {
public:
    virtual ~AdInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdInitializationError error, const std::string& message) = 0;
};

class AdLoadListener {
public:
    virtual ~AdLoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, AdLoadError error,
                                  const std::string& message) = 0;
};

class AdShowListener {
public:
    virtual ~AdShowListener() = default;
    virtual void OnShowFailure(const std::string& placementId, AdShowError error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, AdShowCompletionState state) = 0;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;

    virtual void Initialize(std::string_view gameId, bool testMode,
                            std::shared_ptr<AdInitializationListener> listener) = 0;
    virtual void Load(std::string_view placementId, std::shared_ptr<AdLoadListener> listener) = 0;
    // A null listener shows the ad and reports nothing.
    virtual void Show(std::string_view placementId, std::shared_ptr<AdShowListener> listener) = 0;

    // The installed SDK, or the desktop's local ad network (filling every request) when none is.
    static AdSdk& Current();
    static AdSdk* SetCurrent(AdSdk* sdk);
};

}  // namespace ts
