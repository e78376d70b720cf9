#pragma once
// The main-mode stage screen (the panel "GamePanel"): draws a random stage, builds its picture pair,
// shows one indicator per difference, runs the countdown (25 s per difference), gives hints for a
// rewarded video, pauses, asks before quitting, pinch-zooms both pictures, shows the tap feedback,
// and on a win raises the saved stage counter.
//
// The panel has a child "Stage" that receives the two stage instances and a child "Tip", the quit
// confirmation; every other node it uses is a field set in the layout.
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Image.h"
#include "play/StageScreen.h"

namespace ts {

class ZelGamePanel : public Cloneable<ZelGamePanel, StageScreen> {
public:
    // The saved stage counter shown as the stage number.
    static constexpr std::string_view kCurrentStageKey = "CurrentStage";
    // Seconds of countdown per difference.
    static constexpr int kSecondsPerDifference = 25;

    // Builds a new random stage and starts its countdown.
    void InitGame();
    // Replays the same pair from the start, under the screen fade.
    void Again();
    void BackMenuEvent() override;
    void PauseEvent() override;
    // The stage is won.
    void Win();
    // Creates the indicators if there are none, then shows each as found or not.
    void ReloadUnknown();
    // Destroys the current pair and the indicators.
    void DestoryItems();

    void Reflect(Fields& f) override;

    Ref<Node> unkownGo;
    Ref<Node> unkownParent;
    SpritePtr unknowSprite;
    SpritePtr knowSprite;
    std::vector<Ref<Image>> _unknownsImages;
    int gameTime = 0;
    int _currentStage = 0;

protected:
    void Start() override;
    int TimeBudget() const override { return gameTime; }
    Color CalmTimeColor() const override;
};

}  // namespace ts
