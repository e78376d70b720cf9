#pragma once
// What the two stage screens (the main-mode "GamePanel" and the daily "DailyGamePanel") do alike: the
// top bar's buttons, the countdown tick and added time, hints for a rewarded video, the tap feedback,
// the zoom button and the pinch zoom of the picture pair. Each screen adds how it draws its pictures,
// its time budget, its pause rules, what a miss costs, what the last find and a win do, and how it
// replays. The pictures and the stage windows reach their screen only through this interface.
#include <array>
#include <string>
#include <string_view>

#include "core/base/GameScreen.h"
#include "platform/assets/AssetBundles.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"

namespace ts {

class LevelItem;
class GuideManager;
class StageFetchNotice;

class StageScreen : public Component, public GameScreen {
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
    void PauseEvent();
    // The pause window without the interstitial; false when the stage cannot pause now (a window
    // is already shown, or the stage has ended).
    bool ShowPauseWindow();
    // The back button: the quit confirmation.
    void BackMenuEvent();

    // The stage's windows (pause, quit confirmation, game over, win) follow one rule: a window asked
    // to show ends up visible (one popping out pops in again), it replaces any other stage window,
    // and the stage is held exactly while one of them is shown.
    void ShowWindow(Node* window);
    // A window is active and not popping out.
    bool WindowShown() const;
    // After a window closed: the clock runs again unless another window is shown.
    void Resume();
    // Dealing a stage (a new pair, the next one, a replay) closes every window, but a win window
    // whose continue dealt it: that one leaves under its fade.
    void CloseWindows();
    // The countdown tick, every second.
    void GameTiming();
    // The zoom button: both pictures at scale 2, or centred at scale 1.
    void LevelItemZoom(bool zoomIn);
    // Tap feedback at a world position: green and "Right", or red, "Error" and a vibration.
    void PlayMouseAnim(bool isRight, Vec3 pos);

    // Seconds left on the clock.
    int RemainingTime() const { return TimeBudget() - _currentTime; }

    // Builds the next picture pair (the first one when the screen starts).
    virtual void InitGame() = 0;
    // The pair (or the day) is won.
    virtual void Win() = 0;
    // The game-over window's replay.
    virtual void Replay() = 0;
    // The win window's continue: builds what comes next under the window and returns true, or
    // returns false when the screen is done and the window leaves it.
    virtual bool ContinueAfterWin() = 0;
    // Whether the pause and back buttons act now.
    virtual bool CanPause() const = 0;
    // Seconds a tap beside the differences costs.
    virtual int MissPenalty() const = 0;
    // The find on `item` completed the pair.
    virtual void OnLastFind(LevelItem& item) = 0;
    // After every counted find: shows the count (the main mode's indicators; the daily screen has
    // none).
    virtual void ReloadUnknown() {}
    // The whole time budget, in seconds.
    virtual int TimeBudget() const = 0;

    // The stage screen in the scene, or on `node` (a stage window's parent): the main-mode one when
    // both are there, the daily one otherwise, or none. The pictures, the windows and the zoom button
    // keep what this finds and call only through it.
    static Ref<StageScreen> InScene();
    static Ref<StageScreen> On(const Node* node);
    // `screen` when it is a T, else none: for the typed fields kept beside that one handle.
    template <class T>
    static Ref<T> As(const Ref<StageScreen>& screen) {
        return Ref<T>(dynamic_cast<T*>(screen.get()));
    }

    Ref<Button> tipButton;
    Ref<Button> backMenuButton;
    Ref<Button> pauseButton;
    Ref<Text> levelText;
    Ref<Text> timeText;
    Ref<Node> pauseGo;
    Ref<Node> overGo;
    Ref<Node> winGo;
    Ref<Node> mouseGo;
    RunState<Ref<LevelItem>> item1;
    RunState<Ref<LevelItem>> item2;
    RunState<bool> _isViewAd;
    // Differences found so far on the current picture pair; the pictures raise it.
    int itemIndex = 0;
    // The countdown holds while set; the windows set and clear it.
    bool isPause = false;
    // Seconds used of the time budget.
    int _currentTime = 0;
    RunState<Ref<GuideManager>> _guide;
    float minScale = 1;
    float maxScale = 2;
    RunState<Touch> oldTouch1;
    RunState<Touch> oldTouch2;

protected:
    static constexpr std::string_view kTimerKey = "GameTiming";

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
    // No stage can be dealt: the player is told that the pictures cannot be loaded, and the screen
    // closes, back to the one it was opened from (the menu or the calendar).
    void CloseForNoStage();
    // Whether the stage bundle `bundle` ("house_17") is here to draw. When it is not, it is fetched
    // and the screen waits behind a notice (with Retry when the fetch fails), its clock held, and
    // calls InitGame again once the bundle has come; the notice's Menu and the back key leave.
    bool StageBundleHere(const std::string& bundle);
    // Pairs the two pictures (the first plain, the second contrast) and places their frames.
    // On a tablet the pair is smaller and higher than on a phone (TabletFrames).
    void PlacePictures(const FrameLayout& phone, bool tablet);
    // The tablet's pair: from the top of the phone's upper picture down, as large as both
    // pictures fit the band `band` (bottom, top) between the bars one gap apart, and as wide as
    // `width` leaves beside them, at most the phone's scale, keeping the phone's proportions.
    // `frame` is the size of one frame.
    static FrameLayout TabletFrames(const FrameLayout& phone, Vec2 frame, Vec2 band, float width);
    // Destroys the frames of both pictures.
    void DestroyPictures();

    void Update() override;
    void OnDestroy() override;

private:
    std::array<Node*, 4> Windows() const;
    static bool Shown(const Node* window);
    void OnViewAd(bool rewarded);
    int _lifecycleListener = 0;  // the subscription to the app's background events
    // The stage bundle waited for ("" when none), its notice, and whether the clock was held before.
    void AwaitStageBundle();
    void LeaveForFetch();
    std::string _awaitedBundle;
    Ref<StageFetchNotice> _fetchNotice;
    bool _pausedBeforeFetch = false;
    void ResetZoom();
    void SetBothScales(Vec3 scale);
};

}  // namespace ts
