/*
 * Turns the SDK's answer into the flag that AdsManager::PlayInterstitial checks first; placement
 * id and error details are ignored.
 */
#include "services/AdsLoadInterstitialListener.h"

#include "services/AdsManager.h"

namespace ts {

void AdsLoadInterstitialListener::OnAdLoaded(const std::string&) {
    AdsManager::isInterstitialLoaded = true;
}

void AdsLoadInterstitialListener::OnAdFailedToLoad(const std::string&, AdLoadError, const std::string&) {
    AdsManager::isInterstitialLoaded = false;
}

}  // namespace ts
