#include "minigames/rhythm/MiniGame_RhythmGame.h"

#include <algorithm>
#include <string>

#include "core/base/MiniGameCatalogue.h"
#include "minigames/MiniGameSupport.h"
#include "minigames/rhythm/MiniGame_RhythmGameItem.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/time/Random.h"

namespace ts::MiniGame {

void MiniGame_RhythmGame::OnCreate() {
    for (size_t i = 0; i < _buttons.size(); ++i)
        if (MiniGame_RhythmGameItem* button = _buttons[i].get()) button->Reload(static_cast<int>(i), this);
}

const RhythmInfo& MiniGame_RhythmGame::CurrentPattern() {
    // Past the end of the list the game goes on with patterns of its own, each one tap longer than
    // the one before, over the same buttons; a made pattern stays in the list so a wrong tap replays it.
    while (static_cast<size_t>(_index) >= _rhythmInfoInfos.size()) {
        const size_t last = _rhythmInfoInfos.empty() ? 1 : _rhythmInfoInfos.back().clickOrder.size();
        const size_t length = std::min(last + 1, kLongestPattern);
        const int buttons = std::max(1, static_cast<int>(_buttons.size()));
        RhythmInfo made;
        for (size_t i = 0; i < length; ++i) made.clickOrder.push_back(Random::Current().Range(0, buttons));
        _rhythmInfoInfos.push_back(std::move(made));
    }
    return _rhythmInfoInfos[static_cast<size_t>(_index)];
}

void MiniGame_RhythmGame::Init() {
    if (_guide) _guide->SetActive(false);
    _orders.clear();
    CurrentPattern();  // past the end of the list, the new pattern is made now
    StopAllRoutines();
    if (isActiveAndEnabled()) {
        StartRoutine(Play());
    } else {
        // Dealt while the screen is being built: the play-back starts with the screen.
        isAniming = true;
        _playOnStart = true;
    }
}

void MiniGame_RhythmGame::Start() {
    if (_playOnStart) {
        _playOnStart = false;
        StartRoutine(Play());
    }
}

Routine MiniGame_RhythmGame::Play() {
    isAniming = true;
    co_await Wait(kLeadIn);
    const std::vector<int> order = CurrentPattern().clickOrder;  // a copy: the list may grow meanwhile
    for (int b : order) {
        if (b >= 0 && static_cast<size_t>(b) < _buttons.size() && _buttons[static_cast<size_t>(b)])
            _buttons[static_cast<size_t>(b)]->Play();
        else
            LogError("MiniGame_RhythmGame: pattern " + std::to_string(_index) + " names button " +
                     std::to_string(b) + ", which the screen does not have");
        co_await Wait(kToneSpacing);
    }
    isAniming = false;
}

void MiniGame_RhythmGame::AddOrders(int index, Node* v) {
    const std::vector<int>& pattern = CurrentPattern().clickOrder;
    if (_orders.size() >= pattern.size()) return;
    _orders.push_back(index);
    const bool right = index == pattern[_orders.size() - 1];
    const bool complete = right && _orders.size() == pattern.size();
    if (complete) {
        ++_index;
        Init();
    } else if (!right) {
        Init();
    }
    SpawnResultGo(right, v);
}

void MiniGame_RhythmGame::SpawnResultGo(bool isRight, Node* v) {
    SpawnMarker(isRight, v);
    if (isRight)
        ScoreChange();
    else
        Vibrate();
}

}  // namespace ts::MiniGame

namespace ts {

void RegisterRhythmGameComponents(ComponentRegistry& registry) {
    registry.Register<MiniGame::MiniGame_RhythmGame>("MiniGame_RhythmGame");
    registry.Register<MiniGame::MiniGame_RhythmGameItem>("MiniGame_RhythmGameItem");
}

}  // namespace ts
