/*
 * Connects both buttons and the reward-ad message when the component wakes, and takes the message
 * handler back on destruction, because that handler holds a plain this pointer.
 */
#include "play/LosePanel.h"

#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "platform/log/Log.h"

namespace ts {

using Notification::NotificationCenter;
using Notification::NotificationKey;
using Notification::NotificationMessage;

void LosePanel::Awake() {
    if (againButton) againButton->onClick().AddListener([this] { AgainButtonEvent(); });
    if (adButton) adButton->onClick().AddListener([this] { AdButtonEvent(); });
    NotificationCenter::Default().Register(
        NotificationKey::ViewRewardAd, this, [this](const NotificationMessage& m) {
            if (!m.objectInfo.has_value() || m.objectInfo.type() != typeid(bool))
                LogWarning("LosePanel: \"ViewAd\" without a bool payload");
            // Cleared whatever the message carries; a payload that is no bool only adds the
            // warning.
            _isViewAd = false;
        });
}

void LosePanel::OnDestroy() {
    NotificationCenter::Default().RemoveRegister(NotificationKey::ViewRewardAd, this);
}

}  // namespace ts
