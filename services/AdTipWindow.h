#pragma once
// The ad notice window of the start scene: a short text about the ads and a continue button that
// closes it at once. The panel factory shows it (UIFactory::ShowAdTip, developer key E).
#include "core/base/BaseWindow.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ts {

class AdTipWindow : public Cloneable<AdTipWindow, BaseWindow> {
public:
    void Reflect(Fields& f) override {
        f("_descText", _descText);
        f("_closeButton", _closeButton);
    }

    Ref<Text> _descText;       // shows "AdTip"
    Ref<Button> _closeButton;  // its text shows "Continue"

protected:
    void Awake() override;
    // Pops in and comes in front of its siblings each time it is shown.
    void OnEnable() override;
};

}  // namespace ts
