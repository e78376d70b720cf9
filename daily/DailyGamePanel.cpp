#include "daily/DailyGamePanel.h"

#include <string>

#include "core/base/Common.h"
#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "core/base/ShellHooks.h"
#include "core/base/StringFormat.h"
#include "core/base/UIFactory.h"
#include "daily/DailyChallengeData.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "play/GuideManager.h"
#include "services/Language.h"
#include "services/LanguageKey.h"

namespace ts {

using Notification::NotificationCenter;
using Notification::NotificationKey;

namespace {

constexpr Color kTimeBlack{0, 0, 0, 1};

// Where the two picture frames sit on a phone: the 1000 x 440 frame is shown 4 % wider and 10 %
// taller, at the size its pictures are drawn (1040 x 484). A tablet's pair is made from it and keeps
// the phone's proportions, so its pictures are never drawn out of their aspect.
constexpr float kPhoneScaleX = 1.04f, kPhoneScaleY = 1.1f;
constexpr StageScreen::FrameLayout kPhoneFrames{{0, 300, 0}, {0, -200, 0}, {kPhoneScaleX, kPhoneScaleY, 0}};

}  // namespace

void DailyGamePanel::Reflect(Fields& f) {
    ReflectTopBar(f);
    f("_dateText", _dateText);
    ReflectWindowsAndZoom(f);
}

void DailyGamePanel::ReloadDate(int day, int month, int year) {
    _dayIndex = day;
    _monthIndex = month;
    _yearIndex = year;
}

void DailyGamePanel::Start() {
    ListenToControls();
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

Color DailyGamePanel::CalmTimeColor() const {
    return kTimeBlack;
}

void DailyGamePanel::InitGame() {
    if (!StageBundleHere(UIFactory::DailyStageBundle(_dayIndex, _levelIndex + 1))) return;
    CloseWindows();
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
        if (!stages[0]) return CloseForNoStage();
        if (!BuildPictures(stages, stage))
            LogError("DailyGamePanel: daily stage \"" + stages[0]->name() + "\" holds no picture");
    }
    PlacePictures(kPhoneFrames, Common::isPad);
}

void DailyGamePanel::DestoryItems() {
    DestroyPictures();
}

void DailyGamePanel::Replay() {
    _levelIndex = 0;
    _gameTime = kDaySeconds;
    _currentTime = 0;
    InitGame();
}

bool DailyGamePanel::ContinueAfterWin() {
    if (_levelIndex == kPairsPerDay) return false;
    InitGame();
    return true;
}

void DailyGamePanel::OnLastFind(LevelItem&) {
    Sequence::Create().AppendInterval(0.5f).SetLink(this).OnComplete([d = Ref<DailyGamePanel>(this)] {
        if (d) d->Win();
    });
}

void DailyGamePanel::Win() {
    if (levelText)
        levelText->SetText(
            FormatString("{0}/{1}", {std::to_string(_levelIndex), std::to_string(kPairsPerDay)}));
    if (_levelIndex <= kPairsPerDay - 1) {
        InitGame();  // the next pair at once; the clock goes on
        return;
    }
    ShowWindow(winGo.get());
    // A day counts for the achievements once, when it is first completed (a done day can be replayed).
    if (!DailyChallengeData::IsDayCompleted(_yearIndex, _monthIndex, _dayIndex))
        ShellHooks::Of(node()).Report(ShellHooks::PlayEvent::DailyDayCompleted);
    DailyChallengeData::SetDayCompleted(_yearIndex, _monthIndex, _dayIndex);
    NotificationCenter::Default().Post(NotificationKey::UserDataReload, true);
}

}  // namespace ts
