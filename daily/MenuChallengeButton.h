#pragma once
// Sits on the main menu's challenge button: shows today's day of the month and whether today's
// challenge is still to play or already completed. The day number is set once, when the menu is
// built; the status when it is built and on every "UserDataReload" (the menu calls
// ReloadChallengeStatus).
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace ts {

class MenuChallengeButton : public Cloneable<MenuChallengeButton> {
public:
    // The status text from today's completion key.
    void ReloadChallengeStatus();

    // "ReloadChallengeStatus", for the menu, which reaches this component by its name.
    bool Invoke(std::string_view method, const Scalar& arg) override;

    void Reflect(Fields& f) override {
        f("_dayText", _dayText);
        f("_statusText", _statusText);
    }

    Ref<Text> _dayText;
    Ref<Text> _statusText;

protected:
    void Awake() override;

private:
    RunState<int> _statusSize;  // the label's size in the layout; a long text may shrink it
};

}  // namespace ts
