#pragma once
// The completion pop-up: announces a completed achievement with its medal on a turning shine, the
// title on a banner that drops into place, the description and a coin line "+100", then, when
// closed, the next achievement waiting in the store's completion queue until the queue is empty.
//
// Nothing in play opens it by itself: ShowQueued (called when a screen fade has ended) builds it once
// from the screen bundle, as a sibling of the screens, and opens it for the first queued record
// while no stage or mini-game is in play.
#include <memory>

#include "achievements/AchievementData.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ts {

class AchieveCompletePanel : public Cloneable<AchieveCompletePanel> {
public:
    static constexpr int kCoins = 100;
    static constexpr float kTurnSeconds = 6.f;

    // Fills the pop-up from `data` and shows it (with the entry animation when it was hidden).
    void Reload(const std::shared_ptr<AchievementData>& data);

    // Opens the pop-up under `screens` (the node the screens are built under) for the next record of
    // the completion queue, when the queue holds one, the pop-up is not showing already, and no stage
    // or mini-game screen is among `screens`' children. Returns whether it opened.
    static bool ShowQueued(Node* screens);

    void Reflect(Fields& f) override {
        f("_effect", _effect);
        f("_achieveDesc", _achieveDesc);
        f("_descLine", _descLine);
        f("_coin", _coin);
        f("_nameText", _nameText);
        f("_closeButton", _closeButton);
        f("_icon", _icon);
        f("_coinsText", _coinsText);
        f("_descText", _descText);
    }

    Ref<Node> _effect;       // shine behind the medal; turns forever
    Ref<Node> _achieveDesc;  // banner (with an image) behind the title
    Ref<Node> _descLine;
    Ref<Node> _coin;
    Ref<Text> _nameText;
    Ref<Button> _closeButton;
    Ref<Image> _icon;
    Ref<Text> _coinsText;
    Ref<Text> _descText;
    RunState<int> _coinCount;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void CloseEvent();
};

}  // namespace ts
