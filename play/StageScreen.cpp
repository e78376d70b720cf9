/*
 * Runs a stage from the wait for its files to the window that ends it. A repeating tick counts
 * used seconds against the subclass's budget, and isPause is the shared flag that holds it:
 * opening a window sets the flag, and Resume works it out again from the windows still up. While
 * _awaitedBundle is not empty there is no stage yet, and Update only polls for the files or
 * leaves; once they are here it calls InitGame again. Hints, zoom and layout work on the pair
 * item1 and item2 and are skipped when it is incomplete. What ListenToControls registers,
 * OnDestroy takes back.
 */
#include "play/StageScreen.h"

#include <algorithm>
#include <string>

#include "core/base/BaseWindow.h"
#include "core/base/Common.h"
#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "core/base/UIFactory.h"
#include "platform/assets/DataFetch.h"
#include "platform/host/AppLifecycle.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeArea.h"
#include "play/DailyGamePanelBase.h"
#include "play/GameWin.h"
#include "play/GuideManager.h"
#include "play/LevelItem.h"
#include "play/StageFetchNotice.h"
#include "play/ZelGamePanel.h"
#include "services/AdsManager.h"
#include "services/GameToSystem.h"
#include "services/Language.h"
#include "services/LanguageKey.h"
#include "services/SoundManager.h"
#include "services/SoundType.h"

