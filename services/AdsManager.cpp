/*
 * Drives the ad SDK through listeners: Init starts the SDK, its completion listener loads both
 * placements, the load listeners set the flags, and the two Play methods read those flags before
 * showing anything.
 */
#include "services/AdsManager.h"

#include <memory>

#include "core/base/CommonConfigs.h"
#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "platform/ads/AdSdk.h"
#include "platform/host/Network.h"
#include "services/AdsInitializationListener.h"
#include "services/AdsLoadListener.h"
#include "services/AdsShowListener.h"
#include "services/GameToSystem.h"
#include "services/Language.h"
#include "services/LanguageKey.h"

namespace ts {

void AdsManager::Init() {
    if (IsInit) return;
    // Set before the SDK is called, so a second Init that arrives while initialisation is still
    // running returns early.
    IsInit = true;
    AdSdk::Current().Initialize(CommonConfigs::AdsAppId, false,
                                std::make_shared<AdsInitializationListener>());
}

void AdsManager::LoadRewarded() {
    AdSdk::Current().Load(CommonConfigs::AdsRewardId, std::make_shared<AdsLoadListener>());
}

void AdsManager::PlayInterstitial() {
    if (!isInterstitialLoaded) return;
    AdSdk::Current().Show(CommonConfigs::AdsInterstitialId, nullptr);
}

void AdsManager::PlayRewardVideoAd() {
    if (isLoaded) {
        AdSdk::Current().Show(CommonConfigs::AdsRewardId, std::make_shared<AdsShowListener>());
        return;
    }
    // In the player's language (English: "Advertisement loading, please try again later.").
    GameToSystem::ShowMessage(Language::GetNativeLanguage(
        Network::Current().IsReachable() ? LanguageKey::Ad_Loading : LanguageKey::Ad_NoNetwork));
    // With no show started there is no show listener to report an outcome, so the waiting screen
    // gets its answer from here.
    Notification::NotificationCenter::Default().Post(Notification::NotificationKey::ViewRewardAd, false);
}

}  // namespace ts
