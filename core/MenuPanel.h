#pragma once
// The main menu: starts a main-mode stage, today's daily challenge, the settings screen and the
// mini-game hub, each built as a sibling of the menu inside the screen fade, and shows the current
// stage number, refreshed when a stage or a challenge is won ("UserDataReload").
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ts {

class MenuPanel : public Cloneable<MenuPanel> {
public:
    void StartEvent();
    void ChallengesEvent();
    void SetEvent();
    void MiniEvent();

    void Reflect(Fields& f) override {
        f("_startButton", _startButton);
        f("_challengeButton", _challengeButton);
        f("_setButton", _setButton);
        f("_stageText", _stageText);
        f("_miniButton", _miniButton);
    }

    Ref<Button> _startButton;
    Ref<Button> _challengeButton;
    Ref<Button> _setButton;
    Ref<Text> _stageText;
    Ref<Button> _miniButton;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshStage();
    void OnUserDataReload();
    // Builds `panelName` beside the menu while the screen is covered.
    void OpenOverMenu(std::string_view panelName);

    RunState<int, 40> _stageTextSize;  // the label's size in the layout; long numbers may shrink it
};

// "YEAR_{0}_MONTH_{1}_DAY_{2}" for a date: 1 once that day's challenge is completed.
std::string DailyChallengeKey(int year, int month, int day);

}  // namespace ts
