#pragma once
// What every mini-game screen shares: the countdown, the guide shown on the first visit, the score
// with its saved best, the rising right/wrong markers, the end button, the result panel and the
// switch to the mini-game music. A game screen derives from MiniGame_Frame and only adds its play:
//
//     class MiniGame_XGame : public Cloneable<MiniGame_XGame, MiniGame_Frame> {
//     public:
//         static constexpr const MiniGameRow& kRow = MiniGameNamed("XGame");  // its catalogue row
//         MiniGame_XGame() : Cloneable(Settings{90, "Mini_GuideN", kRow.scoreKey, 5, kRow.titleKey}) {}
//         void Init() override;                        // deal a board for _index
//         Text* BestScoreLabel() override { return _scoreText.get(); }
//         void Reflect(Fields& f) override { ReflectFrame(f); f("_scoreText", _scoreText); ... }
//     protected:
//         void OnCreate() override;                    // own creation steps, before the first Init()
//     };
//
// On a right answer the game calls ScoreChange(); SpawnMarker() shows a marker over a node;
// Appear() and PressPulse() are the shared tile animations. Games whose first board waits for the
// guide return true from WaitsForGuide() (their Init() then runs when the guide closes), and
// OnGuideClosed() may be overridden to start play some other way.
//
// The layout includes the shared parts as direct children of the screen's root (their references
// are written from there): minigame/parts/TopBar.json (time, score and best plates, the end
// button "SkipButton"), Markers.json, Guide.json and ResultPanel.json, and names the frame's nodes
// "_timeText", "_endButton", "_resultPanel", "_rightGo", "_errorGo", "_guide" and
// "_currentScoreText"; the best-score label is the game's own field. A template is packed into
// minigame.ab by adding its name to the list in content/CMakeLists.txt; the screen class is registered
// by its folder's Register<Game>GameComponents, called from app/GameComponents.cpp. The back key closes the
// guide, ends the game, or on the result panel
// continues; it does nothing while a screen fade runs.
#include <functional>
#include <string>
#include <string_view>

#include "core/base/GameScreen.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace ts::MiniGame {

class MiniGame_ResultPanel;

class MiniGame_Frame : public Component, public GameScreen {
public:
    // What a game passes to the frame.
    struct Settings {
        int gameTime = 60;          // seconds
        std::string_view guideKey;  // language key of the guide text
        std::string_view scoreKey;  // preferences key of the best score
        int points = 1;             // per right answer
        std::string_view nameKey;   // language key of the game's name, the guide's title
    };

    static constexpr std::string_view kTimerKey = "GameTiming";
    static constexpr float kMarkerRise = 100;
    static constexpr float kMarkerSeconds = 0.6f;

    explicit MiniGame_Frame(Settings settings) : _gameTime(settings.gameTime), settings_(settings) {}
    MiniGame_Frame(const MiniGame_Frame&) = default;

    // Deals a board for the current _index.
    virtual void Init() = 0;
    // The best-score label (named _scoreText or _bestScoreText by the game).
    virtual Text* BestScoreLabel() = 0;

    // One tick of the repeating one-second timer.
    virtual void GameTiming();
    // The time label for a number of seconds.
    virtual std::string TimeTransformation(int timeValue);
    // Ends the game: the timer stops and the result panel comes in front.
    virtual void ResultEvent();
    // The end button: an interstitial, then the end.
    void EndEvent();
    // Hides the guide (and, in games whose first board waits for it, deals that board).
    void CloseGuide();
    bool GuideShowing() const;
    bool Ended() const;

    // The score change of a right answer: adds the game's points, refreshes both labels and the
    // result panel (which saves the best as soon as the score reaches it).
    void ScoreChange();
    // A right or wrong marker over `target`, under `parent` (the screen's root when null), rising
    // 100 units in 0.6 s and then destroyed; `onRisen` runs when the rise ends.
    Node* SpawnMarker(bool isRight, Node* target, std::function<void()> onRisen = {}, Node* parent = nullptr);

    const Settings& settings() const { return settings_; }

    // Shared tile animations. Appear: scale 0 -> 1.03 -> 0.98 -> 1, each step d seconds, and the
    // image (when given) from transparent to white over d. PressPulse: 0.9 and back, 0.1 s each.
    static void Appear(Node* node, float d, Graphic* fadeImage = nullptr);
    static void PressPulse(Node* node);
    // Pop-in of a marker or a card: 1.1, 0.9, 1 over 0.1 s each (from scale 0 when `fromZero`).
    static void Pop(Node* node, bool fromZero);

    Ref<Text> _timeText;
    Ref<Button> _endButton;
    Ref<MiniGame_ResultPanel> _resultPanel;
    Ref<Node> _rightGo;
    Ref<Node> _errorGo;
    Ref<Node> _guide;
    Ref<Text> _currentScoreText;
    int _gameTime = 0;
    int _currentTime = 0;
    int _score = 0;
    int _index = 0;

protected:
    void ReflectFrame(Fields& f);
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The game's own creation steps, run before the first board is dealt.
    virtual void OnCreate() {}
    virtual bool WaitsForGuide() const { return false; }
    // Runs when the guide closes in front of a first board that waited for it.
    virtual void OnGuideClosed() { Init(); }

private:
    void ShowGuideOnce();
    void RefreshScoreLabels(int best);

    Settings settings_;
    int lifecycleListener_ = 0;                             // the subscription to background events
    bool inBackground_ = false;                             // the clock stands while the app is away
    bool guideDealPending_ = false;                         // the first board waits for the guide
    int bestSize_ = 40, currentSize_ = 40, timeSize_ = 40;  // the labels' layout font sizes
};

}  // namespace ts::MiniGame
