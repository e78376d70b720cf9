#include "services/RateWindow.h"

#include "platform/host/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AndroidSdkCore.h"
#include "services/Language.h"
#include "services/LanguageKey.h"

namespace ts {

void RateWindow::Awake() {
    if (Button* b = _closeBtn.get()) b->onClick().AddListener([this] { Hide(); });
    if (Button* b = _goBtn.get())
        b->onClick().AddListener([this] {
            // Dropped while the window pops in or out, like its hide: a second tap during the
            // pop-out must not open the store again.
            if (_isAniming) return;
            OpenUrl(AndroidSdkCore::AppUrl);
            Hide();
        });
    if (Text* t = _text.get()) t->SetText(Language::GetNativeLanguage(LanguageKey::GoToRate));
    if (Text* t = _closeText.get()) t->SetText(Language::GetNativeLanguage(LanguageKey::Continue));
    if (Text* t = _goText.get()) t->SetText(Language::GetNativeLanguage(LanguageKey::Rate));
}

}  // namespace ts
