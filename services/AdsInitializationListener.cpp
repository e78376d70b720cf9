/*
 * Holds the first loads back until the SDK reports that it is ready; each placement gets its own
 * listener, which records the result in the matching AdsManager flag.
 */
#include "services/AdsInitializationListener.h"

#include <memory>

#include "core/base/CommonConfigs.h"
#include "platform/log/Log.h"
#include "services/AdsLoadInterstitialListener.h"
#include "services/AdsManager.h"

namespace ts {

void AdsInitializationListener::OnInitializationComplete() {
    LogInfo("OnInitializationComplete");
    AdsManager::LoadRewarded();
    AdSdk::Current().Load(CommonConfigs::AdsInterstitialId, std::make_shared<AdsLoadInterstitialListener>());
}

void AdsInitializationListener::OnInitializationFailed(AdInitializationError, const std::string&) {}

}  // namespace ts
