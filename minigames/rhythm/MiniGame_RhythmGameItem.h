#pragma once
// One sounding button of the rhythm game: its own tone and highlight colour. Played back by the game
// or tapped by the player, it sounds, flashes and pulses.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace ts::MiniGame {

class MiniGame_RhythmGame;

class MiniGame_RhythmGameItem : public Cloneable<MiniGame_RhythmGameItem> {
public:
    static constexpr float kToneScale = 3;
    static constexpr float kFlashSeconds = 0.25f;  // to the highlight, and as long back to white

    void Reload(int index, MiniGame_RhythmGame* game);
    // Sounds the tone (whatever the sound switch says), flashes the highlight colour and pulses.
    void Play();
    // The player's tap; ignored while the game plays a pattern back.
    void BtnEvent();

    void Reflect(Fields& f) override {
        f("_clip", _clip);
        f("_hightLightColor", _hightLightColor);
    }

    std::string _clip;  // the tone: a clip of the sound folder, by name
    Color _hightLightColor = Color::White();
    int _index = 0;
    Ref<MiniGame_RhythmGame> _rhythmGame;

protected:
    void Awake() override;
};

}  // namespace ts::MiniGame