namespace ts {

using Notification::NotificationCenter;
using Notification::NotificationKey;
using Notification::NotificationMessage;

namespace {

// A deep red: the last half minute stands out and still reads on the white plate.
constexpr Color kTimeRed{0xC6 / 255.f, 0x28 / 255.f, 0x28 / 255.f, 1};

void PlaySound(std::string_view name) {
    if (SoundManager::instance) SoundManager::instance->Play(name, 1);
}

}  // namespace

void StageScreen::ReflectTopBar(Fields& f) {
    f("tipButton", tipButton);
    f("backMenuButton", backMenuButton);
    f("pauseButton", pauseButton);
    f("levelText", levelText);
    f("timeText", timeText);
}

void StageScreen::ReflectWindowsAndZoom(Fields& f) {
    f("pauseGo", pauseGo);
    f("overGo", overGo);
    f("winGo", winGo);
    f("mouseGo", mouseGo);
    f("minScale", minScale);
    f("maxScale", maxScale);
}

void StageScreen::ListenToControls() {
    if (tipButton) tipButton->onClick().AddListener([this] { TipEvent(); });
    if (backMenuButton) backMenuButton->onClick().AddListener([this] { BackMenuEvent(); });
    if (pauseButton) pauseButton->onClick().AddListener([this] { PauseEvent(); });
    // The handler holds a bare this, so OnDestroy must remove the registration before the screen
    // is gone. The lifecycle listener below holds a Ref instead and checks it on each event.
    NotificationCenter::Default().Register(NotificationKey::ViewRewardAd, this,
                                           [this](const NotificationMessage& m) { OnViewAd(m.BoolInfo()); });
    // A stage that goes to the background stops its clock behind the pause window, which the
    // player finds when coming back (no interstitial: nobody would see it).
    _lifecycleListener =
        AppLifecycle::Current().Subscribe([self = Ref<StageScreen>(this)](LifecycleEvent event) {
            if (event == LifecycleEvent::WillEnterBackground)
                if (StageScreen* screen = self.get()) screen->ShowPauseWindow();
        });
}

void StageScreen::PauseEvent() {
    // The interstitial follows only a window that was really opened; a refused pause shows no ad.
    if (ShowPauseWindow()) AdsManager::PlayInterstitial();
}

bool StageScreen::ShowPauseWindow() {
    if (!_awaitedBundle.empty()) return false;  // no stage yet, only its notice
    // Game over and the win window end the stage: the back key leaves them standing.
    if (!CanPause() || Shown(overGo.get()) || Shown(winGo.get()) || !pauseGo) return false;
    ShowWindow(pauseGo.get());
    return true;
}

// An open pause window does not stop this: ShowWindow swaps it for the confirmation.
void StageScreen::BackMenuEvent() {
    if (!CanPause() || Shown(overGo.get()) || Shown(winGo.get())) return;
    ShowWindow(node()->Find("Tip"));
}

// Entries are null where the layout has no such window, so callers test each one.
std::array<Node*, 4> StageScreen::Windows() const {
    return {pauseGo.get(), node()->Find("Tip"), overGo.get(), winGo.get()};
}

// A window that is popping out stays active until its animation ends, so activeSelf alone would
// still count it as open. BaseWindow answers first, then GameWin; a window with neither counts as
// shown while it is active, and null as not shown.
bool StageScreen::Shown(const Node* window) {
    if (!window || !window->activeSelf()) return false;
    if (const BaseWindow* w = window->GetComponent<BaseWindow>()) return !w->hiding();
    const GameWin* win = window->GetComponent<GameWin>();
    return !win || !win->leaving();
}

bool StageScreen::WindowShown() const {
    for (Node* w : Windows())
        if (Shown(w)) return true;
    return false;
}

void StageScreen::ShowWindow(Node* window) {
    // Leaves before isPause is touched: a window the layout lacks must not hold the clock, as
    // nothing could be closed to release it.
    if (!window) return;
    // Tests activeSelf, not Shown, so a window still popping out is switched off too instead of
    // lingering beside the new one.
    for (Node* other : Windows())
        if (other && other != window && other->activeSelf()) other->SetActive(false);
    isPause = true;
    HideGuide();
    if (!window->activeSelf()) {
        window->SetActive(true);  // pops in as it becomes visible
    } else if (BaseWindow* w = window->GetComponent<BaseWindow>(); w && w->hiding()) {
        w->Show();  // asked again while popping out: back in
    }
}

void StageScreen::Resume() {
    // Worked out from the windows rather than just cleared, so a call made while another one is up
    // leaves the clock held.
    isPause = WindowShown();
}

void StageScreen::CloseWindows() {
    for (Node* w : Windows()) {
        if (!w || !w->activeSelf()) continue;
        const GameWin* win = w->GetComponent<GameWin>();
        if (!win || !win->leaving()) w->SetActive(false);
    }
    isPause = false;
}

void StageScreen::OnDestroy() {
    // Zero stands for no subscription, so a screen destroyed before ListenToControls ran has
    // nothing to hand back.
    if (_lifecycleListener) AppLifecycle::Current().Unsubscribe(_lifecycleListener);
    _lifecycleListener = 0;
    CancelInvoke();
    NotificationCenter::Default().RemoveRegister(NotificationKey::ViewRewardAd, this);
}

// The callers either cancel kTimerKey first or test IsInvoking for it, which keeps a single
// countdown running.
void StageScreen::StartTiming() {
    InvokeRepeating(
        std::string(kTimerKey), [this] { GameTiming(); }, 0, 1);
}

// Both templates must be set, since they are dereferenced as they come. The fields are assigned
// even when the result is false, so one picture can be present alone; that is why later code tests
// both.
bool StageScreen::BuildPictures(const std::array<TemplatePtr, 2>& stages, Node* stage) {
    Node* first = Instantiate(*stages[0], stage);
    Node* second = Instantiate(*stages[1], stage);
    item1 = first->GetComponentInChildren<LevelItem>(true);
    item2 = second->GetComponentInChildren<LevelItem>(true);
    return item1 && item2;
}

void StageScreen::CloseForNoStage() {
    // InitGame may have started the countdown before it found that there is no stage, so the tick
    // is stopped before the screen closes.
    CancelInvoke(kTimerKey);
    isPause = true;
    GameToSystem::ShowMessage(Language::GetNativeLanguage(LanguageKey::Stage_Unavailable));
    if (UIFactory* factory = UIFactory::instance)
        factory->DestoryGo(node());
    else
        Destroy(node());
}

bool StageScreen::StageBundleHere(const std::string& bundle) {
    if (bundle.empty()) return true;  // nothing to deal: the caller's draw says so
    const DataFetch state = FetchStageFiles(bundle);
    if (state == DataFetch::Here) return true;
    // Saved only when a wait begins. A second call during the same wait would store the true set
    // just below, and the clock would stay held after the files arrive.
    if (_awaitedBundle.empty()) _pausedBeforeFetch = isPause;
    _awaitedBundle = bundle;
    isPause = true;
    HideGuide();
    // The notice is wired once and reused for later waits.
    if (!_fetchNotice) {
        _fetchNotice = StageFetchNotice::On(
            node(),
            [self = Ref<StageScreen>(this)] {
                // The name is read at the tap, not captured, so the reused notice retries the
                // bundle awaited now, and a tap after the wait has ended does nothing.
                if (StageScreen* screen = self.get(); screen && !screen->_awaitedBundle.empty()) {
                    RetryStageFiles(screen->_awaitedBundle);
                    if (screen->_fetchNotice) screen->_fetchNotice->SetFailed(false);
                }
            },
            [self = Ref<StageScreen>(this)] {
                if (StageScreen* screen = self.get()) screen->LeaveForFetch();
            });
    }
    if (!_fetchNotice) {  // a layout without the notice: nothing could say why the stage waits
        // Cleared so that Update stops polling for a screen that is closing.
        _awaitedBundle.clear();
        CloseForNoStage();
        return false;
    }
    _fetchNotice->node()->SetActive(true);
    _fetchNotice->SetFailed(state == DataFetch::Failed);
    return false;
}

void StageScreen::AwaitStageBundle() {
    const DataFetch state = FetchStageFiles(_awaitedBundle);
    if (state != DataFetch::Here) {
        // This runs on every Update of the wait, so the notice is told only when its state really
        // changes.
        if (StageFetchNotice* notice = _fetchNotice.get();
            notice && notice->failed() != (state == DataFetch::Failed))
            notice->SetFailed(state == DataFetch::Failed);
        return;
    }
    // The name must be empty and isPause restored before InitGame runs. InitGame asks
    // StageBundleHere again, which takes an empty name as the start of a new wait and saves
    // isPause at that moment.
    _awaitedBundle.clear();
    if (_fetchNotice) _fetchNotice->node()->SetActive(false);
    isPause = _pausedBeforeFetch;
    InitGame();
}

void StageScreen::LeaveForFetch() {
    // Ends the wait first, so no later Update can call InitGame on the screen being closed.
    _awaitedBundle.clear();
    CancelInvoke(kTimerKey);
    if (UIFactory* factory = UIFactory::instance)
        factory->DestoryGo(node());
    else
        Destroy(node());
}

StageScreen::FrameLayout StageScreen::TabletFrames(const FrameLayout& phone, Vec2 frame, Vec2 band,
                                                   float width) {
    constexpr float kGap = 30, kSideMargin = 40;
    // These sizes are divisors below; without usable ones the phone's layout is returned
    // unchanged.
    if (frame.x <= 0 || frame.y <= 0 || phone.scale.x <= 0) return phone;
    const float tall = phone.scale.y / phone.scale.x;  // the phone's height over its width
    // The pair hangs from the phone's upper edge, or from the band's top if that is lower. With
    // plain.y 364, a frame 700 by 600, scale 1 and a band of -530 to 680, the edge is 364 + 300 =
    // 664.
    const float top = std::min(band.y, phone.plain.y + frame.y * phone.scale.y / 2);
    // Two frames and one gap must fit between the band's bottom and that edge: (664 + 530 - 30) /
    // 1200 = 0.97, which is below the phone's 1 and so is taken.
    float k = std::min(phone.scale.x, (top - band.x - kGap) / (2 * frame.y * tall));
    // The width may shrink it further: a layout 1000 wide allows (1000 - 80) / 700, about 1.31, so
    // 0.97 stands. The floor of zero keeps a band too small for the pair from giving a negative,
    // mirroring scale.
    k = std::max(0.f, std::min(k, (width - 2 * kSideMargin) / frame.x));
    const float height = frame.y * k * tall;
    FrameLayout pad = phone;
    pad.scale = {k, k * tall, phone.scale.z == 0 ? 0 : k};
    // Positions are frame centres. In the example the height is 582, so the upper centre is 664 -
    // 291 = 373 and the lower one 373 - 582 - 30 = -239, whose bottom edge meets the band's at
    // -530.
    pad.plain.y = top - height / 2;
    pad.contrast.y = pad.plain.y - height - kGap;
    return pad;
}

void StageScreen::PlacePictures(const FrameLayout& phone, bool tablet) {
    if (!item1 || !item2) return;
    FrameLayout frames = phone;
    Node* frame1 = item1->node()->parent();
    if (tablet && frame1 && frame1->parent()) {
        // The band between the bars, as the stage's layout gives it.
        const auto* band = frame1->parent()->GetComponent<SafeArea>();
        // The fixed band stands in when the frames' parent carries no SafeArea.
        const Vec2 between = band ? band->between() : Vec2{-530, 680};
        frames = TabletFrames(phone, frame1->size(), between, SafeArea::LayoutWidth());
    }
    item1->Reload(item2.get(), false);
    item2->Reload(item1.get(), true);
    // The layout goes on the parent frame, not on the picture: zooming rewrites the picture's own
    // local position and scale, and must not disturb where the frame sits.
    if (Node* frame = item1->node()->parent()) {
        frame->SetLocalPosition(frames.plain);
        frame->SetLocalScale(frames.scale);
    }
    if (Node* frame = item2->node()->parent()) {
        frame->SetLocalPosition(frames.contrast);
        frame->SetLocalScale(frames.scale);
    }
}

void StageScreen::DestroyPictures() {
    UIFactory* factory = UIFactory::instance;
    // Walks over the addresses of the fields, so that each can be cleared after its frame, with
    // the picture in it, is destroyed. Until a new pair is built, the tests of item1 and item2
    // then skip their work.
    for (Ref<LevelItem>* item : {&item1, &item2}) {
        if (LevelItem* picture = item->get()) {
            if (Node* frame = picture->node()->parent()) {
                // Through the factory, so the old pair's pictures are released once it is gone.
                if (factory)
                    factory->DestoryGo(frame);
                else
                    Destroy(frame);
            }
        }
        *item = nullptr;
    }
}

void StageScreen::GameTiming() {
    // A held tick counts nothing, but the repeating call stays alive, so clearing the flags is
    // enough to go on. A rewarded video holds the clock through _isViewAd even when no window is
    // open.
    if (_isViewAd || isPause) return;
    ++_currentTime;
    const int r = RemainingTime();
    if (Text* text = timeText.get()) {
        // A penalty can bring the clock to zero between ticks; this tick then makes it -1, which
        // is shown as zero.
        text->SetText(Common::FormatTwoTime(std::max(r, 0)));
        text->SetColor(r > 30 ? CalmTimeColor() : kTimeRed);
        // From 19 seconds down each tick pulses the label. The three steps take half a second and
        // end at scale 1, before the next tick is due.
        if (r < 20) {
            Node* label = text->node();
            Sequence::Create()
                .Append(Tweens::LocalScale(label, 1.05f, 0.2f))
                .Append(Tweens::LocalScale(label, 0.95f, 0.15f))
                .Append(Tweens::LocalScale(label, 1.f, 0.15f))
                .AppendInterval(0.5f);
        }
    }
    // Exact matches, so the sound plays on the tick that lands on a mark and not on those after
    // it. A penalty that takes the clock from 32 to 27 passes the 30 mark silently.
    if (r == 15 || r == 30 || r == 60) {
        PlaySound(SoundType::TimeCountdown);
    } else if (r <= 0) {
        CancelInvoke(kTimerKey);
        // Pinned to the budget so that exactly zero is left: 60 seconds added afterwards give 60,
        // whatever the overshoot was.
        _currentTime = TimeBudget();
        ShowWindow(overGo.get());
    }
    if (_currentTime % 5 == 0 && tipButton && tipButton->node()->activeSelf()) {
        Node* hint = tipButton->node();
        Sequence::Create()
            .Append(Tweens::LocalScale(hint, 1.1f, 0.2f))
            .Append(Tweens::LocalScale(hint, 0.9f, 0.2f))
            .Append(Tweens::LocalScale(hint, 1.f, 0.1f));
    }
}

Ref<StageScreen> StageScreen::InScene() {
    if (auto* main = FindObjectOfType<ZelGamePanel>()) return Ref<StageScreen>(main);
    return Ref<StageScreen>(FindObjectOfType<DailyGamePanelBase>());
}

Ref<StageScreen> StageScreen::On(const Node* node) {
    if (!node) return nullptr;
    if (auto* main = node->GetComponent<ZelGamePanel>()) return Ref<StageScreen>(main);
    return Ref<StageScreen>(node->GetComponent<DailyGamePanelBase>());
}

void StageScreen::AddGameTime(int time) {
    const int remaining = RemainingTime();
    // With 3 seconds left, a penalty of 10 is cut to 3. Reaching zero here opens no window; the
    // next tick does that.
    if (time < 0 && -time >= remaining) time = -remaining;  // never below zero left
    // Added time lowers the used seconds and may take them below zero: with a budget of 100 and 10
    // used, adding 30 gives -20 used and 120 left.
    _currentTime -= time;
    if (timeText) timeText->SetText(Common::FormatTwoTime(RemainingTime()));
    // The countdown was cancelled when time ran out. Starting it is not enough, as the game-over
    // window also set isPause; Resume clears that once the window no longer counts as shown.
    if (!IsInvoking(kTimerKey)) {
        StartTiming();
        Resume();
    }
}

void StageScreen::TipEvent() {
    if (_isViewAd) return;
    // Blocks a second request and holds the clock until OnViewAd clears it.
    _isViewAd = true;
    AdsManager::PlayRewardVideoAd();
}

void StageScreen::OnViewAd(bool rewarded) {
    // The flag must be set too, so a reward notice that comes when this screen has asked for no
    // video gives no hint.
    if (rewarded && _isViewAd && item1 && item2) {
        // A video that ends after every difference was found has nothing to point at: no highlight.
        const bool anyLeft = !item2->AllFound();
        item1->Tip();
        item2->Tip();
        // A window opened during the video (the back key) keeps the stage held: no highlight over it.
        if (anyLeft && !WindowShown()) {
            if (!_guide) _guide = FindObjectOfType<GuideManager>();
            if (GuideManager* guide = _guide.get()) guide->SetHole();
        }
    }
    // Reached without a reward as well; otherwise an abandoned video would leave the clock held
    // and the hint button dead.
    _isViewAd = false;
    Resume();
}

void StageScreen::HideGuide() {
    if (!_guide) _guide = FindObjectOfType<GuideManager>();
    if (GuideManager* guide = _guide.get(); guide && guide->IsMask()) guide->HideMask();
}

void StageScreen::PlayMouseAnim(bool isRight, Vec3 pos) {
    if (Node* tmpl = mouseGo.get()) {
        Node* marker = Instantiate(*tmpl, node());
        marker->SetPosition(pos);
        marker->SetActive(true);
        if (auto* image = marker->GetComponent<Image>()) {
            Tweens::Fade(image, 0, 1);
            image->SetColor(isRight ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1));
        }
        // The marker is a child of the screen and can be destroyed with it before the second is
        // over, hence the Ref and its test.
        Tweens::LocalScale(marker, 1.5f, 1).OnComplete([m = Ref<Node>(marker)] {
            if (m) Destroy(m.get());
        });
    }
    if (isRight) {
        PlaySound(SoundType::Right);
    } else {
        PlaySound(SoundType::Error);
        GameToSystem::Vibrator();  // only while the vibration switch is on
    }
}

