#pragma once
// What buttons and toggles share: the interactable flag and the press transition.
//
// With the tint transition the target graphic (by default the first graphic on the node) is drawn
// darker while the pointer is down on the widget (x kPressedTint) and greyed and faded while the
// widget is not interactable (x kDisabledTint). The tint goes to Graphic::tint, never to the
// graphic's colour, so game code that reads colours as state is not disturbed by a press.
// Switching the transition to none restores the normal look at once.
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvent.h"

namespace ts {

class Graphic;

enum class Transition { None, Tint };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
public:
    static constexpr Color kNormalTint{1, 1, 1, 1};
    static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
    static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    // A copy takes the settings, not the press in progress.

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    // The graphic the transition tints: the one set, or else the first graphic on this node.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    // The pointer went down on this widget and has not been released (or cancelled by a drag).
    bool isPressed() const { return pressed_; }

    void Reflect(Fields& f) override;
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Clicks count only while the widget is active and interactable.
    bool CanClick() const { return isActiveAndEnabled() && interactable_; }
    void ApplyTransition();

private:
    bool interactable_ = true;
    Transition transition_ = Transition::Tint;
    Ref<Graphic> targetGraphic_;
    RunState<bool> pressed_;
    RunState<Ref<Graphic>> tinted_;  // the graphic this widget last tinted, so it can be restored
};

}  // namespace ts
