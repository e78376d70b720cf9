#pragma once
// The logic game: two cards side by side, each a picture in a colour with a count and a
// description. The left button claims that they share at least one of the four, the right button
// that they share none; a right claim scores. After every answer both cards fade out and a new
// pair is dealt.
#include <string>
#include <vector>

#include "core/base/MiniGameCatalogue.h"
#include "minigames/MiniGame_Frame.h"
#include "platform/ui/Image.h"

namespace ts::MiniGame {

struct LogicImageInfo {
    int count = 0;
    Color color = Color::White();
    std::string desc;
    SpritePtr sprite;

    // The two cards have something in common: count, colour, description or picture.
    bool Equals(const LogicImageInfo& other) const;

    void Reflect(Fields& f) {
        f("count", count);
        f("color", color);
        f("desc", desc);
        f("sprite", sprite);
    }
};

class MiniGame_LogicGame : public Cloneable<MiniGame_LogicGame, MiniGame_Frame> {
public:
    // This game's row of the catalogue.
    static constexpr const MiniGameRow& kRow = MiniGameNamed("LogicGame");
    static constexpr float kFadeSeconds = 0.6f;

    MiniGame_LogicGame() : Cloneable(Settings{90, "Mini_Guide4", kRow.scoreKey, 5, kRow.titleKey}) {}

    void Init() override;
    void LeftBtnEvent();
    void RightBtnEvent();
    void Result(bool isRight);
    void AddScore() { ScoreChange(); }
    void SpawnResultGo(bool isRight, Image* v);
    Text* BestScoreLabel() override { return _scoreText.get(); }

    void Reflect(Fields& f) override {
        ReflectFrame(f);
        f("_scoreText", _scoreText);
        f("_logicImageInfos", _logicImageInfos);
        f("_leftButton", _leftButton);
        f("_rightButton", _rightButton);
        f("_leftImage", _leftImage);
        f("_rightImage", _rightImage);
    }

    Ref<Text> _scoreText;
    std::vector<LogicImageInfo> _logicImageInfos;
    Ref<Button> _leftButton;
    Ref<Button> _rightButton;
    Ref<Image> _leftImage;
    Ref<Image> _rightImage;
    LogicImageInfo _leftInfo;
    LogicImageInfo _rightInfo;
    bool _isSettlement = false;
    Color _bgColor = Color::White();

protected:
    void OnCreate() override;
};

}  // namespace ts::MiniGame
