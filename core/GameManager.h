#pragma once
// The start-up component of the start scene: loads the achievement data and starts the ad service
// when it is created, then, just before the first frame, builds the tab bar (and with it the menu)
// under "Canvas". A first screen that cannot be built, or shows a picture that could not be read,
// ends on the broken-install screen.
#include "platform/scene/Component.h"

namespace ts {

class GameManager : public Cloneable<GameManager> {
public:
    // Achievement data first, then the ad service.
    void Init();

protected:
    void Awake() override { Init(); }
    void Start() override;
};

}  // namespace ts
