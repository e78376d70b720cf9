#include "core/base/UIGradient.h"

#include "core/base/ShellHooks.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

namespace ts {

UIGradient::~UIGradient() {
    if (instance == this) instance = nullptr;
}

void UIGradient::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIGradient::Show(std::function<void()> action) {
    if (!_mask) _mask = node()->GetComponent<Image>();
    Image* mask = _mask.get();
    if (!mask) {
        // No mask to fade: the change still happens.
        LogWarning("UIGradient: " + node()->Path() + " has no image to fade; the screen changes at once");
        if (action) action();
        return;
    }
    mask->SetRaycastTarget(true);
    node()->SetAsLastSibling();
    ++_running;
    Ref<Image> maskRef = mask;
    Tweens::Fade(maskRef, 1.f, kFadeSeconds)
        .SetEase(Ease::Linear)
        .SetLink(this)
        .OnComplete([this, maskRef, action = std::move(action)] {
            if (action) action();
            // Panels the action built come after the mask: it goes back on top, so it hides the new
            // screen (and takes its touches) until it has faded out.
            node()->SetAsLastSibling();
            // Textures of the new screen are made behind the mask, a few each frame from the next
            // one on (this frame already paid for building the screen), so no frame of the fade out
            // stalls on them.
            if (Renderer::Current() && node()->parent())
                StartRoutine(PrepareThenFadeOut(maskRef));
            else
                FadeOut(maskRef);
        });
}

Routine UIGradient::PrepareThenFadeOut(Ref<Image> mask) {
    Renderer* renderer = Renderer::Current();
    do {
        co_await Wait(0);
        renderer = Renderer::Current();
    } while (renderer && node()->parent() && !renderer->PrepareSome(*node()->parent(), kPrepareBudget));
    FadeOut(mask);
}

void UIGradient::FadeOut(Ref<Image> maskRef) {
    Tweens::Fade(maskRef, 0.f, kFadeSeconds).SetEase(Ease::Linear).SetLink(this).OnComplete([this, maskRef] {
        // The mask lets touches through again once no transition runs any more.
        if (--_running == 0) {
            if (Image* m = maskRef.get()) m->SetRaycastTarget(false);
        }
        // Panels the action built were added after the fade: come back on top of them.
        node()->SetAsLastSibling();
        // What the old screen showed is not on screen any more: its textures are given back.
        if (_running == 0)
            if (Renderer* renderer = Renderer::Current()) renderer->ReleaseUnseen();
        const auto& fadeEnded = ShellHooks::Of(node()).fadeEnded;
        if (_running == 0 && fadeEnded) fadeEnded(node()->parent());
    });
}

}  // namespace ts
