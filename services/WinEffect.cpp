/*
 * Plays the cheer if a sound manager exists, then starts the linked ribbon, or logs a warning when
 * none is set.
 */
#include "services/WinEffect.h"

#include "platform/log/Log.h"
#include "services/Ribbon.h"
#include "services/SoundManager.h"

namespace ts {

void WinEffect::Show() {
    if (SoundManager::instance) SoundManager::instance->Play(kCheers, 1.f);
    if (Ribbon* ribbon = _ribbon.get()) {
        ribbon->Show();
    } else {
        LogWarning("WinEffect: " + node()->Path() + " has no ribbon to start");
    }
}

}  // namespace ts
