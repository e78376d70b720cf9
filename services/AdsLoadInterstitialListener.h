#pragma once
// The end of the interstitial load: sets or clears AdsManager::isInterstitialLoaded. Not retried.
#include "platform/ads/AdSdk.h"

namespace ts {

class AdsLoadInterstitialListener : public AdLoadListener {
public:
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, AdLoadError error,
                          const std::string& message) override;
};

}  // namespace ts
