#pragma once
// The game's ad façade: initialises the ad SDK once, keeps one "ready" flag per kind of ad, shows the
// ads, and turns the outcome of a rewarded ad into the notification "ViewAd" (true: the reward is due;
// false in every other case). Screens that want a reward register for "ViewAd" while they live, call
// PlayRewardVideoAd and grant the reward only for true. Interstitials answer nothing.
#include <string_view>

#include "platform/scene/WorldServices.h"

namespace ts {

// One game's ad flags, kept by its world; AdsManager's fields of the same names reach them.
struct AdsState {
    bool IsInit = false;
    bool isLoaded = false;
    bool isInterstitialLoaded = false;
};

class AdsManager {
public:
    AdsManager() = delete;

    // The SDK was asked to initialise.
    static inline WorldField<AdsState, bool, &AdsState::IsInit> IsInit;
    // A rewarded ad is loaded and ready.
    static inline WorldField<AdsState, bool, &AdsState::isLoaded> isLoaded;
    // An interstitial is loaded.
    static inline WorldField<AdsState, bool, &AdsState::isInterstitialLoaded> isInterstitialLoaded;

    // Once, at start-up; later calls do nothing.
    static void Init();
    // Shows an interstitial when one is loaded; otherwise nothing.
    static void PlayInterstitial();
    // Shows a rewarded ad; the outcome arrives as "ViewAd". With nothing loaded: a toast (loading, or
    // no network) and "ViewAd" false at once.
    static void PlayRewardVideoAd();

    // Loads the rewarded placement again with a new listener.
    static void LoadRewarded();
};

}  // namespace ts
