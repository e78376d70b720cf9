/*
 * Runs one looping sequence of three scale steps on the component's own node, 0.9 s for a full
 * cycle.
 */
#include "core/BtnShockAnim.h"

#include "platform/tween/Tweens.h"

namespace ts {

void BtnShockAnim::Awake() {
    Ref<Node> self = node();
    Sequence::Create()
        .Append(Tweens::LocalScale(self, 1.1f, 0.3f))
        .Append(Tweens::LocalScale(self, 0.9f, 0.3f))
        .Append(Tweens::LocalScale(self, 1.f, 0.3f))
        .SetLoops(-1)
        .SetEase(Ease::Linear);
}

}  // namespace ts
