#pragma once
// The end of the ad SDK's initialisation: on success both placements are loaded; a failure is final
// for this run (nothing is ever loaded, every rewarded request gets the toast).
#include "platform/ads/AdSdk.h"

namespace ts {

class AdsInitializationListener : public AdInitializationListener {
public:
    void OnInitializationComplete() override;
    void OnInitializationFailed(AdInitializationError error, const std::string& message) override;
};

}  // namespace ts
