#pragma once
// An endless pulse of a button: scale 1.1, 0.9, 1 over 0.3 s each, linear over the whole loop.
#include "platform/scene/Component.h"

namespace ts {

class BtnShockAnim : public Cloneable<BtnShockAnim> {
protected:
    void Awake() override;
};

}  // namespace ts
