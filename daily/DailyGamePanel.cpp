#include "daily/DailyGamePanel.h"

#include <algorithm>
#include <string>

#include "core/Common.h"
#include "core/NotificationCenter.h"
#include "core/NotificationKey.h"
#include "core/StringFormat.h"
#include "core/UIFactory.h"
#include "daily/DailyChallengeData.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "play/GuideManager.h"
#include "play/LevelItem.h"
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

constexpr Color kTimeBlack{0, 0, 0, 1};
constexpr Color kTimeRed{1, 0, 0, 1};

// Where the two picture frames sit, on a phone and on a tablet. The daily pictures are lower than the
// main mode's, so they are stretched a little upwards.
struct FrameLayout {
    Vec3 plain, contrast, scale;
};
constexpr FrameLayout kPhoneFrames{{0, 300, 0}, {0, -200, 0}, {1.04f, 1.1f, 0}};
constexpr FrameLayout kPadFrames{{0, 100, 0}, {0, -220, 0}, {0.7f, 0.7f, 0.7f}};

void PlaySound(std::string_view name) {
    if (SoundManager::instance) SoundManager::instance->Play(name, 1);
}

}  // namespace

void DailyGamePanel::Reflect(Fields& f) {
    f("tipButton", tipButton);
    f("backMenuButton", backMenuButton);
    f("pauseButton", pauseButton);
    f("levelText", levelText);
    f("timeText", timeText);
    f("_dateText", _dateText);
    f("pauseGo", pauseGo);
    f("overGo", overGo);
    f("winGo", winGo);
    f("mouseGo", mouseGo);
    f("minScale", minScale);
    f("maxScale", maxScale);
}

void DailyGamePanel::ReloadDate(int day, int month, int year) {
    _dayIndex = day;
    _monthIndex = month;
    _yearIndex = year;
}

void DailyGamePanel::Start() {
    if (tipButton) tipButton->onClick().AddListener([this] { TipEvent(); });
    if (backMenuButton) backMenuButton->onClick().AddListener([this] { BackMenuEvent(); });
    if (pauseButton) pauseButton->onClick().AddListener([this] { PauseEvent(); });
    NotificationCenter::Default().Register(NotificationKey::ViewRewardAd, this,
                                           [this](const NotificationMessage& m) { OnViewAd(m.BoolInfo()); });
    if (_dayIndex < 1 || _dayIndex > 31)
        LogError("DailyGamePanel: no day was given (day " + std::to_string(_dayIndex) +
                 "); the pictures cannot be chosen");
    if (_dateText)
        _dateText->SetText(
            Language::GetNativeLanguage(LanguageKey::Daily_Title) + "  " +
            FormatString("{0}-{1}-{2}", {std::to_string(_dayIndex), std::to_string(_monthIndex),
                                         std::to_string(_yearIndex)}));
    InitGame();
    // The first tick comes in this frame's timer phase, after this: it already counts down the day.
    _gameTime = kDaySeconds;
    _guide = FindObjectOfType<GuideManager>();
}

void DailyGamePanel::OnDestroy() {
    CancelInvoke();
    NotificationCenter::Default().RemoveRegister(NotificationKey::ViewRewardAd, this);
}

void DailyGamePanel::StartTiming() {
    InvokeRepeating(
        std::string(kTimerKey), [this] { GameTiming(); }, 0, 1);
}

void DailyGamePanel::InitGame() {
    isPause = false;
    itemIndex = 0;
    CancelInvoke(kTimerKey);
    DestoryItems();
    StartTiming();  // _currentTime goes on: one clock for the whole day

    ++_levelIndex;
    if (levelText)
        levelText->SetText(FormatString(Language::GetNativeLanguage(LanguageKey::Level), _levelIndex));

    Node* stage = node()->Find("Stage");
    UIFactory* factory = UIFactory::instance;
    if (!stage || !factory) {
        LogError(std::string("DailyGamePanel: ") + (stage ? "no panel factory" : "no child \"Stage\" in ") +
                 (stage ? "" : node()->Path()) + "; no pictures are built");
    } else {
        std::array<TemplatePtr, 2> stages = factory->GetDailyStage(_dayIndex, _levelIndex);
        Node* first = Instantiate(*stages[0], stage);
        Node* second = Instantiate(*stages[1], stage);
        item1 = first->GetComponentInChildren<LevelItem>(true);
        item2 = second->GetComponentInChildren<LevelItem>(true);
        if (!item1 || !item2)
            LogError("DailyGamePanel: daily stage \"" + stages[0]->name() + "\" holds no picture");
    }

    if (item1 && item2) {
        item1->Reload(item2.get(), false);
        item2->Reload(item1.get(), true);
        const FrameLayout& frames = Common::isPad ? kPadFrames : kPhoneFrames;
        if (Node* frame = item1->node()->parent()) {
            frame->SetLocalPosition(frames.plain);
            frame->SetLocalScale(frames.scale);
        }
        if (Node* frame = item2->node()->parent()) {
            frame->SetLocalPosition(frames.contrast);
            frame->SetLocalScale(frames.scale);
        }
    }
}

