/*
 * Deals the main mode's picture pairs and carries each one to its win. InitGame clears the old
 * pair, starts a fresh clock, builds and places the new pair, and ends in ReloadUnknown, which
 * makes one indicator per difference and adds up gameTime from them. The last find plays a short
 * animation before Win opens the window and advances the current stage, so the InitGame called by
 * ContinueAfterWin runs after that advance. Again replays the pair already built instead of
 * dealing one.
 */
#include "play/ZelGamePanel.h"

#include <algorithm>
#include <string>

#include "core/CurrentStage.h"
#include "core/base/Common.h"
#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "core/base/ShellHooks.h"
#include "core/base/StringFormat.h"
#include "core/base/UIFactory.h"
#include "core/base/UIGradient.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/storage/PrefsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/GridLayout.h"
#include "play/GuideManager.h"
#include "play/LevelItem.h"
#include "services/AdsManager.h"
#include "services/Language.h"
#include "services/LanguageKey.h"

namespace ts {

using Notification::NotificationCenter;
using Notification::NotificationKey;

namespace {

// Ink: a calm clock reads as live, not as a disabled grey.
constexpr Color kTimeInk{0x2E / 255.f, 0x2A / 255.f, 0x3B / 255.f, 1};

// Where the two picture frames sit on a phone; a tablet's pair is made from it.
constexpr StageScreen::FrameLayout kPhoneFrames{{0, 364, 0}, {0, -240, 0}, {1.035f, 1.035f, 1.035f}};

}  // namespace

void ZelGamePanel::Reflect(Fields& f) {
    ReflectTopBar(f);
    f("unkownGo", unkownGo);
    f("unkownParent", unkownParent);
    f("unknowSprite", unknowSprite);
    f("knowSprite", knowSprite);
    ReflectWindowsAndZoom(f);
}

void ZelGamePanel::Start() {
    // Wired before InitGame, which may return early to wait for the stage's files; when it is
    // called again later, the controls are not wired a second time.
    ListenToControls();
    InitGame();
    _guide = FindObjectOfType<GuideManager>();
}

Color ZelGamePanel::CalmTimeColor() const {
    return kTimeInk;
}

void ZelGamePanel::InitGame() {
    // Returns before anything is changed, so the whole method can simply run again from the top
    // once the files have come.
    if (UIFactory* factory = UIFactory::instance; factory && !StageBundleHere(factory->NextGameStage()))
        return;
    _currentStage = ReadCurrentStage();
    if (levelText)
        levelText->SetText(FormatString(Language::GetNativeLanguage(LanguageKey::Level), _currentStage));

    CloseWindows();
    itemIndex = 0;
    CancelInvoke(kTimerKey);
    // Also empties _unknownsImages, which is what makes ReloadUnknown build a new row for the new
    // pair.
    DestoryItems();
    _currentTime = 0;
    StartTiming();

    Node* stage = node()->Find("Stage");
    UIFactory* factory = UIFactory::instance;
    if (!stage || !factory) {
        LogError(std::string("ZelGamePanel: ") + (stage ? "no panel factory" : "no child \"Stage\" in ") +
                 (stage ? "" : node()->Path()) + "; no stage is built");
    } else {
        std::array<TemplatePtr, 2> stages = factory->GetGameStage();
        // The clock is already running here; CloseForNoStage stops it.
        if (!stages[0]) return CloseForNoStage();
        if (!BuildPictures(stages, stage))
            LogError("ZelGamePanel: stage \"" + stages[0]->name() + "\" holds no picture");
    }
    PlacePictures(kPhoneFrames, Common::isPad);

    // Must come before ReloadUnknown, or the new indicators would be destroyed along with what the
    // row still holds.
    if (Node* row = unkownParent.get())
        for (const auto& child : row->children()) Destroy(child.get());
    ReloadUnknown();
}

void ZelGamePanel::ReloadUnknown() {
    // Builds the row only while the list is empty; later calls just repaint it.
    if (_unknownsImages.empty() && item1 && unkownGo && unkownParent) {
        gameTime = 0;
        for (size_t i = 0; i < item1->buttons.size(); ++i) {
            Node* indicator = Instantiate(*unkownGo, unkownParent.get());
            _unknownsImages.emplace_back(indicator->GetComponent<Image>());
            indicator->SetActive(true);
            gameTime += kSecondsPerDifference;
        }
        // The row is as wide as its indicators, so it stays centred under the top bar.
        if (auto* grid = unkownParent->GetComponent<GridLayout>()) {
            const float n = static_cast<float>(_unknownsImages.size());
            // Five indicators 40 wide with a spacing of 10 need 5 * 40 + 4 * 10 = 240. The floor
            // keeps an empty row from counting a negative gap.
            const float width = n * grid->cellSize().x + std::max(0.f, n - 1) * grid->spacing().x;
            unkownParent->SetSize({width, unkownParent->size().y});
        }
    }
    // The first itemIndex indicators show as found: with 2 finds, those at 0 and 1.
    for (size_t i = 0; i < _unknownsImages.size(); ++i)
        if (Image* image = _unknownsImages[i].get())
            image->SetSprite(static_cast<int>(i) < itemIndex ? knowSprite : unknowSprite);
}

void ZelGamePanel::DestoryItems() {
    DestroyPictures();
    for (const Ref<Image>& image : _unknownsImages)
        if (image) Destroy(image->node());
    _unknownsImages.clear();
}

bool ZelGamePanel::ContinueAfterWin() {
    AdsManager::PlayInterstitial();
    InitGame();
    return true;
}

void ZelGamePanel::OnLastFind(LevelItem& item) {
    // The win window shows in half a second: its pictures, freed since the last win, decode now.
    if (Renderer* renderer = Renderer::Current(); renderer && winGo) renderer->PrefetchPictures(*winGo);
    // Both pictures pulse from the next frame, once the twin's own animation has ended.
    Ref<LevelItem> self(&item), twin = item._levelItem;
    Sequence::Create()
        .AppendCallback([self, twin] {
            if (self) self->ShowCompleteAnim();
            if (twin) twin->ShowCompleteAnim();
        })
        .AppendInterval(0.5f)
        .SetLink(this)
        .OnComplete([p = Ref<ZelGamePanel>(this)] {
            if (p) p->Win();
        });
}

void ZelGamePanel::Win() {
    ShowWindow(winGo.get());
    // Advanced before the notice is posted, so its listeners already read the new stage.
    AdvanceCurrentStage();
    ShellHooks::Of(node()).Report(ShellHooks::PlayEvent::StageWon);
    NotificationCenter::Default().Post(NotificationKey::UserDataReload, true);
}

void ZelGamePanel::Again() {
    CloseWindows();
    auto replay = [self = Ref<ZelGamePanel>(this)] {
        ZelGamePanel* panel = self.get();
        if (!panel) return;
        if (panel->item1) panel->item1->Again();
        if (panel->item2) panel->item2->Again();
        panel->itemIndex = 0;
        // The countdown was cancelled if time had run out, but is still running after a replay
        // from a pause.
        if (!panel->IsInvoking(kTimerKey)) panel->StartTiming();
        // CloseWindows has already released the clock, so zeroing it here also wipes any seconds
        // that ticked by before the fade ran this.
        panel->_currentTime = 0;
        panel->ReloadUnknown();
    };
    if (UIGradient::instance)
        UIGradient::instance->Show(replay);
    else
        replay();
}

}  // namespace ts
