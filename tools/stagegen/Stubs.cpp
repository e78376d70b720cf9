#include "Compose.h"
namespace ts::stagegen {
void RegisterAnimalKinds() {}
void RegisterBuildingKinds() {}
void RegisterCartoonKinds() {}
void RegisterHouseKinds() {}
Scene ComposeAnimal(uint64_t s, int w, int h) { return ComposeScenery(s, w, h); }
Scene ComposeBuilding(uint64_t s, int w, int h) { return ComposeScenery(s, w, h); }
Scene ComposeCartoon(uint64_t s, int w, int h) { return ComposeScenery(s, w, h); }
Scene ComposeHouse(uint64_t s, int w, int h) { return ComposeScenery(s, w, h); }
}
