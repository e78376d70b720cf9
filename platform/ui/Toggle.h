#pragma once
// An on/off widget. A click flips it. Setting the value runs the value-changed handlers (the
// layout's first, each given the new value when it has no argument of its own, then the listeners
// added in code) only when the value actually changes; SetIsOnWithoutNotify never runs them.
// The optional `graphic` (a check mark) is shown while the toggle is on: its tint alpha is 1 while
// on and 0 while off. It should not be the transition's target graphic, whose tint the press
// transition owns.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace ts {

class Image;

class Toggle : public Cloneable<Toggle, Selectable> {
public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    Image* graphic() const;
    void SetGraphic(Image* image);

    void Reflect(Fields& f) override;
    // Layout methods: "SetIsOn" (bool argument).
    bool Invoke(std::string_view method, const Scalar& arg) override;
    void OnPointerClick(PointerEvent& e) override;

protected:
    void OnEnable() override;

private:
    void ShowGraphic();

    bool isOn_ = false;
    Ref<Image> graphic_;
    UiEvent<bool> onValueChanged_;
};

}  // namespace ts
