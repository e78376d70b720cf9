#pragma once
// What the play pieces (the pictures, the zoom button, the stage windows) need of the daily stage
// screen. The daily screen derives from this, so the pictures and windows work on both stage kinds
// without knowing the daily screen's own code: they look for the main-mode screen first and fall back
// to this one.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace ts {

class DailyGamePanelBase : public Component {
public:
    // Differences found so far on the current picture pair; the pictures raise it.
    int itemIndex = 0;
    // The countdown holds while set; the windows set and clear it.
    bool isPause = false;
    // Picture pair of the challenge being played (the win window moves on until it reaches 3),
    // the challenge's time budget and its elapsed time, in seconds. The game-over window's replay
    // writes all three.
    int _levelIndex = 0;
    int _gameTime = 0;
    int _currentTime = 0;

    virtual void AddGameTime(int time) = 0;
    virtual void PlayMouseAnim(bool isRight, Vec3 pos) = 0;
    virtual void Win() = 0;
    virtual void InitGame() = 0;
    virtual void LevelItemZoom(bool zoomIn) = 0;
};

}  // namespace ts
