/*
 * Cartoon and house stages get scenery compositions here, and registering their kinds does
 * nothing.
 */
#include "Compose.h"
namespace ts::stagegen {
void RegisterCartoonKinds() {}
void RegisterHouseKinds() {}
Scene ComposeCartoon(uint64_t s, int w, int h) { return ComposeScenery(s, w, h); }
Scene ComposeHouse(uint64_t s, int w, int h) { return ComposeScenery(s, w, h); }
}
