#pragma once
// A clickable widget: a press and release on it (see EventSystem) runs its click handlers, the
// layout's persistent ones first, then the listeners added in code:
//   ListenerId id = button->onClick().AddListener([this] { OnStart(); });
//   button->onClick().RemoveListener(id);
// A button that is not interactable does not click, but it still takes the hit, so nothing
// behind it is clicked either.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace ts {

class Button : public Cloneable<Button, Selectable> {
public:
    UiEvent<>& onClick() { return onClick_; }

    // Runs the click handlers as a click would (if the button is active and interactable).
    void Click();

    void Reflect(Fields& f) override;
    void OnPointerClick(PointerEvent& e) override;

private:
    UiEvent<> onClick_;
};

}  // namespace ts
