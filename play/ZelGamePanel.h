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
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"

namespace ts {

class LevelItem;
class GuideManager;

class ZelGamePanel : public Cloneable<ZelGamePanel> {
public:
    // The saved stage counter shown as the stage number.
    static constexpr std::string_view kCurrentStageKey = "CurrentStage";
    // Seconds of countdown per difference.
    static constexpr int kSecondsPerDifference = 25;

    // Builds a new random stage and starts its countdown.
    void InitGame();
    // Adds time (or takes it away when negative, never below zero left) and restarts a stopped
    // countdown.
    void AddGameTime(int time);
    // Replays the same pair from the start, under the screen fade.
    void Again();
    void TipEvent();
    void BackMenuEvent();
    void PauseEvent();
    // The stage is won.
    void Win();
    // The countdown tick, every second.
    void GameTiming();
    // The zoom button: both pictures at scale 2, or centred at scale 1.
    void LevelItemZoom(bool zoomIn);
    // Tap feedback at a world position: green and "Right", or red, "Error" and a vibration.
    void PlayMouseAnim(bool isRight, Vec3 pos);
    // Creates the indicators if there are none, then shows each as found or not.
    void ReloadUnknown();
    // Destroys the current pair and the indicators.
    void DestoryItems();

    // Seconds left on the clock.
    int RemainingTime() const { return gameTime - _currentTime; }

    void Reflect(Fields& f) override;

    Ref<Button> tipButton;
    Ref<Button> backMenuButton;
    Ref<Button> pauseButton;
    Ref<Text> levelText;
    Ref<Text> timeText;
    Ref<Node> unkownGo;
    Ref<Node> unkownParent;
    SpritePtr unknowSprite;
    SpritePtr knowSprite;
    Ref<Node> pauseGo;
    Ref<Node> overGo;
    Ref<Node> winGo;
    Ref<Node> mouseGo;
    Ref<LevelItem> item1;
    Ref<LevelItem> item2;
    std::vector<Ref<Image>> _unknownsImages;
    bool _isViewAd = false;
    int gameTime = 0;
    int _currentTime = 0;
    bool isPause = false;
    int itemIndex = 0;
    int _currentStage = 0;
    Ref<GuideManager> _guide;
    float minScale = 1;
    float maxScale = 2;
    Touch oldTouch1;
    Touch oldTouch2;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static constexpr std::string_view kTimerKey = "GameTiming";
    void StartTiming();
    void OnViewAd(bool rewarded);
    void HideGuide();
    void ResetZoom();
    void SetBothScales(Vec3 scale);
};

}  // namespace ts
