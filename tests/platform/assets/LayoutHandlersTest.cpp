// Handlers wired in a layout: a button's onClick and a toggle's onValueChanged, loaded from JSON,
// instantiated, and run against the clone (their targets are remapped like any reference).
#include <gtest/gtest.h>

#include "platform/assets/LayoutLoader.h"
#include "platform/assets/ToolkitComponents.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"  // Toggle.h needs it complete
#include "platform/ui/PersistentHandler.h"
#include "platform/ui/Toggle.h"

namespace ts {
namespace {

// Loads a small menu from JSON, clones it into a world, then clicks its button and flips its
// toggle to see which nodes and components the wired handlers reach. The receiver is registered
// under the type name the JSON uses and records each call it accepts, so the clone's record can be
// compared with the template's. The component lookup must be installed before the handlers run,
// because one of them names its component by type.
class Receiver : public Cloneable<Receiver> {
public:
    std::vector<std::string> calls;
    bool Invoke(std::string_view method, const Scalar& arg) override {
        // False tells the caller that this component has no such method.
        if (method != "OnStart") return false;
        // The number is cut to an int so that the JSON argument 3 is recorded as "OnStart(3)",
        // without decimals.
        calls.push_back(std::string(method) + "(" +
                        (arg.kind == Scalar::Kind::Number ? std::to_string(int(arg.number)) : arg.text) +
                        ")");
        return true;
    }
};

TEST(LayoutHandlersTest, ButtonAndToggleHandlersFromALayoutRunOnTheClone) {
    ComponentRegistry registry;
    RegisterToolkitComponents(registry);
    registry.Register<Receiver>("MenuPanel");
    InstallComponentLookup(registry);

    LayoutLoader loader(registry);
    std::vector<std::string> issues;
    loader.SetIssueSink([&](const LayoutIssue& i) { issues.push_back(i.ToString()); });
    const Json json = ParseJson(R"({ "name": "MenuPanel", "components": [ { "type": "MenuPanel" } ],
        "children": [
          { "name": "Start", "components": [ { "type": "Button", "onClick": [
              { "target": "@Popup", "action": "SetActive", "arg": true },
              { "target": "@", "component": "MenuPanel", "method": "OnStart", "arg": 3 } ] } ] },
          { "name": "Sound", "components": [ { "type": "Toggle", "isOn": true, "onValueChanged": [
              { "target": "@Sound/On", "action": "SetActive" } ] } ],
            "children": [ { "name": "On" } ] },
          { "name": "Popup", "active": false } ] })",
                                "test");
    // No picture source is passed; this layout names no pictures.
    auto tmpl = loader.Build(json, LayoutSite{"ui.ab:templates.json", "MenuPanel", "/templates/0"}, nullptr);
    ASSERT_NE(tmpl, nullptr);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(issues.empty()) << issues.front();

    World world;
    Node* panel = Instantiate(*tmpl, world.root());
    // One click runs both entries of onClick: the first shows Popup, which starts inactive, and
    // the second calls OnStart on the panel's receiver.
    panel->Find("Start")->GetComponent<Button>()->Click();
    EXPECT_TRUE(panel->Find("Popup")->activeSelf());
    EXPECT_FALSE(tmpl->Find("Popup")->activeSelf()) << "the template's node is not the target";
    EXPECT_EQ(panel->GetComponent<Receiver>()->calls, (std::vector<std::string>{"OnStart(3)"}));
    EXPECT_TRUE(tmpl->GetComponent<Receiver>()->calls.empty());

    auto* sound = panel->Find("Sound")->GetComponent<Toggle>();
    EXPECT_TRUE(sound->isOn());
    // The toggle is loaded as on, so switching it off first is a real change that has to fire the
    // handler.
    sound->SetIsOn(false);
    EXPECT_FALSE(panel->Find("Sound/On")->activeSelf()) << "no arg: the toggle's value is passed";
    sound->SetIsOn(true);
    EXPECT_TRUE(panel->Find("Sound/On")->activeSelf());
    // The registry is a local of this test, so the lookup is cleared before it goes out of scope.
    SetComponentLookup(nullptr);
}

}  // namespace
}  // namespace ts
