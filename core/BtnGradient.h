#pragma once
// Fades a node's direct children in (their images and texts from transparent black back to their own
// colours, over 1 s) each time the node becomes visible, then runs a one-shot end callback. Hidden before
// the fade ends, the children get their colours back at once and the callback stays armed.
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace ts {

class BtnGradient : public Cloneable<BtnGradient> {
public:
    static constexpr float kFadeSeconds = 1.f;

    void SetAnimEndCallBack(std::function<void()> action) { _action = std::move(action); }

    RunState<std::function<void()>> _action;  // run once after a fade-in, then cleared

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Faded {
        Ref<Graphic> graphic;
        Color color;
        Tween tween;
    };
    RunState<std::vector<Faded>> _faded;
    RunState<Sequence> _wait;
};

}  // namespace ts
