/*
 * Turns the interactable flag, the press and the active state into one tint on a target graphic.
 * The setters and the pointer and enable callbacks end in ApplyTransition, which works the tint
 * out afresh and keeps the graphic it touched in tinted_ for a later reset.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace ts {

void Selectable::Reflect(Fields& f) {
    f("interactable", interactable_);
    f.Enum("transition", transition_, {"none", "tint"});
    f("targetGraphic", targetGraphic_);
}

void Selectable::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    ApplyTransition();
}

void Selectable::SetTransition(Transition t) {
    if (t == transition_) return;
    transition_ = t;
    ApplyTransition();
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = targetGraphic_.get()) return g;
    return node() ? node()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    ApplyTransition();
}

void Selectable::OnPointerDown(PointerEvent&) {
    pressed_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEvent&) {
    pressed_ = false;
    ApplyTransition();
}

void Selectable::OnEnable() {
    ApplyTransition();
}

void Selectable::OnDisable() {
    // Otherwise a widget disabled in mid-press could come back still tinted as pressed.
    pressed_ = false;
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    Graphic* target = targetGraphic();
    Graphic* previous = tinted_.get();
    if (previous && previous != target) previous->SetTint(kNormalTint);
    tinted_ = nullptr;
    if (!target || transition_ != Transition::Tint) {
        // The line above resets only a graphic that is no longer the target; this covers a target
        // that stays while the transition goes to none.
        if (previous == target && target) target->SetTint(kNormalTint);
        return;
    }
    // Not interactable wins over pressed.
    Color tint =
        !interactable_ ? kDisabledTint : (pressed_ && isActiveAndEnabled() ? kPressedTint : kNormalTint);
    target->SetTint(tint);
    tinted_ = target;
}

}  // namespace ts
