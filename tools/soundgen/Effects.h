#pragma once
// The short clips: interface effects, the win cheer and the rhythm game's tones. Each returns the clip
// before loudness normalisation, starting and ending at zero.
#include "Dsp.h"

namespace ts::soundgen {

Signal MakeBtn();
Signal MakeRight();
Signal MakeError();
Signal MakeDing();
Signal MakeGetReward();
Signal MakeGameOver();
Signal MakeGameWin();
Signal MakeTimeCountdown();
Signal MakeCheers();

// The rhythm game's tones, a G major pentatonic from G4 up: index 0..5 → G4 A4 B4 D5 E5 G5.
constexpr int kRhythmTones = 6;
Signal MakeRhythmTone(int index);
double RhythmToneHz(int index);

}  // namespace ts::soundgen
