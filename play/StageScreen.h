#pragma once
// What the two stage screens (the main-mode "GamePanel" and the daily "DailyGamePanel") do alike: the
// top bar's buttons, the countdown tick and added time, hints for a rewarded video, the tap feedback,
// the zoom button and the pinch zoom of the picture pair. Each screen adds how it draws its pictures,
// its time budget, its pause and back rules and what a win does.
#include <array>
#include <string_view>

#include "platform/assets/AssetBundles.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"

namespace ts {

class LevelItem;
class GuideManager;

class StageScreen : public Component {
public:
    // Where the two picture frames sit (local position of each, local scale of both).
    struct FrameLayout {
        Vec3 plain, contrast, scale;
    };

    // Adds time (or takes it away when negative, never below zero left) and restarts a stopped
    // countdown.
    void AddGameTime(int time);
    // The hint button: plays a rewarded video; its end highlights one difference.
    void TipEvent();
    // The pause button and the device's back key: the pause window.
    virtual void PauseEvent() = 0;
    // The back button: the quit confirmation.
    virtual void BackMenuEvent() = 0;
    // The countdown tick, every second.
    void GameTiming();
    // The zoom button: both pictures at scale 2, or centred at scale 1.
    void LevelItemZoom(bool zoomIn);
    // Tap feedback at a world position: green and "Right", or red, "Error" and a vibration.
    void PlayMouseAnim(bool isRight, Vec3 pos);

    // Seconds left on the clock.
    int RemainingTime() const { return TimeBudget() - _currentTime; }

    Ref<Button> tipButton;
    Ref<Button> backMenuButton;
    Ref<Button> pauseButton;
    Ref<Text> levelText;
    Ref<Text> timeText;
    Ref<Node> pauseGo;
    Ref<Node> overGo;
    Ref<Node> winGo;
    Ref<Node> mouseGo;
    Ref<LevelItem> item1;
    Ref<LevelItem> item2;
    bool _isViewAd = false;
    // Differences found so far on the current picture pair; the pictures raise it.
    int itemIndex = 0;
    // The countdown holds while set; the windows set and clear it.
    bool isPause = false;
    // Seconds used of the time budget.
    int _currentTime = 0;
    Ref<GuideManager> _guide;
    float minScale = 1;
    float maxScale = 2;
    Touch oldTouch1;
    Touch oldTouch2;

protected:
    static constexpr std::string_view kTimerKey = "GameTiming";

    // The whole time budget, in seconds.
    virtual int TimeBudget() const = 0;
    // The time label's colour while more than 30 s remain (red from then on).
    virtual Color CalmTimeColor() const = 0;

    // The layout fields both screens share, in the order each screen declares them: the top bar
    // first, then the windows, the tap marker and the zoom limits.
    void ReflectTopBar(Fields& f);
    void ReflectWindowsAndZoom(Fields& f);
    // Wires the three top-bar buttons and listens for the end of a rewarded video.
    void ListenToControls();
    void StartTiming();
    void HideGuide();
    // Instantiates a stage's two halves under `stage` and takes their pictures; false when either
    // holds none.
    bool BuildPictures(const std::array<TemplatePtr, 2>& stages, Node* stage);
    // Pairs the two pictures (the first plain, the second contrast) and places their frames.
    void PlacePictures(const FrameLayout& frames);
    // Destroys the frames of both pictures.
    void DestroyPictures();
    // A copy of a laid-out screen starts without pictures, hint, highlight or pinch.
    void ForgetPlay();

    void Update() override;
    void OnDestroy() override;

private:
    void OnViewAd(bool rewarded);
    void ResetZoom();
    void SetBothScales(Vec3 scale);
};

}  // namespace ts
