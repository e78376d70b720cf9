#pragma once
// The rate-us prompt (the panel "RateWindow"), built once per installation by the win window: the go
// button opens the game's page in the app store and closes the prompt, the close button only closes it.
#include "core/base/BaseWindow.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ts {

class RateWindow : public Cloneable<RateWindow, BaseWindow> {
public:
    void Reflect(Fields& f) override {
        f("_closeBtn", _closeBtn);
        f("_goBtn", _goBtn);
        f("_text", _text);
        f("_goText", _goText);
        f("_closeText", _closeText);
    }

    Ref<Button> _closeBtn;
    Ref<Button> _goBtn;
    Ref<Text> _text;       // "GoToRate"
    Ref<Text> _goText;     // "Rate"
    Ref<Text> _closeText;  // "Continue"

protected:
    void Awake() override;
    void OnEnable() override { Show(); }
};

}  // namespace ts
