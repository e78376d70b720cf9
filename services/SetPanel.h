#pragma once
// The settings screen (the panel "SetPanel", built over the main menu): switches for sound, music and
// vibration, a support e-mail, sharing, the store's page of more games, and a close button that fades
// back to the menu. It changes only the three switches of Common, which are not saved.
//
// At creation it wires its handlers, sets its texts, then sets the toggles from the switches (music,
// sound, vibration): a toggle stored in the panel in another state than its switch runs its handler
// once then, which for music going on restarts "GameBgm". The panel stores all three on, as the
// switches are at every start, so opening the screen normally runs no handler.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"  // Toggle.h needs it complete
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace ts {

class SetPanel : public Cloneable<SetPanel> {
public:
    void QuitEvent();
    void SoundEvent(bool isOn);
    void MusicEvent(bool isOn);
    void VibrationEvent(bool isOn);
    void ContactEvent();
    void ShareEvent();
    void MoreGameEvent();

    void Reflect(Fields& f) override {
        f("_title", _title);
        f("_musicButton", _musicButton);
        f("_quitButton", _quitButton);
        f("_soundButton", _soundButton);
        f("_vibrationButton", _vibrationButton);
        f("_contactButton", _contactButton);
        f("_shareButton", _shareButton);
        f("_moreButton", _moreButton);
        f("_moreText", _moreText);
        f("_contactText", _contactText);
        f("_shareText", _shareText);
        f("_shackText", _shackText);
        f("_soundText", _soundText);
        f("_BGMText", _BGMText);
    }

    Ref<Text> _title;  // "Set"
    Ref<Toggle> _musicButton;
    Ref<Button> _quitButton;  // its child "Text" shows "Set_Quit"
    Ref<Toggle> _soundButton;
    Ref<Toggle> _vibrationButton;
    Ref<Button> _contactButton;
    Ref<Button> _shareButton;
    Ref<Button> _moreButton;
    Ref<Text> _moreText;     // "Set_MoreGame"
    Ref<Text> _contactText;  // "Set_Contact"
    Ref<Text> _shareText;    // "Set_Share"
    Ref<Text> _shackText;    // vibration label, "Vibration"
    Ref<Text> _soundText;    // "Sound"
    Ref<Text> _BGMText;      // music label, "Music"

protected:
    void Awake() override;
};

}  // namespace ts
