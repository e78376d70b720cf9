/*
 * Sets both labels through Language and lets the button hide the window.
 */
#include "services/AdTipWindow.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/Language.h"
#include "services/LanguageKey.h"

namespace ts {

void AdTipWindow::Awake() {
    if (Text* t = _descText.get()) t->SetText(Language::GetNativeLanguage(LanguageKey::AdTip));
    if (Button* b = _closeButton.get()) {
        if (Text* t = b->node()->GetComponentInChildren<Text>(true))
            t->SetText(Language::GetNativeLanguage(LanguageKey::Continue));
        // The node is only deactivated, not destroyed, so activating it again brings the window
        // back through OnEnable.
        b->onClick().AddListener([this] { node()->SetActive(false); });
    }
}

void AdTipWindow::OnEnable() {
    Show();
    node()->SetAsLastSibling();
}

}  // namespace ts
