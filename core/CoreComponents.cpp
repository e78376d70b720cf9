/*
 * Ties the name of each shell component to its C++ type in the registry it is given, then passes
 * that registry on so the sound components can add theirs.
 */
#include "core/CoreComponents.h"

#include "core/BtnClickSound.h"
#include "core/BtnGradient.h"
#include "core/BtnShockAnim.h"
#include "core/CalendarManager.h"
#include "core/GameManager.h"
#include "core/InitPanel.h"
#include "core/MenuPanel.h"
#include "core/MessageHandler.h"
#include "core/base/BaseWindow.h"
#include "core/base/UIFactory.h"
#include "core/base/UIGradient.h"
#include "platform/assets/ComponentRegistry.h"
#include "services/SoundManager.h"

namespace ts {

void RegisterCoreComponents(ComponentRegistry& registry) {
    // The string is what layouts refer to, not the class name. A class can be renamed with its
    // string left alone, but a changed string no longer matches the layouts.
    registry.Register<GameManager>("GameManager");
    registry.Register<UIFactory>("UIFactory");
    registry.Register<CalendarManager>("CalendarManager");
    registry.Register<BaseWindow>("BaseWindow");
    registry.Register<UIGradient>("UIGradient");
    registry.Register<BtnGradient>("BtnGradient");
    registry.Register<BtnShockAnim>("BtnShockAnim");
    registry.Register<BtnClickSound>("BtnClickSound");
    registry.Register<MessageHandler>("MessageHandler");
    registry.Register<InitPanel>("InitPanel");
    registry.Register<MenuPanel>("MenuPanel");
    RegisterSoundComponents(registry);
}

}  // namespace ts
