#pragma once
// A dormant window with two buttons that nothing opens: its again button does nothing and its ad
// button only notes the request (no ad is asked for); every "ViewAd" clears that note.
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

namespace ts {

class LosePanel : public Cloneable<LosePanel> {
public:
    void AgainButtonEvent() {}
    void AdButtonEvent() { _isViewAd = true; }

    void Reflect(Fields& f) override {
        f("againButton", againButton);
        f("adButton", adButton);
    }

    Ref<Button> againButton;
    Ref<Button> adButton;
    bool _isViewAd = false;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace ts
