#pragma once
// The game's ad façade: initialises the ad SDK once, keeps one "ready" flag per kind of ad, shows the
// ads, and turns the outcome of a rewarded ad into the notification "ViewAd" (true: the reward is due;
// false in every other case). Screens that want a reward register for "ViewAd" while they live, call
// PlayRewardVideoAd and grant the reward only for true. Interstitials answer nothing.
#include <string_view>

namespace ts {

class AdsManager {
public:
    AdsManager() = delete;

    // The SDK was asked to initialise.
    static inline bool IsInit = false;
    // A rewarded ad is loaded and ready.
    static inline bool isLoaded = false;
    // An interstitial is loaded.
    static inline bool isInterstitialLoaded = false;

    // Once, at start-up; later calls do nothing.
    static void Init();
    // Shows an interstitial when one is loaded; otherwise nothing.
    static void PlayInterstitial();
    // Shows a rewarded ad; the outcome arrives as "ViewAd". With nothing loaded: a toast (loading, or
    // no network) and "ViewAd" false at once.
    static void PlayRewardVideoAd();

    // Loads the rewarded placement again with a new listener.
    static void LoadRewarded();

    // Every flag back to its start value (tests).
    static void ResetForTests();
};

}  // namespace ts
