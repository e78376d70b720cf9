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
    void InitGame() override;
    // Replays the same pair from the start, under the screen fade.
    void Again();
    // The stage is won.
    void Win() override;
    void Replay() override { Again(); }
    // The next random stage, after an interstitial.
    bool ContinueAfterWin() override;
    // Pause and back do nothing while the screen is already held.
    bool CanPause() const override { return !isPause; }
    // A fifth of the stage's time.
    int MissPenalty() const override { return gameTime / 5; }
    // Both pictures pulse, and the win comes half a second later.
    void OnLastFind(LevelItem& item) override;
    // Creates the indicators if there are none, then shows each as found or not.
    void ReloadUnknown() override;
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

    int TimeBudget() const override { return gameTime; }

protected:
    void Start() override;
    Color CalmTimeColor() const override;
};

}  // namespace ts
