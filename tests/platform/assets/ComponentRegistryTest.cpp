// The component registry: creating by name, naming a component's type, finding by type name.
#include <gtest/gtest.h>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ts {
namespace {

class Panel : public Cloneable<Panel> {};
// The second argument is the base: a MenuPanel is also a Panel, which the lookups by base name
// rely on.
class MenuPanel : public Cloneable<MenuPanel, Panel> {};

TEST(ComponentRegistryTest, CreatesNamesAndFindsByTypeName) {
    ComponentRegistry registry;
    RegisterToolkitComponents(registry);
    registry.Register<Panel>("Panel");
    registry.Register<MenuPanel>("MenuPanel");

    auto image = registry.Create("Image");
    ASSERT_NE(dynamic_cast<Image*>(image.get()), nullptr);
    EXPECT_EQ(registry.NameOf(*image), "Image");
    // Unknown names give null, not an exception.
    EXPECT_EQ(registry.Create("Nope"), nullptr);
    EXPECT_FALSE(registry.Has("image")) << "names are exact";

    Node node("N");
    node.AddComponent<Text>();
    auto* menu = node.AddComponent<MenuPanel>();
    EXPECT_EQ(registry.NameOf(*menu), "MenuPanel") << "the component's own type, not its base";
    EXPECT_EQ(registry.FindOnNode(&node, "MenuPanel"), menu);
    // The node has no plain Panel, so only the derived component can answer to this name.
    EXPECT_EQ(registry.FindOnNode(&node, "Panel"), menu) << "a derived type is found by its base's name";
    EXPECT_EQ(registry.FindOnNode(&node, "Image"), nullptr);
    EXPECT_EQ(registry.FindOnNode(&node, "Unknown"), nullptr);
    EXPECT_EQ(registry.FindOnNode(nullptr, "Text"), nullptr);

    // The function instantiated for a type stands for that type here, so its address is enough to
    // look up the name. Node is not a component and goes by "node".
    EXPECT_EQ(registry.NameOfTarget(&RefTargetOnNode<Image>), "Image");
    EXPECT_EQ(registry.NameOfTarget(&RefTargetOnNode<Node>), "node");
}

TEST(ComponentRegistryTest, SecondRegistrationOfANameKeepsTheFirst) {
    ComponentRegistry registry;
    registry.Register<Panel>("Panel");
    registry.Register<MenuPanel>("Panel");
    auto c = registry.Create("Panel");
    // This is the check that tells the two registrations apart. The cast to Panel below would
    // succeed for a MenuPanel as well; it shows only that something was created.
    EXPECT_EQ(dynamic_cast<MenuPanel*>(c.get()), nullptr);
    EXPECT_NE(dynamic_cast<Panel*>(c.get()), nullptr);
}

}  // namespace
}  // namespace ts
