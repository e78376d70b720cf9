/*
 * Pops a window's card in and out by scaling its "window" child, and deactivates the node once the
 * pop-out ends. Show and Hide share one sequence and two flags: one says an animation runs, the
 * other that it is the closing one. Disabling the node resets all three.
 */
#include "core/base/BaseWindow.h"

#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/SafeArea.h"

namespace ts {

Node* BaseWindow::WindowChild() {
    Node* window = node()->Find("window");
    if (!window || window->parent() != node()) {
        LogWarning("BaseWindow: " + node()->Path() + " has no child \"window\" to animate");
        return nullptr;
    }
    return window;
}

void BaseWindow::StopAnimation() {
    _anim->Kill(false);
    _anim = Sequence();
    _isAniming = false;
    _hiding = false;
}

void BaseWindow::Show() {
    if (_isAniming) {
        if (!_hiding) return;
        StopAnimation();  // reopened while closing: pop in again from here
    }
    Node* window = WindowChild();
    if (!window) return;
    _isAniming = true;
    _hiding = false;
    // Kept from the first Show only, since the fitted position overwrites the child's own and
    // refitting from that could add up shifts.
    if (!_layoutPosition) _layoutPosition = window->localPosition();
    const SafeArea::CardFit fit = SafeArea::FitCard(*window, *_layoutPosition);
    // Hide starts from this scale too: at 0.8 the card pops in through 0.88 to 0.8, and out
    // through 0.88 to 0.
    _fitScale = fit.scale;
    window->SetLocalPosition(fit.position);
    window->SetLocalScale({0, 0, 0});
    _anim = Sequence::Create()
                .Append(Tweens::LocalScale(window, 1.1f * fit.scale, kStepSeconds))
                .Append(Tweens::LocalScale(window, fit.scale, kStepSeconds))
                .SetLink(this)
                .OnComplete([this] {
                    _isAniming = false;
                    _anim = Sequence();
                });
}

void BaseWindow::Hide() {
    if (_isAniming) return;
    // A hidden window is out of sight already: no pop-out to run (also when a subclass calls Hide from
    // its own hidden hook).
    if (!node()->activeInHierarchy()) return;
    Node* window = WindowChild();
    if (!window) {
        node()->SetActive(false);  // nothing to animate: close at once
        return;
    }
    _isAniming = true;
    _hiding = true;
    _anim = Sequence::Create()
                .Append(Tweens::LocalScale(window, 1.1f * _fitScale, kStepSeconds))
                .Append(Tweens::LocalScale(window, 0.f, kStepSeconds))
                .SetLink(this)
                .OnComplete([this] {
                    // State is cleared before SetActive, which leads to OnDisable and
                    // StopAnimation while this callback still runs.
                    _isAniming = false;
                    _hiding = false;
                    _anim = Sequence();
                    node()->SetActive(false);
                });
}

void BaseWindow::OnDisable() {
    // Without this, a pop-in cut short would leave _isAniming set and the next Show would return
    // early.
    StopAnimation();
}

}  // namespace ts
