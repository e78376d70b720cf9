/*
 * Ties component types to the names layout data uses: one function fills a registry, the other
 * routes lookups by type name on a node to that registry.
 */
#include "platform/assets/ToolkitComponents.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentHandler.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace ts {

void RegisterToolkitComponents(ComponentRegistry& registry) {
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<GridLayout>("GridLayout");
    registry.Register<RectMask>("RectMask");
    registry.Register<Canvas>("Canvas");
    registry.Register<SafeArea>("SafeArea");
}

// The lambda holds a reference, not a copy, so types registered after this call can be found too.
void InstallComponentLookup(const ComponentRegistry& registry) {
    SetComponentLookup(
        [&registry](Node* node, std::string_view typeName) { return registry.FindOnNode(node, typeName); });
}

}  // namespace ts
