#pragma once
// What the play pieces (the pictures, the zoom button, the stage windows) need of the daily stage
// screen. The daily screen derives from this, so the pictures and windows work on both stage kinds
// without knowing the daily screen's own code: they look for the main-mode screen first and fall back
// to this one. The countdown, the zoom and the tap feedback come from the stage screen both share.
#include "play/StageScreen.h"

namespace ts {

class DailyGamePanelBase : public StageScreen {
public:
    // Picture pair of the challenge being played (the win window moves on until it reaches 3) and
    // the challenge's time budget, in seconds. The game-over window's replay writes both and
    // `_currentTime`.
    int _levelIndex = 0;
    int _gameTime = 0;

    int TimeBudget() const override { return _gameTime; }
};

}  // namespace ts
