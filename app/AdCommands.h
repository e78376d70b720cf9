#pragma once
// The automation driver's commands for ads on the local ad network:
//   ad reward | ad interstitial      ask for a rewarded video or an interstitial, as a screen does
//   ad complete | ad skip | ad fail   end the ad on screen: watched to its end, skipped, failed
//   expect viewad VALUES              what "ViewAd" carried since the previous `expect viewad`:
//                                     "none", or true/false values joined by commas ("false,true")
namespace ts {

class Driver;

void AddAdCommands(Driver& driver);

}  // namespace ts