void StageScreen::SetBothScales(Vec3 scale) {
    for (LevelItem* item : {item1.get(), item2.get()})
        if (item) item->node()->SetLocalScale(scale);
}

void StageScreen::ResetZoom() {
    for (LevelItem* item : {item1.get(), item2.get()}) {
        if (!item) continue;
        item->isZoom = false;
        item->node()->SetLocalScale(Vec3::One() * minScale);
        item->node()->SetLocalPosition({0, 0, 0});
    }
}

// Uses the fixed scales 2 and 1, not minScale and maxScale. Zooming in keeps each picture's
// position; zooming out centres it again.
void StageScreen::LevelItemZoom(bool zoomIn) {
    if (zoomIn) {
        SetBothScales({2, 2, 2});
        return;
    }
    for (LevelItem* item : {item1.get(), item2.get()}) {
        if (!item) continue;
        item->node()->SetLocalPosition({0, 0, 0});
        item->node()->SetLocalScale(Vec3::One());
    }
}

void StageScreen::Update() {
    Input* input = Input::Current();
    if (!input) return;
    if (!_awaitedBundle.empty()) {
        // Waiting for the stage's pictures: nothing to pause, the back key leaves.
        if (input->GetKeyDown(kBackKey)) return LeaveForFetch();
        return AwaitStageBundle();
    }
    // Read before the test for the pair, so the back key also works when no pictures were built.
    if (input->GetKeyDown(kBackKey)) PauseEvent();
    if (!item1 || !item2) return;

    const int touches = input->touchCount();
    if (touches == 0) {
        if (item1->node()->localScale().x <= minScale) ResetZoom();
        return;
    }
    if (touches != 2) return;

    const Touch& t1 = input->touch(0);
    const Touch& t2 = input->touch(1);
    // The second finger's landing only sets the baseline. Measured against the end of an earlier
    // pinch, the first step would make the pictures jump.
    if (t2.phase == TouchPhase::Began) {
        oldTouch1 = t1;
        oldTouch2 = t2;
        return;
    }
    const auto lifted = [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    };
    if (t1.synthetic && t2.synthetic && lifted(t1) && lifted(t2)) {
        // The mouse wheel's pinch ends without a finger that ends a drag, which is what clears the
        // pinch flag on a device; clear it here instead.
        item1->isZoom = false;
        item2->isZoom = false;
        return;
    }
    item1->isZoom = true;
    item2->isZoom = true;
    const float oldDistance = (oldTouch2.position - oldTouch1.position).Length();
    const float newDistance = (t2.position - t1.position).Length();
    // A spread of 250 units adds 1 to the scale: fingers going from 300 to 350 apart give 0.2, so
    // 1.2 becomes 1.4.
    const float delta = (newDistance - oldDistance) / 250.f;
    const Vec3 candidate = item1->node()->localScale() + Vec3(delta, delta, delta);

    EventSystem* events = EventSystem::Current();
    // Leaves the baseline as it was, so spread made while a finger is off the UI counts once both
    // are over it again.
    if (!events || !events->IsPointerOverGameObject(t1.fingerId) ||
        !events->IsPointerOverGameObject(t2.fingerId))
        return;

    // Both limits are exclusive, and a step past the upper one is dropped, not clamped: with
    // limits 1 and 2, a step of 0.2 from 1.9 changes nothing. A step inward to the lower limit or
    // under it snaps to minScale and centres the pair.
    const auto inside = [this](float v) { return v > minScale && v < maxScale; };
    if (inside(candidate.x) && inside(candidate.y) && inside(candidate.z)) {
        SetBothScales(candidate);
    } else if (delta < 0 && candidate.x <= minScale) {
        ResetZoom();
    }
    // Moves on even when the step was refused, so the next delta covers only the movement since
    // this one.
    oldTouch1 = t1;
    oldTouch2 = t2;
}

}  // namespace ts
