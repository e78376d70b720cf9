/*
 * Keeps the flag by which AdsManager::PlayRewardVideoAd chooses between showing an ad and
 * answering false.
 */
#include "services/AdsLoadListener.h"

#include "services/AdsManager.h"

namespace ts {

void AdsLoadListener::OnAdLoaded(const std::string&) {
    AdsManager::isLoaded = true;
}

void AdsLoadListener::OnAdFailedToLoad(const std::string&, AdLoadError, const std::string&) {
    AdsManager::isLoaded = false;
}

}  // namespace ts
