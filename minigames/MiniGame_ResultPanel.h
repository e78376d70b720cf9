#pragma once
// The result panel of a mini-game: the best score, this game's score and a praise line, and the
// continue button that leaves the game screen under the screen fade (the hub below shows again and
// the main music comes back). It covers the whole screen and takes every tap once shown.
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ts::MiniGame {

class MiniGame_ResultPanel : public Cloneable<MiniGame_ResultPanel> {
public:
    // Refreshes the three lines for `score`; saves `score` under `key` when it reaches the best.
    void Reload(int score, std::string_view key);
    // The continue button: destroys the game screen (the panel's parent) under the fade.
    void ContinueEvent();

    void Reflect(Fields& f) override {
        f("_resultCurrentScoreText", _resultCurrentScoreText);
        f("_resultScoreText", _resultScoreText);
        f("_praiseText", _praiseText);
        f("_continuButton", _continuButton);
    }

    Ref<Text> _resultCurrentScoreText;
    Ref<Text> _resultScoreText;
    Ref<Text> _praiseText;
    Ref<Button> _continuButton;

protected:
    void Awake() override;

private:
    bool leaving_ = false;  // continue was pressed: one fade only
};

}  // namespace ts::MiniGame