void DailyGamePanel::DestoryItems() {
    UIFactory* factory = UIFactory::instance;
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

void DailyGamePanel::GameTiming() {
    if (_isViewAd || isPause) return;
    ++_currentTime;
    const int r = RemainingTime();
    if (Text* text = timeText.get()) {
        text->SetText(Common::FormatTwoTime(std::max(r, 0)));
        text->SetColor(r > 30 ? kTimeBlack : kTimeRed);
        if (r < 20) {
            Node* label = text->node();
            Sequence::Create()
                .Append(Tweens::LocalScale(label, 1.05f, 0.2f))
                .Append(Tweens::LocalScale(label, 0.95f, 0.15f))
                .Append(Tweens::LocalScale(label, 1.f, 0.15f))
                .AppendInterval(0.5f);
        }
    }
    if (r == 15 || r == 30 || r == 60) {
        PlaySound(SoundType::TimeCountdown);
    } else if (r <= 0) {
        CancelInvoke(kTimerKey);
        _currentTime = _gameTime;
        if (overGo) overGo->SetActive(true);
    }
    if (_currentTime % 5 == 0 && tipButton && tipButton->node()->activeSelf()) {
        Node* hint = tipButton->node();
        Sequence::Create()
            .Append(Tweens::LocalScale(hint, 1.1f, 0.2f))
            .Append(Tweens::LocalScale(hint, 0.9f, 0.2f))
            .Append(Tweens::LocalScale(hint, 1.f, 0.1f));
    }
}

void DailyGamePanel::AddGameTime(int time) {
    const int remaining = RemainingTime();
    if (time < 0 && -time >= remaining) time = -remaining;  // never below zero left
    _currentTime -= time;
    if (timeText) timeText->SetText(Common::FormatTwoTime(RemainingTime()));
    if (!IsInvoking(kTimerKey)) {
        StartTiming();
        isPause = false;
    }
}

void DailyGamePanel::TipEvent() {
    if (_isViewAd) return;
    _isViewAd = true;
    AdsManager::PlayRewardVideoAd();
}

void DailyGamePanel::OnViewAd(bool rewarded) {
    if (rewarded && _isViewAd && item1 && item2) {
        // A video that ends after every difference was found has nothing to point at: no highlight.
        const bool anyLeft = !item2->AllFound();
        item1->Tip();
        item2->Tip();
        if (anyLeft) {
            if (!_guide) _guide = FindObjectOfType<GuideManager>();
            if (GuideManager* guide = _guide.get()) guide->SetHole();
        }
    }
    _isViewAd = false;
    isPause = false;
}

void DailyGamePanel::HideGuide() {
    if (!_guide) _guide = FindObjectOfType<GuideManager>();
    if (GuideManager* guide = _guide.get(); guide && guide->IsMask()) guide->HideMask();
}

void DailyGamePanel::PauseEvent() {
    isPause = true;
    if (pauseGo) pauseGo->SetActive(true);
    HideGuide();
    AdsManager::PlayInterstitial();
}

void DailyGamePanel::BackMenuEvent() {
    isPause = true;
    if (Node* tip = node()->Find("Tip")) tip->SetActive(true);
    HideGuide();
}

void DailyGamePanel::Win() {
    if (levelText)
        levelText->SetText(
            FormatString("{0}/{1}", {std::to_string(_levelIndex), std::to_string(kPairsPerDay)}));
    if (_levelIndex <= kPairsPerDay - 1) {
        InitGame();  // the next pair at once; the clock goes on
        return;
    }
    isPause = true;
    if (winGo) winGo->SetActive(true);
    DailyChallengeData::SetDayCompleted(_yearIndex, _monthIndex, _dayIndex);
    NotificationCenter::Default().Post(NotificationKey::UserDataReload, true);
}

void DailyGamePanel::PlayMouseAnim(bool isRight, Vec3 pos) {
    if (Node* tmpl = mouseGo.get()) {
        Node* marker = Instantiate(*tmpl, node());
        marker->SetPosition(pos);
        marker->SetActive(true);
        if (auto* image = marker->GetComponent<Image>()) {
            Tweens::Fade(image, 0, 1);
            image->SetColor(isRight ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1));
        }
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

void DailyGamePanel::SetBothScales(Vec3 scale) {
    for (LevelItem* item : {item1.get(), item2.get()})
        if (item) item->node()->SetLocalScale(scale);
}

void DailyGamePanel::ResetZoom() {
    for (LevelItem* item : {item1.get(), item2.get()}) {
        if (!item) continue;
        item->isZoom = false;
        item->node()->SetLocalScale(Vec3::One() * minScale);
        item->node()->SetLocalPosition({0, 0, 0});
    }
}

void DailyGamePanel::LevelItemZoom(bool zoomIn) {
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

void DailyGamePanel::Update() {
    Input* input = Input::Current();
    if (!input) return;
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
    const float delta = (newDistance - oldDistance) / 250.f;
    const Vec3 candidate = item1->node()->localScale() + Vec3(delta, delta, delta);

    EventSystem* events = EventSystem::Current();
    if (!events || !events->IsPointerOverGameObject(t1.fingerId) ||
        !events->IsPointerOverGameObject(t2.fingerId))
        return;

    const auto inside = [this](float v) { return v > minScale && v < maxScale; };
    if (inside(candidate.x) && inside(candidate.y) && inside(candidate.z)) {
        SetBothScales(candidate);
    } else if (delta < 0 && candidate.x <= minScale) {
        ResetZoom();
    }
    oldTouch1 = t1;
    oldTouch2 = t2;
}

}  // namespace ts
