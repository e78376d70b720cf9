#pragma once
// The watch-an-ad-to-play prompt: after a rewarded ad watched to its end it runs the caller's
// action once and hides at once; closing it drops the action. No screen opens it today.
#include <functional>

#include "core/base/BaseWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ts::MiniGame {

class MiniGameAdTip : public Cloneable<MiniGameAdTip, BaseWindow> {
public:
    static constexpr float kCloseDelay = 0.4f;

    void ReloadEvent(std::function<void()> a) { action = std::move(a); }
    void AdBtnEvent();
    void CloseBtnEvent();

    void Reflect(Fields& f) override {
        f("_descText", _descText);
        f("_adButton", _adButton);
        f("_closeButton", _closeButton);
    }

    Ref<Text> _descText;
    Ref<Button> _adButton;
    Ref<Button> _closeButton;
    bool _isViewAd = false;
    std::function<void()> action;

protected:
    void Awake() override;
    void OnEnable() override { Show(); }
    void OnDestroy() override;

private:
    void OnViewAd(bool watched);
};

}  // namespace ts::MiniGame
