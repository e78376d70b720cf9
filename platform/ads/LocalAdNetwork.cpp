/*
 * Answers ad requests by queueing closures stamped with a due time and running them from Tick,
 * which the view node calls each frame. Initialize, Load and Show therefore all make sure that a
 * view exists. A show needs an initialised network and a loaded placement; the one ad on screen
 * then lives in showing_ until Skip, Close, FinishShowing or ViewGone passes it to End, which
 * lifts the pause and reports the result. Listener calls go through the queue, except the failure
 * ViewGone reports directly.
 */
#include "platform/ads/LocalAdNetwork.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/ads/LocalAdView.h"
#include "platform/host/DesktopNetwork.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/time/GameLoop.h"
#include "platform/time/Time.h"

namespace ts {

// The match is exact and case-sensitive; on a miss `out` keeps the value the caller put there.
bool ParseAdFillMode(std::string_view text, AdFillMode& out) {
    static constexpr std::pair<std::string_view, AdFillMode> kModes[] = {
        {"fill", AdFillMode::Fill},
        {"nofill", AdFillMode::NoFill},
        {"offline", AdFillMode::Offline},
        {"fail", AdFillMode::Fail},
    };
    for (const auto& [name, mode] : kModes)
        if (text == name) {
            out = mode;
            return true;
        }
    return false;
}

std::string_view ToString(AdFillMode mode) {
    switch (mode) {
        case AdFillMode::Fill:
            return "fill";
        case AdFillMode::NoFill:
            return "nofill";
        case AdFillMode::Offline:
            return "offline";
        case AdFillMode::Fail:
            return "fail";
    }
    return "fill";
}

// Derived from the frame count, so frame 90 reads 1.5 s however long the frames really took.
LocalAdNetwork::Clock LocalAdNetwork::FrameClock() {
    return [] { return static_cast<double>(Time::Frame()) / 60.0; };
}

// Counts from the moment the clock is made: the lambda holds its own copy of `start`.
LocalAdNetwork::Clock LocalAdNetwork::SteadyClock() {
    const auto start = std::chrono::steady_clock::now();
    return
        [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

LocalAdNetwork::LocalAdNetwork(AdFillMode mode, DesktopNetwork* network)
    : mode_(mode), network_(network), clock_(FrameClock()) {
    // mode_ is already set; this call is what passes the offline state on to the network.
    SetMode(mode);
}

// Callbacks still in the queue are dropped unrun. They capture `this`, so none may outlive the
// network.
LocalAdNetwork::~LocalAdNetwork() {
    if (showing_) {
        // Nobody is left to tell; the game must not stay frozen behind a vanished ad.
        RestorePause(showing_->wasPaused);
        showing_.reset();
    }
    if (Node* node = viewNode_.get()) {
        if (auto* view = node->GetComponent<LocalAdView>()) view->Detach();
        Destroy(node);
    }
}

// Initialisation and loaded flags survive a mode change, so an interstitial loaded under Fill can
// still be shown after a spell of Offline. Requests already queued see the new mode, because they
// read mode_ when they are delivered.
void LocalAdNetwork::SetMode(AdFillMode mode) {
    mode_ = mode;
    if (network_) network_->SetForcedOffline(mode == AdFillMode::Offline);
}

double LocalAdNetwork::Now() const {
    // Without a clock, time stands at 0: callbacks queued with no delay still run, while delayed
    // ones do not come due.
    return clock_ ? clock_() : 0.0;
}

// The due time is an absolute reading of the current clock, so a clock with another origin should
// be set before anything is queued.
void LocalAdNetwork::After(double seconds, std::function<void()> fn) {
    pending_.push_back({Now() + seconds, order_++, std::move(fn)});
}

bool LocalAdNetwork::IsRewardedPlacement(std::string_view placementId) {
    static constexpr std::string_view kWord = "rewarded";
    // Only the placement's letters are lowered, so kWord must stay in lower case. The cast matters
    // because tolower is undefined for negative char values.
    auto it = std::search(placementId.begin(), placementId.end(), kWord.begin(), kWord.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return it != placementId.end();
}

// Adds an unloaded entry for an unknown id. The reference holds only until the next addition,
// which may move the vector's elements.
LocalAdNetwork::Placement& LocalAdNetwork::PlacementFor(std::string_view id) {
    for (auto& p : placements_)
        if (p.id == id) return p;
    placements_.push_back({std::string(id)});
    return placements_.back();
}

bool LocalAdNetwork::IsLoaded(std::string_view placementId) const {
    for (const auto& p : placements_)
        if (p.id == placementId) return p.loaded;
    return false;
}

void LocalAdNetwork::Initialize(std::string_view gameId, bool testMode,
                                std::shared_ptr<AdInitializationListener> listener) {
    // The view drives Tick. If no scene is running the request stays queued until a later request
    // manages to build a view.
    EnsureView();
    // The game id is an identifier of the build: it is checked, never logged.
    const bool validId = !gameId.empty() && std::all_of(gameId.begin(), gameId.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
    LogInfo(std::string("ads: local ad network initialising (") + std::string(ToString(mode_)) +
            (testMode ? ", test mode)" : ")"));
    // The id is checked beforehand because the string_view may be dead when the callback runs;
    // only the verdict is captured. The listener is held by value, which keeps it alive until
    // then.
    After(timings_.initialize, [this, validId, listener] {
        if (!validId) {
            LogWarning("ads: initialisation failed: the game id must be decimal digits");
            if (listener)
                listener->OnInitializationFailed(AdInitializationError::InvalidArgument, "invalid game id");
        } else if (mode_ == AdFillMode::Offline) {
            LogWarning("ads: initialisation failed: the ad network cannot be reached");
            if (listener)
                listener->OnInitializationFailed(AdInitializationError::NoConnection,
                                                 "the ad network cannot be reached");
        } else {
            initialized_ = true;
            if (listener) listener->OnInitializationComplete();
        }
    });
}

void LocalAdNetwork::Load(std::string_view placementId, std::shared_ptr<AdLoadListener> listener) {
    EnsureView();
    std::string id(placementId);
    After(timings_.load, [this, id, listener] {
        auto fail = [&](AdLoadError e, const std::string& message) {
            LogInfo("ads: " + id + " did not load: " + message);
            if (listener) listener->OnAdFailedToLoad(id, e, message);
        };
        // Checked at delivery, not at the call: with the default timings a Load made right after
        // Initialize succeeds, since initialisation finishes at 0.5 s and the load is answered at
        // 1.5 s.
        if (!initialized_) return fail(AdLoadError::NotInitialized, "the ad network is not initialised");
        if (id.empty()) return fail(AdLoadError::InvalidArgument, "no placement id");
        if (mode_ == AdFillMode::Offline)
            return fail(AdLoadError::NoConnection, "the ad network cannot be reached");
        if (mode_ == AdFillMode::NoFill) return fail(AdLoadError::NoFill, "no ad available");
        // Set before the listener is told, so that OnAdLoaded may call Show straight away.
        PlacementFor(id).loaded = true;
        if (listener) listener->OnAdLoaded(id);
    });
}

void LocalAdNetwork::FailShow(const std::string& placement, const std::shared_ptr<AdShowListener>& listener,
                              AdShowError e, std::string message, double delay) {
    LogInfo("ads: " + placement + " cannot show: " + message);
    if (!listener) return;
    // Even a delay of 0 goes through the queue, so the listener is not called from inside Show.
    After(delay, [placement, listener, e, message] { listener->OnShowFailure(placement, e, message); });
}

void LocalAdNetwork::Show(std::string_view placementId, std::shared_ptr<AdShowListener> listener) {
    EnsureView();  // also what delivers a failure
    std::string id(placementId);
    // Refusals from here to the loaded check leave the placement as it was, so a rewarded ad
    // refused because another is showing remains loaded.
    if (showing_) return FailShow(id, listener, AdShowError::AlreadyShowing, "an ad is already showing", 0);
    if (!initialized_)
        return FailShow(id, listener, AdShowError::NotInitialized, "the ad network is not initialised", 0);
    if (mode_ == AdFillMode::Offline)
        return FailShow(id, listener, AdShowError::NoConnection, "the ad network cannot be reached", 0);
    Placement& placement = PlacementFor(id);
    if (!placement.loaded)
        return FailShow(id, listener, AdShowError::NotReady, "the placement is not loaded", 0);

    const bool rewarded = IsRewardedPlacement(id);
    if (rewarded) placement.loaded = false;  // a rewarded video is watched once; the next needs a load
    // Comes after the rewarded load is used up: a video that fails to play also needs a new load.
    if (mode_ == AdFillMode::Fail)
        return FailShow(id, listener, AdShowError::VideoPlayerError, "the video could not be played",
                        timings_.showFailure);
    LocalAdView* view = EnsureView();
    if (!view)
        return FailShow(id, listener, AdShowError::InternalError, "there is no screen to show it on", 0);

    Showing s;
    s.placement = id;
    s.rewarded = rewarded;
    s.listener = std::move(listener);
    s.start = Now();
    s.length = rewarded ? timings_.rewardedLength : timings_.interstitialLength;
    s.skipAfter = rewarded ? 0 : timings_.interstitialSkipAfter;
    showing_ = std::move(s);
    // Needs showing_ to be filled in already, as it stores the earlier pause state there.
    Cover();
    view->Open(rewarded);
    RefreshView();
    LogInfo("ads: showing " + id);
    // Queued before any ending can be, so OnShowStart precedes OnShowComplete even when both are
    // delivered in one tick.
    if (auto l = showing_->listener) After(0, [l, id] { l->OnShowStart(id); });
}

void LocalAdNetwork::Tick() {
    // Every frame of every screen comes here: with nothing due and no ad up, the clock (a call out
    // of the browser's wasm on the web) is not read at all.
    if (pending_.empty() && !showing_) return;
    const double now = Now();
    // Only what is due now; callbacks that ask for more are answered at a later tick.
    std::vector<Pending> due;
    // Due entries are moved out before any of them runs, because a callback may call After and so
    // change pending_ during the loop.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Requests due at the same instant run in the order they were made; std::sort alone does not
    // keep equal elements in order. After a long frame, one due at 0.5 s still runs before one due
    // at 1.5 s.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& p : due) p.fn();

    RefreshView();
}

void LocalAdNetwork::RefreshView() {
    if (!showing_) return;
    Node* node = viewNode_.get();
    auto* view = node ? node->GetComponent<LocalAdView>() : nullptr;
    if (!view) return;
    LocalAdViewState st;
    // For an interstitial with the default timings, 1.5 s in: remaining is 3.5, skipIn is 0.5, and
    // neither button is allowed yet.
    st.elapsed = Now() - showing_->start;
    st.remaining = Remaining();
    st.skipIn = std::max(0.0, showing_->skipAfter - st.elapsed);
    st.canSkip = CanSkip();
    st.canClose = CanClose();
    st.rewarded = showing_->rewarded;
    view->Refresh(st);
}

double LocalAdNetwork::Remaining() const {
    if (!showing_) return 0;
    return std::max(0.0, showing_->length - (Now() - showing_->start));
}

bool LocalAdNetwork::CanClose() const {
    return showing_ && Remaining() <= 0;
}

// Skipping and closing exclude each other: a default interstitial can be skipped from 2 s up to 5
// s and closed from then on, so an ad watched to its end cannot be reported as Skipped.
bool LocalAdNetwork::CanSkip() const {
    return showing_ && !CanClose() && Now() - showing_->start >= showing_->skipAfter;
}

void LocalAdNetwork::Skip() {
    if (CanSkip()) End(AdShowCompletionState::Skipped, {});
}

void LocalAdNetwork::Close() {
    if (CanClose()) End(AdShowCompletionState::Completed, {});
}

// A tap is reported but does not end the ad or stop its countdown.
void LocalAdNetwork::Click() {
    if (!showing_) return;
    LogInfo("ads: the player tapped the ad " + showing_->placement);
    if (auto l = showing_->listener) {
        std::string id = showing_->placement;
        After(0, [l, id] { l->OnShowClick(id); });
    }
}

bool LocalAdNetwork::FinishShowing(Finish how) {
    if (!showing_) return false;
    switch (how) {
        case Finish::Complete:
            End(AdShowCompletionState::Completed, {});
            break;
        case Finish::Skip:
            End(AdShowCompletionState::Skipped, {});
            break;
        case Finish::Fail:
            End(std::nullopt, "the video stopped playing");
            break;
    }
    return true;
}

// Requires a shown ad; callers check showing_ first. A state means a normal ending, nullopt a
// playback failure described by `failure`. showing_ is emptied before anything else, so code
// reached from here, such as onCoverChanged, already sees no ad showing.
void LocalAdNetwork::End(std::optional<AdShowCompletionState> state, std::string failure) {
    Showing s = std::move(*showing_);
    showing_.reset();
    if (Node* node = viewNode_.get())
        if (auto* view = node->GetComponent<LocalAdView>()) view->CloseOverlay();
    RestorePause(s.wasPaused);
    LogInfo("ads: " + s.placement +
            (state ? " closed: " + std::string(ToString(*state)) : " failed: " + failure));
    if (!s.listener) return;
    auto l = s.listener;
    std::string id = s.placement;
    if (state) {
        After(0, [l, id, st = *state] { l->OnShowComplete(id, st); });
    } else {
        After(0, [l, id, failure] { l->OnShowFailure(id, AdShowError::VideoPlayerError, failure); });
    }
}

// Game time stands still while an ad covers the game, as it does behind a real one.
void LocalAdNetwork::Cover() {
    // The earlier pause state is kept so that a game paused before the ad is still paused after
    // it.
    GameLoop* loop = GameLoop::Current();
    if (showing_) showing_->wasPaused = loop && loop->paused;
    if (loop) loop->paused = true;
    if (onCoverChanged) onCoverChanged(true);
}

void LocalAdNetwork::RestorePause(bool wasPaused) {
    if (GameLoop* loop = GameLoop::Current()) loop->paused = wasPaused;
    if (onCoverChanged) onCoverChanged(false);
}

void LocalAdNetwork::ViewGone(LocalAdView* view) {
    // A view other than the current one is ignored, so its end cannot fail an ad shown elsewhere.
    if (!viewNode_ || viewNode_.get() != view->node()) return;
    viewNode_.Reset();
    if (!showing_) return;
    // Told at once: with the view gone nothing ticks until the next request builds a new one.
    std::shared_ptr<AdShowListener> listener = std::move(showing_->listener);
    std::string id = showing_->placement;
    End(std::nullopt, "the ad view went away");
    if (listener) listener->OnShowFailure(id, AdShowError::VideoPlayerError, "the ad view went away");
}

// Returns the existing view or builds one; null only when no scene is running.
LocalAdView* LocalAdNetwork::EnsureView() {
    if (Node* node = viewNode_.get())
        if (auto* view = node->GetComponent<LocalAdView>()) return view;
    World* world = World::Current();
    if (!world) {
        LogWarning("ads: no scene is running; the local ad network waits for one");
        return nullptr;
    }
    // A top node of its own, after every canvas of the scene (the game's, its pop-ups', its toasts'), so
    // that the ad is drawn over all of them and takes every touch first.
    LocalAdView* view = LocalAdView::Create(world->root(), this);
    viewNode_ = view->node();
    return view;
}

}  // namespace ts
