#pragma once
// The unlock window of a locked mini-game: after a rewarded ad watched to its end the game is
// unlocked for good, the actions added with AddBuyEvent run once and the window closes (with no
// action added it stays open). No screen opens it today: the hub unlocks every game.
// Its records, one per game with the game's card art and title, are the rows of the mini-game
// catalogue (core/base/MiniGameCatalogue.h), filled when the window wakes.
#include <functional>
#include <string>
#include <vector>

#include "core/base/BaseWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace ts::MiniGame {

struct UnlockMiniGameInfo {
    std::string name;
    int cost = 0;
    std::string unlockConditions;
    SpritePtr gameSprite;
    std::string titleKey;  // the game's title, written on the card's band as the hub writes it

    void Reflect(Fields& f) {
        f("name", name);
        f("cost", cost);
        f("unlockConditions", unlockConditions);
        f("gameSprite", gameSprite);
        f("titleKey", titleKey);
    }
};

class UnlockMiniGamePanel : public Cloneable<UnlockMiniGamePanel, BaseWindow> {
public:
    static constexpr float kCloseDelay = 0.4f;

    void Reload(const std::string& name);
    void AddBuyEvent(std::function<void()> action) { BuyEvent.push_back(std::move(action)); }
    void CostBtnEvent();
    void CloseEvent();

    void Reflect(Fields& f) override {
        f("_gameImage", _gameImage);
        f("_costButton", _costButton);
        f("_closeButton", _closeButton);
        f("unlockMiniGameInfos", unlockMiniGameInfos);
    }

    Ref<Image> _gameImage;
    Ref<Button> _costButton;
    Ref<Button> _closeButton;
    std::string _gameName;
    bool _isViewAd = false;
    std::vector<UnlockMiniGameInfo> unlockMiniGameInfos;
    std::vector<std::function<void()>> BuyEvent;

protected:
    void Awake() override;
    void OnEnable() override { Show(); }
    void OnDestroy() override;

private:
    void FillFromCatalogue();
    void OnViewAd(bool watched);
};

}  // namespace ts::MiniGame
