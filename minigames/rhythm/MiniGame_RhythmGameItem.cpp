/*
 * Gives one button its tone, flash and pulse, and passes the player's taps on to the game. Reload
 * supplies the index and the game that a tap is reported to; before it has run, BtnEvent finds no
 * game and does nothing.
 */
#include "minigames/rhythm/MiniGame_RhythmGameItem.h"

#include "minigames/rhythm/MiniGame_RhythmGame.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/SoundManager.h"

namespace ts::MiniGame {

void MiniGame_RhythmGameItem::Awake() {
    if (auto* button = node()->GetComponent<Button>()) button->onClick().AddListener([this] { BtnEvent(); });
}

void MiniGame_RhythmGameItem::Reload(int index, MiniGame_RhythmGame* game) {
    _index = index;
    _rhythmGame = game;
}

void MiniGame_RhythmGameItem::Play() {
    if (SoundManager* sounds = SoundManager::instance)
        if (const AudioClip* clip = sounds->LoadClip(_clip)) sounds->Play(clip, kToneScale);
    if (auto* image = node()->GetComponent<Image>()) {
        Ref<Graphic> graphic(image);
        // The two colour steps run one after the other, 0.25 + 0.25 = 0.5 seconds, which ends
        // before the game's next button at 0.6.
        Sequence::Create()
            .Append(Tweens::Color(graphic, _hightLightColor, kFlashSeconds))
            .Append(Tweens::Color(graphic, Color::White(), kFlashSeconds))
            .SetLink(this);
    }
    MiniGame_Frame::PressPulse(node());
}

void MiniGame_RhythmGameItem::BtnEvent() {
    MiniGame_RhythmGame* game = _rhythmGame.get();
    if (!game || game->isAniming) return;
    Play();
    game->AddOrders(_index, node());
}

}  // namespace ts::MiniGame
