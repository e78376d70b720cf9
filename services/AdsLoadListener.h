#pragma once
// The end of a rewarded load: sets or clears AdsManager::isLoaded. A failed load is not retried.
#include "platform/ads/AdSdk.h"

namespace ts {

class AdsLoadListener : public AdLoadListener {
public:
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, AdLoadError error,
                          const std::string& message) override;
};

}  // namespace ts
