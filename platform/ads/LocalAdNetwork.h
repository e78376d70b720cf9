#pragma once
// The desktop's ad network: a stand-in for a real ad SDK that behaves like one, so every path of the
// game's ad code can be tried by hand and driven by tests.
//
// - Initialising and loading take a short time; results arrive later, on the UI thread.
// - A shown ad covers the whole screen (an overlay on a top node of its own, kept above everything):
//   a mock advertisement with a countdown, a skip button and, once the countdown has run out, a
//   close button. Skipping a rewarded ad forfeits the reward (it completes as Skipped).
// - While an ad shows, game time stands still (GameLoop::paused), as when a real ad covers the app.
// - The network keeps its own time (a clock independent of game time), so it still counts down
//   while the game is paused.
//
// A placement whose id contains "Rewarded" (any letter case) is a rewarded video; every other is an
// interstitial. A shown rewarded ad is used up and must be loaded again; an interstitial stays loaded.
//
// Fill modes (the --ads flag): Fill (everything works), NoFill (loads find no ad), Offline (the network
// is unreachable: initialisation, loads and shows fail, and the desktop network reports no connection),
// Fail (ads load but fail to play).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/scene/Ref.h"

namespace ts {

class DesktopNetwork;
class LocalAdView;
class Node;

enum class AdFillMode { Fill, NoFill, Offline, Fail };

// "fill", "nofill", "offline", "fail"; false for anything else.
bool ParseAdFillMode(std::string_view text, AdFillMode& out);
std::string_view ToString(AdFillMode mode);

struct LocalAdTimings {
    double initialize = 0.5;           // Initialize to its callback
    double load = 1.5;                 // Load to its callback
    double showFailure = 0.2;          // Fail mode: Show to OnShowFailure
    double rewardedLength = 10;        // countdown of a rewarded ad
    double interstitialLength = 5;     // countdown of an interstitial
    double interstitialSkipAfter = 2;  // an interstitial can be skipped after this; a rewarded at once
};

class LocalAdNetwork : public AdSdk {
public:
    // Seconds on a monotonic clock that does not stop while the game is paused.
    using Clock = std::function<double()>;
    // One fixed 1/60 s step per frame run (deterministic: tests and headless runs).
    static Clock FrameClock();
    // The wall clock (a window, where frames take what they take).
    static Clock SteadyClock();

    // `network`, when given, is forced offline in the Offline mode (and back online otherwise).
    explicit LocalAdNetwork(AdFillMode mode = AdFillMode::Fill, DesktopNetwork* network = nullptr);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    AdFillMode mode() const { return mode_; }
    void SetMode(AdFillMode mode);
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    LocalAdTimings& timings() { return timings_; }

    void Initialize(std::string_view gameId, bool testMode,
                    std::shared_ptr<AdInitializationListener> listener) override;
    void Load(std::string_view placementId, std::shared_ptr<AdLoadListener> listener) override;
    void Show(std::string_view placementId, std::shared_ptr<AdShowListener> listener) override;

    // Delivers the callbacks that are due and moves a shown ad's countdown on. The network's view
    // calls it every frame, paused or not.
    void Tick();

    bool IsInitialized() const { return initialized_; }
    bool IsLoaded(std::string_view placementId) const;
    static bool IsRewardedPlacement(std::string_view placementId);

    // --- the ad on screen ------------------------------------------------------------------
    bool IsShowing() const { return showing_.has_value(); }
    std::string ShowingPlacement() const { return showing_ ? showing_->placement : std::string(); }
    // Seconds of the countdown left (0 once it has run out, and when nothing shows).
    double Remaining() const;
    bool CanSkip() const;
    bool CanClose() const;  // the countdown has run out

    // The player's actions on the overlay. Skip and Close do nothing while not allowed.
    void Skip();
    void Close();
    void Click();

    // Ends the shown ad at once, whatever its countdown says, as the automation driver asks:
    // Complete (watched to the end), Skip (skipped), Fail (playback error). False when no ad shows.
    enum class Finish { Complete, Skip, Fail };
    bool FinishShowing(Finish how);

    // Called with true when an ad starts covering the game and false when it stops (the app
    // pauses its audio there).
    std::function<void(bool covered)> onCoverChanged;

    // The view went away (its node was destroyed) while an ad showed: the show fails.
    void ViewGone(LocalAdView* view);

private:
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    struct Placement {
        std::string id;
        bool loaded = false;
    };
    struct Showing {
        std::string placement;
        bool rewarded = false;
        std::shared_ptr<AdShowListener> listener;
        double start = 0;
        double length = 0;
        double skipAfter = 0;
        bool wasPaused = false;
    };

    double Now() const;
    void After(double seconds, std::function<void()> fn);
    Placement& PlacementFor(std::string_view id);
    void FailShow(const std::string& placement, const std::shared_ptr<AdShowListener>& listener,
                  AdShowError e, std::string message, double delay);
    void End(std::optional<AdShowCompletionState> state, std::string failure);
    LocalAdView* EnsureView();
    void RefreshView();
    void Cover();
    void RestorePause(bool wasPaused);

    AdFillMode mode_;
    DesktopNetwork* network_;
    Clock clock_;
    LocalAdTimings timings_;
    bool initialized_ = false;
    std::vector<Pending> pending_;
    uint64_t order_ = 0;
    std::vector<Placement> placements_;
    std::optional<Showing> showing_;
    Ref<Node> viewNode_;
};

}  // namespace ts
