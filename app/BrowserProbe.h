#pragma once
// What the browser build's page test asks the running game, through two functions the page can
// call: the automation driver's read-only lines (expect ..., dump) on the live game, and where a
// canvas point is on the page, so the test can touch what a dump shows with real touch events; and
// requests through the game's HTTP client, to hold the browser's fetch to the desktop's limits. Built into
// the browser build only; nothing here steps the game.
#include "app/Driver.h"

namespace ts {

// Keeps `services` for the page's calls; the loop and renderer must outlive the page (they do: the
// browser run never returns).
void InstallBrowserProbe(const DriverServices& services);

}  // namespace ts
