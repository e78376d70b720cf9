/*
 * Binds the component types of the stage screen and its windows to string names in the registry
 * passed in, so that they can be referred to by name.
 */
#include "play/PlayComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "play/EventPermeate.h"
#include "play/GameOverWindow.h"
#include "play/GameWin.h"
#include "play/GuideManager.h"
#include "play/LevelItem.h"
#include "play/LosePanel.h"
#include "play/PauseWindow.h"
#include "play/StageFetchNotice.h"
#include "play/TipWindow.h"
#include "play/ZelGamePanel.h"
#include "play/ZelZoomButton.h"

namespace ts {

// The strings are separate from the C++ names: renaming a class must leave its string alone, or
// layouts that use the old name no longer match. A new component needs its own line here.
void RegisterPlayComponents(ComponentRegistry& registry) {
    registry.Register<LevelItem>("LevelItem");
    registry.Register<ZelGamePanel>("ZelGamePanel");
    registry.Register<ZelZoomButton>("ZelZoomButton");
    registry.Register<GuideManager>("GuideManager");
    registry.Register<EventPermeate>("EventPermeate");
    registry.Register<GameWin>("GameWin");
    registry.Register<GameOverWindow>("GameOverWindow");
    registry.Register<PauseWindow>("PauseWindow");
    registry.Register<TipWindow>("TipWindow");
    registry.Register<StageFetchNotice>("StageFetchNotice");
    registry.Register<LosePanel>("LosePanel");
}

}  // namespace ts
