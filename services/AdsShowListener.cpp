/*
 * A show that fails or completes clears AdsManager::isLoaded, posts its result under ViewRewardAd
 * and requests the next ad, while start and click change nothing.
 */
#include "services/AdsShowListener.h"

#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "platform/log/Log.h"
#include "services/AdsManager.h"

namespace ts {

using Notification::NotificationCenter;
using Notification::NotificationKey;

// A failed show posts false just as a skipped one does, so a receiver waiting for the result gets
// an answer.
void AdsShowListener::OnShowFailure(const std::string&, AdShowError, const std::string&) {
    AdsManager::isLoaded = false;
    NotificationCenter::Default().Post(NotificationKey::ViewRewardAd, false);
    AdsManager::LoadRewarded();
}

void AdsShowListener::OnShowStart(const std::string&) {}

void AdsShowListener::OnShowClick(const std::string&) {}

// Skipped and Unknown both post false, but Unknown also logs an error; a Completed ad posts true.
// The request for the next ad follows the switch whatever the state was.
void AdsShowListener::OnShowComplete(const std::string&, AdShowCompletionState state) {
    switch (state) {
        case AdShowCompletionState::Skipped:
            NotificationCenter::Default().Post(NotificationKey::ViewRewardAd, false);
            break;
        case AdShowCompletionState::Unknown:
            NotificationCenter::Default().Post(NotificationKey::ViewRewardAd, false);
            LogWarning("The ad did not finish due to an error.");
            break;
        case AdShowCompletionState::Completed:
            LogWarning("The ad Finished.");
            NotificationCenter::Default().Post(NotificationKey::ViewRewardAd, true);
            break;
    }
    // The next ad loads now; its callback, which comes later, sets the flag again.
    AdsManager::LoadRewarded();
    AdsManager::isLoaded = false;
}

}  // namespace ts
