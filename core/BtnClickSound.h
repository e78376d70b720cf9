#pragma once
// The click sound of a button: "Btn" at scale 1 on every click. A node without a button gets nothing.
#include "platform/scene/Component.h"

namespace ts {

class BtnClickSound : public Cloneable<BtnClickSound> {
protected:
    void Awake() override;
};

}  // namespace ts
