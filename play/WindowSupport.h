#pragma once
// Small helpers the stage windows share: button labels, the screen fade, and the stage screen a
// window belongs to.
#include <functional>
#include <string_view>

#include "core/base/UIGradient.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/Language.h"

namespace ts::play_detail {

// The label of a button is its child "Text".
inline void SetChildLabel(Button* button, std::string_view key) {
    if (!button) return;
    if (Node* label = button->node()->Find("Text"))
        if (auto* text = label->GetComponent<Text>()) text->SetText(Language::GetNativeLanguage(key));
}

// The first text in the button's subtree.
inline void SetFirstLabel(Button* button, const std::string& value) {
    if (!button) return;
    if (auto* text = button->node()->GetComponentInChildren<Text>(true)) text->SetText(value);
}

inline void SetText(Text* text, std::string_view key) {
    if (text) text->SetText(Language::GetNativeLanguage(key));
}

// The screen fade, or the change at once when the start scene has none.
inline void Fade(std::function<void()> action) {
    if (UIGradient::instance)
        UIGradient::instance->Show(std::move(action));
    else if (action)
        action();
}

}  // namespace ts::play_detail
