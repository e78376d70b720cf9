/*
 * Keeps an on/off value, mirrors it in the tint alpha of a graphic and reports changes. Clicks and
 * the layout's "SetIsOn" both end in SetIsOn, the one path that runs the handlers.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Image.h"

namespace ts {

void Toggle::Reflect(Fields& f) {
    Selectable::Reflect(f);
    f("isOn", isOn_);
    f("graphic", graphic_);
    f("onValueChanged", onValueChanged_.persistent);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // Value and graphic are updated before the handlers run, so a handler that reads isOn() or
    // calls SetIsOn again sees the new state.
    ShowGraphic();
    onValueChanged_.InvokeFrom(node(), "onValueChanged", on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

Image* Toggle::graphic() const {
    return graphic_.get();
}

void Toggle::SetGraphic(Image* image) {
    graphic_ = image;
    ShowGraphic();
}

bool Toggle::Invoke(std::string_view method, const Scalar& arg) {
    if (method == "SetIsOn" && arg.kind == Scalar::Kind::Bool) {
        SetIsOn(arg.boolean);
        return true;
    }
    return false;
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (CanClick()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Image* g = graphic_.get()) {
        Color t = g->tint();
        // Only alpha is replaced; the tint's other channels stay.
        t.a = isOn_ ? 1.f : 0.f;
        g->SetTint(t);
    }
}

}  // namespace ts
