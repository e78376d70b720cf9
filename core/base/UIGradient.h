#pragma once
// The screen fade: a full-screen mask fades in (0.3 s), the screen change runs while the screen is
// covered, the renderer makes the new screen's textures (a few frames at most, in a window), and the
// mask fades out again (0.3 s). From the first step to the last the mask takes every
// touch, so nothing below reacts during a transition. The fade's node is a sibling of the screen
// panels and moves itself above them.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace ts {

class UIGradient : public Cloneable<UIGradient> {
public:
    ~UIGradient() override;

    static inline UIGradient* instance = nullptr;
    static constexpr float kFadeSeconds = 0.3f;
    // Seconds per frame spent making the new screen's textures while the mask covers it.
    static constexpr double kPrepareBudget = 0.008;

    // Runs `action` while the screen is fully covered. A second Show during a transition runs a second,
    // independent transition on the same mask.
    void Show(std::function<void()> action);
    // A transition is in progress (from Show until the mask has faded out again).
    bool IsShowing() const { return _running > 0; }

    void Reflect(Fields& f) override { f("_mask", _mask); }

    Ref<Image> _mask;

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override;

private:
    Routine PrepareThenFadeOut(Ref<Image> mask);
    void FadeOut(Ref<Image> mask);

    RunState<int> _running;  // transitions in progress
};

}  // namespace ts
