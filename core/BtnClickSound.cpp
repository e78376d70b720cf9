#include "core/BtnClickSound.h"

#include "platform/ui/Button.h"
#include "services/SoundManager.h"
#include "services/SoundType.h"

namespace ts {
namespace {

// One handler shared by every button with a click sound.
void PlayClick() {
    if (SoundManager::instance) SoundManager::instance->Play(SoundType::Btn, 1.f);
}

}  // namespace

void BtnClickSound::Awake() {
    if (Button* button = node()->GetComponent<Button>()) button->onClick().AddListener(&PlayClick);
}

}  // namespace ts
