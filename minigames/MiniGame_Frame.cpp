/*
 * Runs what the timed games share: the countdown, the score labels, the one-time guide, the result
 * panel, the back key and a few small animations. Awake calls OnCreate, starts the timer, fills
 * the labels and then either calls Init or leaves the deal pending until the guide closes. During
 * play, points go through ScoreChange. A round ends by timeout in GameTiming or by the button in
 * EndEvent; both meet in ResultEvent, which stops the timer and shows the panel.
 */
#include "minigames/MiniGame_Frame.h"

#include <algorithm>

#include "core/base/Common.h"
#include "minigames/MiniGameSupport.h"
#include "minigames/MiniGame_ResultPanel.h"
#include "platform/host/AppLifecycle.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"
#include "platform/storage/PrefsStore.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Input.h"
#include "platform/ui/Key.h"
#include "services/LanguageKey.h"
#include "services/SoundType.h"

namespace ts::MiniGame {

void MiniGame_Frame::ReflectFrame(Fields& f) {
    f("_timeText", _timeText);
    f("_endButton", _endButton);
    f("_resultPanel", _resultPanel);
    f("_rightGo", _rightGo);
    f("_errorGo", _errorGo);
    f("_guide", _guide);
    f("_currentScoreText", _currentScoreText);
}

void MiniGame_Frame::Awake() {
    // Labels shrink from their layout size to fit their plates in every language.
    if (Text* t = BestScoreLabel()) bestSize_ = t->fontSize();
    if (_currentScoreText) currentSize_ = _currentScoreText->fontSize();
    if (_timeText) timeSize_ = _timeText->fontSize();
    if (_endButton) _endButton->onClick().AddListener([this] { EndEvent(); });
    if (Node* guide = _guide.get())
        if (Node* b = guide->Find("Button"))
            if (auto* button = b->GetComponent<Button>())
                button->onClick().AddListener([this] { CloseGuide(); });

    // Comes before this method first reads _gameTime and settings_, so values set there reach the
    // timer text, the labels and the panel.
    OnCreate();

    _currentTime = 0;
    // The whole length shows until the first tick that counts (behind the guide, none does).
    SetFitted(_timeText.get(), TimeTransformation(_gameTime), timeSize_);
    // Registered under a key so that ResultEvent can cancel this timer alone.
    InvokeRepeating(
        std::string(kTimerKey), [this] { GameTiming(); }, 0, 1);
    // Away from the screen the countdown stands; it runs on from where it stood when the player
    // is back.
    lifecycleListener_ =
        AppLifecycle::Current().Subscribe([self = Ref<MiniGame_Frame>(this)](LifecycleEvent e) {
            // The subscription holds a Ref, so an event that finds the frame gone does nothing.
            if (MiniGame_Frame* frame = self.get()) {
                if (e == LifecycleEvent::WillEnterBackground) frame->inBackground_ = true;
                if (e == LifecycleEvent::DidEnterForeground) frame->inBackground_ = false;
            }
        });

    RefreshScoreLabels(ReadBestScore(settings_.scoreKey));
    if (_resultPanel) {
        // Loaded with 0 now, so the panel is filled even if the round ends before any point is
        // scored.
        _resultPanel->Reload(0, settings_.scoreKey);
        // The game's name in the panel's header band, as the guide shows it.
        SetLangAt(_resultPanel->node()->Find("Title"), settings_.nameKey);
    }

    ShowGuideOnce();
    // Asked after ShowGuideOnce, which may just have opened the guide. If the deal is put off,
    // CloseGuide later calls OnGuideClosed and Init is not called here.
    if (GuideShowing() && WaitsForGuide())
        guideDealPending_ = true;
    else
        Init();

    if (Node* skip = FindDescendant(node(), "SkipButton")) SetLangAt(skip->Find("Text"), LanguageKey::Skip);
    PlaySound(SoundType::MiniGameBgm, 0.3f);
}

void MiniGame_Frame::OnDestroy() {
    if (lifecycleListener_) AppLifecycle::Current().Unsubscribe(lifecycleListener_);
    // The zero marks the subscription as gone, so it is not removed twice.
    lifecycleListener_ = 0;
    CancelInvoke();
}

void MiniGame_Frame::RefreshScoreLabels(int best) {
    SetFitted(BestScoreLabel(), ScoreLine(LanguageKey::Mini_BestScore, best), bestSize_);
    SetFitted(_currentScoreText.get(), ScoreLine(LanguageKey::Mini_CurrentScore, _score), currentSize_);
}

void MiniGame_Frame::ShowGuideOnce() {
    Node* guide = _guide.get();
    if (!guide) return;
    PrefsStore& prefs = PrefsStore::Current();
    // The flag is named after the screen's node. Screens opened from the hub end in "(Clone)",
    // which keeps this flag apart from the unlock flag the hub stores under the plain name.
    const std::string& key = node()->name();
    if (prefs.GetFlag(key)) return;
    // Stored when the guide opens, not when it closes, so leaving the game in between still counts
    // as having seen it.
    prefs.SetInt(key, 1);
    guide->SetActive(true);
    SetLangAt(guide->Find("Button/Text"), LanguageKey::Continue);
    SetLangAt(guide->Find("Text"), settings_.guideKey);
    SetLangAt(guide->Find("Title"), settings_.nameKey);
}

bool MiniGame_Frame::GuideShowing() const {
    return _guide && _guide->activeSelf();
}

// There is no separate flag: the round counts as over exactly while the result panel is active.
bool MiniGame_Frame::Ended() const {
    return _resultPanel && _resultPanel->node()->activeSelf();
}

void MiniGame_Frame::CloseGuide() {
    if (!GuideShowing()) return;
    _guide->SetActive(false);
    if (guideDealPending_) {
        // Cleared before the call, so closing the guide again cannot deal twice.
        guideDealPending_ = false;
        OnGuideClosed();
    }
}

std::string MiniGame_Frame::TimeTransformation(int timeValue) {
    return Lang(LanguageKey::Mimi_Time) + ": " + Common::FormatTwoTime(timeValue);
}

void MiniGame_Frame::GameTiming() {
    if (GuideShowing() || inBackground_) return;  // time stands still behind the guide and away
    ++_currentTime;
    SetFitted(_timeText.get(), TimeTransformation(std::max(_gameTime - _currentTime, 0)), timeSize_);
    // With _gameTime at 60, the 59th counted tick shows 1 and goes on; the 60th shows 0 and falls
    // through to the end of the round.
    if (_gameTime - _currentTime > 0) return;
    _currentTime = _gameTime;
    ResultEvent();
    ++Common::miniGameWinIndex;
    // Only even values ask for an ad: 1 brings none, 2 does. EndEvent asks on its own and leaves
    // the counter alone.
    if (Common::miniGameWinIndex >= 1 && Common::miniGameWinIndex % 2 == 0) PlayInterstitial();
}

void MiniGame_Frame::EndEvent() {
    if (Ended()) return;  // the panel covers the button; a second end changes nothing
    PlayInterstitial();
    ResultEvent();
}

void MiniGame_Frame::ResultEvent() {
    // Without this the countdown would go on behind the panel and end the round a second time.
    CancelInvoke(kTimerKey);
    if (MiniGame_ResultPanel* panel = _resultPanel.get()) {
        panel->node()->SetActive(true);
        // Last among its siblings, so it draws above the board and any markers beside it.
        panel->node()->SetAsLastSibling();
    }
    PlaySound(SoundType::Right, 1);
}

void MiniGame_Frame::ScoreChange() {
    _score += settings_.points;
    const std::string key(settings_.scoreKey);
    // With a stored best of 100, a score of 90 leaves the best label alone, while 100 or more
    // rewrites it with the score. Nothing is stored here; the score and its key are handed to the
    // panel below.
    if (_score >= ReadBestScore(key))
        SetFitted(BestScoreLabel(), ScoreLine(LanguageKey::Mini_BestScore, _score), bestSize_);
    SetFitted(_currentScoreText.get(), ScoreLine(LanguageKey::Mini_CurrentScore, _score), currentSize_);
    if (_resultPanel) _resultPanel->Reload(_score, settings_.scoreKey);
}

void MiniGame_Frame::Update() {
    Input* input = Input::Current();
    if (!input || !input->GetKeyDown(kBackKey) || FadeRunning()) return;
    // One press takes one step: it leaves the result panel, or closes the guide, or ends the
    // round. The result comes first, so a finished round is not ended again.
    if (Ended()) {
        _resultPanel->ContinueEvent();
    } else if (GuideShowing()) {
        CloseGuide();
    } else {
        EndEvent();
    }
}

// The returned node lives only until its rise ends, so a caller must not keep the bare pointer
// longer than that. Without a template or a target it returns null and onRisen is not called.
Node* MiniGame_Frame::SpawnMarker(bool isRight, Node* target, std::function<void()> onRisen, Node* parent) {
    Node* templ = (isRight ? _rightGo : _errorGo).get();
    if (!templ || !target) return nullptr;
    Node* copy = Instantiate(*templ, parent ? parent : node());
    // Set after the copy has its parent and in world space, so the marker lands on the target
    // whichever parent was chosen.
    copy->SetPosition(target->position());
    Ref<Node> ref(copy);
    Tweens::MoveY(ref, copy->position().y + kMarkerRise, kMarkerSeconds)
        .OnComplete([ref, onRisen = std::move(onRisen)] {
            if (Node* m = ref.get()) Destroy(m);
            if (onRisen) onRisen();
        });
    copy->SetActive(true);
    Pop(copy, true);
    return copy;
}

// The scale goes through three steps of d seconds, 3 * d in all, while the picture's fade takes
// only the first d.
void MiniGame_Frame::Appear(Node* node, float d, Graphic* fadeImage) {
    if (!node) return;
    node->SetLocalScale({0, 0, 0});
    Ref<Node> ref(node);
    Sequence::Create()
        .Append(Tweens::LocalScale(ref, 1.03f, d))
        .Append(Tweens::LocalScale(ref, 0.98f, d))
        .Append(Tweens::LocalScale(ref, 1.f, d));
    if (fadeImage) {
        // This replaces the picture's colour, and the tween ends at opaque white, so an earlier
        // tint is not restored.
        fadeImage->SetColor({1, 1, 1, 0});
        Tweens::Color(Ref<Graphic>(fadeImage), Color::White(), d);
    }
}

// Dips to 0.9 and returns to 1 within 0.2 seconds. It ends at 1 whatever the scale was before, so
// it suits nodes that rest at scale 1.
void MiniGame_Frame::PressPulse(Node* node) {
    if (!node) return;
    Ref<Node> ref(node);
    Sequence::Create().Append(Tweens::LocalScale(ref, 0.9f, 0.1f)).Append(Tweens::LocalScale(ref, 1.f, 0.1f));
}

// Overshoots to 1.1, dips to 0.9 and settles at 1 in 0.3 seconds. With fromZero the node grows out
// of nothing, as a new marker does; otherwise it starts from its present scale.
void MiniGame_Frame::Pop(Node* node, bool fromZero) {
    if (!node) return;
    if (fromZero) node->SetLocalScale({0, 0, 0});
    Ref<Node> ref(node);
    Sequence::Create()
        .Append(Tweens::LocalScale(ref, 1.1f, 0.1f))
        .Append(Tweens::LocalScale(ref, 0.9f, 0.1f))
        .Append(Tweens::LocalScale(ref, 1.f, 0.1f));
}

}  // namespace ts::MiniGame
