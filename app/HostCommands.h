#pragma once
// The automation driver's commands for what passes between the game and its host, so a script can
// accept the services from outside the code:
//   host NAME ARG              a host-to-game message: IsPad (the tablet answer, "True"/"False"),
//                              ShowRwardVideoCallback or ShowVideoCallback (an iOS host's video
//                              results); delivered within the next frame
//   expect opened ADDRESS      ADDRESS was asked to open since the previous `expect opened`
//                              (headless runs record addresses instead of opening them)
//   expect vibrated N          the host was asked to vibrate N times since the previous `expect vibrated`
//   expect toggle PATH on|off  the Toggle at PATH is on or off
//   expect sound NAME          the effect NAME started since the previous `expect sound` (headless)
#include <string>

namespace ts {

class Driver;

void AddHostCommands(Driver& driver);

// Whether the game waits for an HTTP answer (the driver then steps frames in real time).
bool HttpRequestsInFlight();
// The cross-promotion page for this run (--promotion-url) instead of the build's address.
void SetPromotionPage(std::string url);

}  // namespace ts
