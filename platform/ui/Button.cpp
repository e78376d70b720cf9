/*
 * Runs the button's click handlers, from a pointer or from code, only while CanClick() allows.
 */
#include "platform/ui/Button.h"

namespace ts {

void Button::Reflect(Fields& f) {
    Selectable::Reflect(f);
    f("onClick", onClick_.persistent);
}

void Button::Click() {
    if (CanClick()) onClick_.InvokeFrom(node(), "onClick");
}

void Button::OnPointerClick(PointerEvent&) {
    Click();
}

}  // namespace ts
