#pragma once
// Base of every pop-up window. The window's node (usually a dimming backdrop) has a direct child
// "window", the visible card: Show() pops that child in, Hide() pops it out and then hides the
// window's node. While one of the two runs (_isAniming) further Show and Hide calls are dropped, with
// one exception: a Show() during a pop-out stops the pop-out and pops the window in again, so a window
// that is opened always ends up visible.
//
// The card pops in at the scale and place at which it and its children fit the safe area
// (SafeArea::FitCard): as laid out wherever they fit, moved and scaled down under a large notch or
// home bar.
//
// Subclasses call Show() each time their node becomes visible (OnEnable). When the node becomes hidden
// (OnDisable) any running animation is stopped: the window is out of sight already, so no second pop-out
// runs, and the next opening pops in normally. Subclasses that override OnDisable call this one.
#include <optional>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace ts {

class BaseWindow : public Cloneable<BaseWindow> {
public:
    static constexpr float kStepSeconds = 0.2f;  // each of the two scale steps

    virtual void Show();
    virtual void Hide();
    // Popping out: on its way to hidden, so no longer counted as shown.
    bool hiding() const { return _isAniming && _hiding; }

    RunState<bool> _isAniming;

protected:
    void OnDisable() override;

private:
    Node* WindowChild();
    void StopAnimation();

    RunState<Sequence> _anim;
    RunState<bool> _hiding;                         // the running animation is a pop-out
    RunState<std::optional<Vec3>> _layoutPosition;  // the card's place in its layout
    // The card's scale when shown; an int 1, as the browser's compiler takes no float template argument.
    RunState<float, 1> _fitScale;
};

}  // namespace ts
