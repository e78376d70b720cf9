/*
 * Sets up the settings screen from the references the panel holds, then passes each control's
 * event on to another service. Awake does the setup in a fixed order: handlers, texts, mirroring
 * for Arabic, toggle states. The panel keeps no switch state itself: its toggles start from the
 * flags of Common and change them through SoundManager. An empty reference is skipped, not treated
 * as an error.
 */
#include "services/SetPanel.h"

#include "core/base/Common.h"
#include "core/base/CommonConfigs.h"
#include "core/base/TextFit.h"
#include "core/base/UIFactory.h"
#include "core/base/UIGradient.h"
#include "platform/host/Locale.h"
#include "platform/host/UrlOpener.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "services/GameToSystem.h"
#include "services/Language.h"
#include "services/LanguageKey.h"
#include "services/SoundManager.h"

namespace ts {
namespace {

// Labels shrink to fit their rectangles in every language, down to this size.
constexpr int kMinFontSize = 28;

void SetLabel(Text* text, std::string_view key) {
    if (!text) return;
    // The text is replaced before fitting, because it is the translated string that has to fit;
    // the label's present font size goes in as the starting size.
    text->SetText(Language::GetNativeLanguage(key));
    FitText(*text, text->fontSize(), kMinFontSize);
}

// Arabic reads from the right: each row shows its icon and label on the right, its switch or arrow
// on the left, and the arrow ("Go") points left.
void MirrorRow(Node* row) {
    if (!row) return;
    for (const auto& child : row->children()) {
        Vec3 p = child->localPosition();
        // Negating x mirrors the child about the row's own origin: one at x = -200 moves to 200 at
        // the same height. A second pass would put it back, so a row must be mirrored only once.
        child->SetLocalPosition({-p.x, p.y, p.z});
        if (Text* text = child->GetComponent<Text>()) {
            // One chain, not two separate tests: otherwise a left-aligned text would turn right
            // and then left again. Any other alignment stays as it is.
            if (text->alignment() == TextAlign::Left) {
                text->SetAlignment(TextAlign::Right);
            } else if (text->alignment() == TextAlign::Right) {
                text->SetAlignment(TextAlign::Left);
            }
        }
        if (child->name() == "Go") {
            // A negative x scale flips the arrow's picture in place.
            Vec3 s = child->localScale();
            child->SetLocalScale({-s.x, s.y, s.z});
        }
    }
}

bool RightToLeft() {
    return Language::CodeFor(Locale::Current().Language()) == "arabic";
}

}  // namespace

void SetPanel::Awake() {
    // 1. Handlers first, so that setting the toggles below runs a handler wherever the panel's state
    // differs from the switch.
    if (Button* b = _quitButton.get()) b->onClick().AddListener([this] { QuitEvent(); });
    if (Toggle* t = _soundButton.get()) t->onValueChanged().AddListener([this](bool on) { SoundEvent(on); });
    if (Toggle* t = _vibrationButton.get())
        t->onValueChanged().AddListener([this](bool on) { VibrationEvent(on); });
    if (Button* b = _contactButton.get()) b->onClick().AddListener([this] { ContactEvent(); });
    if (Button* b = _shareButton.get()) b->onClick().AddListener([this] { ShareEvent(); });
    if (Button* b = _moreButton.get()) b->onClick().AddListener([this] { MoreGameEvent(); });
    if (Toggle* t = _musicButton.get()) t->onValueChanged().AddListener([this](bool on) { MusicEvent(on); });

    // 2. Texts.
    SetLabel(_title.get(), LanguageKey::Set);
    if (Button* b = _quitButton.get()) {
        Node* label = b->node()->Find("Text");
        SetLabel(label ? label->GetComponent<Text>() : nullptr, LanguageKey::Set_Quit);
    }
    SetLabel(_moreText.get(), LanguageKey::Set_MoreGame);
    SetLabel(_contactText.get(), LanguageKey::Set_Contact);
    SetLabel(_shareText.get(), LanguageKey::Set_Share);
    SetLabel(_shackText.get(), LanguageKey::Vibration);
    SetLabel(_soundText.get(), LanguageKey::Sound);
    SetLabel(_BGMText.get(), LanguageKey::Music);

    // The title and the quit button are not in the list and keep their places. A control that is
    // not set gives a null row, which MirrorRow skips.
    if (RightToLeft()) {
        for (Node* row :
             {_musicButton ? _musicButton->node() : nullptr, _soundButton ? _soundButton->node() : nullptr,
              _vibrationButton ? _vibrationButton->node() : nullptr,
              _contactButton ? _contactButton->node() : nullptr,
              _shareButton ? _shareButton->node() : nullptr, _moreButton ? _moreButton->node() : nullptr})
            MirrorRow(row);
    }

    // 3. Toggles from the switches: music, sound, vibration.
    if (Toggle* t = _musicButton.get()) t->SetIsOn(Common::isMusic);
    if (Toggle* t = _soundButton.get()) t->SetIsOn(Common::isSound);
    if (Toggle* t = _vibrationButton.get()) t->SetIsOn(Common::isVibration);
}

void SetPanel::QuitEvent() {
    // The closure holds a Ref to the node instead of `this`, since the panel may be gone by the
    // time the fade runs it; it then finds null and does nothing.
    Ref<Node> panel = node();
    auto close = [panel] {
        Node* n = panel.get();
        if (!n) return;
        if (UIFactory::instance) {
            UIFactory::instance->DestoryGo(n);
        } else {
            Destroy(n);
        }
    };
    if (UIGradient::instance) {
        UIGradient::instance->Show(close);
    } else {
        LogWarning("SetPanel: no screen fade; the settings close at once");
        close();
    }
}

void SetPanel::SoundEvent(bool isOn) {
    SoundManager::SoundSwitch(isOn);
}

// Unlike the other two switches, this one can act at once: besides setting the flag, SoundManager
// starts or stops the music.
void SetPanel::MusicEvent(bool isOn) {
    SoundManager::MusicSwitch(isOn);
}

void SetPanel::VibrationEvent(bool isOn) {
    SoundManager::VibrationSwitch(isOn);
}

void SetPanel::ContactEvent() {
    GameToSystem::ComposeEmail();
}

void SetPanel::ShareEvent() {
    GameToSystem::ShareGame();
}

void SetPanel::MoreGameEvent() {
    OpenUrl(CommonConfigs::MoreGame_Android_Url);
}

}  // namespace ts
