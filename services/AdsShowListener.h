#pragma once
// The course of a rewarded show: the outcome becomes "ViewAd" (true only when the ad was watched to
// its end), and the next rewarded ad is loaded at once.
#include "platform/ads/AdSdk.h"

namespace ts {

class AdsShowListener : public AdShowListener {
public:
    void OnShowFailure(const std::string& placementId, AdShowError error,
                       const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowComplete(const std::string& placementId, AdShowCompletionState state) override;
};

}  // namespace ts
