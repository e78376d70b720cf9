/*
 * Wires the menu's buttons to the screens they open and keeps its labels translated and fitted. A
 * click captures the menu's parent and hands a builder to the screen fade, which creates the panel
 * there by name. The daily challenge first checks a saved flag, and a completed day leads to the
 * calendar tab instead. Starting a stage or a challenge also requests an interstitial, while
 * settings and the mini-game hub do not. A UserDataReload notification refreshes the stage number
 * and the challenge button's status.
 */
#include "core/MenuPanel.h"

#include "core/CurrentStage.h"
#include "core/InitPanel.h"
#include "core/UIPanelName.h"
#include "core/base/NotificationCenter.h"
#include "core/base/NotificationKey.h"
#include "core/base/ShellHooks.h"
#include "core/base/StringFormat.h"
#include "core/base/TextFit.h"
#include "core/base/UIFactory.h"
#include "core/base/UIGradient.h"
#include "platform/host/Clock.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/PersistentHandler.h"
#include "services/Language.h"
#include "services/LanguageKey.h"

namespace ts {

using Notification::NotificationCenter;
using Notification::NotificationKey;

// Month and day are not zero-padded: 2024, 3, 5 gives YEAR_2024_MONTH_3_DAY_5. Flags are saved
// under this exact text, so another format would lose sight of completed days.
std::string DailyChallengeKey(int year, int month, int day) {
    return FormatString("YEAR_{0}_MONTH_{1}_DAY_{2}",
                        {std::to_string(year), std::to_string(month), std::to_string(day)});
}

namespace {

void SetLabel(const Ref<Button>& button, std::string_view key) {
    if (!button) return;
    Node* label = button->node()->Find("Text");
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text) return;
    text->SetText(Language::GetNativeLanguage(key));
    // Fitted after the text is set, because the fit depends on the translated string.
    FitText(*text, text->fontSize());
}

void Interstitial(const Node* menu) {
    if (const auto& playInterstitial = ShellHooks::Of(menu).playInterstitial) playInterstitial();
}

// Runs `action` inside the screen fade (at once when the scene has none).
void Fade(std::function<void()> action) {
    if (UIGradient::instance) {
        UIGradient::instance->Show(std::move(action));
    } else {
        LogWarning("MenuPanel: no screen fade in the scene; the screen changes at once");
        action();
    }
}

}  // namespace

void MenuPanel::Awake() {
    if (_startButton) _startButton->onClick().AddListener([this] { StartEvent(); });
    if (_challengeButton) _challengeButton->onClick().AddListener([this] { ChallengesEvent(); });
    if (_setButton) _setButton->onClick().AddListener([this] { SetEvent(); });
    if (_miniButton) _miniButton->onClick().AddListener([this] { MiniEvent(); });

    // Taken before RefreshStage first fits the label, so each later fit starts from the layout's
    // size and not from one already shrunk.
    if (_stageText) _stageTextSize = _stageText->fontSize();
    RefreshStage();
    NotificationCenter::Default().Register(
        NotificationKey::UserDataReload, this,
        [this](const Notification::NotificationMessage&) { OnUserDataReload(); });

    SetLabel(_startButton, LanguageKey::Start);
    SetLabel(_miniButton, LanguageKey::Mini_Title);
    // The challenge button's title; its day and status belong to the challenge button itself.
    SetLabel(_challengeButton, LanguageKey::Daily_Title);
}

void MenuPanel::OnDestroy() {
    // The registered handler captures this, so it must not outlive the menu.
    NotificationCenter::Default().RemoveRegister(NotificationKey::UserDataReload, this);
}

void MenuPanel::RefreshStage() {
    if (!_stageText) return;
    _stageText->SetText(FormatString(Language::GetNativeLanguage(LanguageKey::Level), ReadCurrentStage()));
    FitText(*_stageText, _stageTextSize);
}

void MenuPanel::OnUserDataReload() {
    if (_challengeButton) {
        // The challenge button's own component refreshes today's status.
        const ComponentLookup& lookup = GetComponentLookup();
        // Component and method are reached by name, so renaming either breaks this at run time,
        // not at compile time. Without the component only the stage number is refreshed.
        Component* status = lookup ? lookup(_challengeButton->node(), "MenuChallengeButton") : nullptr;
        if (status) status->Invoke("ReloadChallengeStatus", Scalar{});
    }
    RefreshStage();
}

void MenuPanel::OpenOverMenu(std::string_view panelName) {
    // The action may run after this call returns, so it holds its own parent reference and a copy
    // of the name, and uses nothing of the menu itself.
    Ref<Node> parent = node()->parent();
    std::string name(panelName);
    Fade([parent, name] {
        if (UIFactory::instance && parent) UIFactory::instance->CreateUI(name, parent.get());
    });
}

void MenuPanel::StartEvent() {
    OpenOverMenu(UIPanelName::Game);
    Interstitial(node());  // at once, without waiting for the fade
}

void MenuPanel::ChallengesEvent() {
    // Read once and captured below, so a fade that crosses midnight still opens the day whose flag
    // was checked.
    const Date today = Clock::Current().Today();
    if (PrefsStore::Current().GetFlag(DailyChallengeKey(today.year, today.month, today.day))) {
        // Today is done: the calendar tab, through the tab bar's own fade.
        if (InitPanel* tabs = FindObjectOfType<InitPanel>()) tabs->ChallengeEvent();
    } else {
        Ref<Node> parent = node()->parent();
        Fade([parent, today] {
            if (!UIFactory::instance || !parent) return;
            Node* panel = UIFactory::instance->CreateUI(UIPanelName::DailyGame, parent.get());
            // The date is set right after the panel is built, before it starts.
            if (const auto& reloadDailyDate = ShellHooks::Of(parent.get()).reloadDailyDate)
                reloadDailyDate(panel, today.day, today.month, today.year);
        });
    }
    Interstitial(node());
}

void MenuPanel::SetEvent() {
    OpenOverMenu(UIPanelName::Set);
}

void MenuPanel::MiniEvent() {
    OpenOverMenu(UIPanelName::MiniGame);
}

}  // namespace ts
