#pragma once
// The rhythm game: the game plays a pattern by lighting its buttons one after another, each with its
// own tone, and the player taps the same buttons in the same order. Every right tap scores; a wrong
// tap plays the same pattern again from its start; a completed pattern moves on to the next. After
// the last pattern of the list, each next one is a new pattern one tap longer (up to kLongestPattern)
// over the same buttons.
#include <vector>

#include "core/base/MiniGameCatalogue.h"
#include "minigames/MiniGame_Frame.h"
#include "minigames/rhythm/MiniGame_RhythmGameItem.h"
#include "platform/time/Routine.h"

namespace ts::MiniGame {

// One pattern: indices into the game's buttons, in playing order.
struct RhythmInfo {
    std::vector<int> clickOrder;
    void Reflect(Fields& f) { f("clickOrder", clickOrder); }
};

class MiniGame_RhythmGame : public Cloneable<MiniGame_RhythmGame, MiniGame_Frame> {
public:
    // This game's row of the catalogue.
    static constexpr const MiniGameRow& kRow = MiniGameNamed("RhythmGame");
    static constexpr float kLeadIn = 1;          // from Init to the first button
    static constexpr float kToneSpacing = 0.6f;  // between two buttons of a pattern
    static constexpr size_t kLongestPattern = 16;

    MiniGame_RhythmGame() : Cloneable(Settings{120, "Mini_Guide7", kRow.scoreKey, 2, kRow.titleKey}) {}

    // Starts an attempt at the current pattern: plays it back, then takes the player's taps.
    void Init() override;
    // The play-back routine.
    Routine Play();
    // A tap on button `index` (node v).
    void AddOrders(int index, Node* v);
    void SpawnResultGo(bool isRight, Node* v);
    Text* BestScoreLabel() override { return _scoreText.get(); }

    // The pattern of the current level (made when the list has run out).
    const RhythmInfo& CurrentPattern();

    void Reflect(Fields& f) override {
        ReflectFrame(f);
        f("_scoreText", _scoreText);
        f("_rhythmInfoInfos", _rhythmInfoInfos);
        f("_buttons", _buttons);
    }

    Ref<Text> _scoreText;
    std::vector<RhythmInfo> _rhythmInfoInfos;
    std::vector<Ref<MiniGame_RhythmGameItem>> _buttons;
    std::vector<int> _orders;  // the taps of this attempt
    bool isAniming = false;    // a pattern is being played back

protected:
    void OnCreate() override;
    void Start() override;
    bool WaitsForGuide() const override { return true; }

private:
    bool _playOnStart = false;
};

}  // namespace ts::MiniGame
