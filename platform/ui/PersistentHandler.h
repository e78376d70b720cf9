#pragma once
// Handlers wired in a layout rather than in code:
//   { "target": "@path", "action": "SetActive", "arg": true }
//   { "target": "@path", "component": "MenuPanel", "method": "OnStart", "arg": <optional> }
// A method handler calls Component::Invoke(method, arg) on the first component of the named type
// on the target. Type names are matched by the component registry, which lives in the assets
// layer; it installs itself with SetComponentLookup.
//
// A handler without an "arg" gets the event's own value when the event has one (a toggle passes
// its new isOn), so { "action": "SetActive" } on a toggle shows the target exactly while it is on.
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace ts {

class Component;
class Node;

struct PersistentHandler {
    Ref<Node> target;
    std::string action;     // "SetActive", or empty for a method call
    std::string component;  // component type name for a method call
    std::string method;
    Scalar arg;  // Kind::None: use the event's value, if it has one

    void Reflect(Fields& f) {
        f("target", target);
        f("action", action);
        f("component", component);
        f("method", method);
        f("arg", arg);
    }
};

// Finds the first component of a named type on a node, or null.
using ComponentLookup = std::function<Component*(Node*, std::string_view typeName)>;
void SetComponentLookup(ComponentLookup lookup);
const ComponentLookup& GetComponentLookup();

// Runs one handler. Failures (target gone, no such component, unknown method or action, a wrong
// argument) log a line naming `where` (the owner's path and event), the target and the method, and
// return false; nothing throws.
bool RunPersistentHandler(const PersistentHandler& handler, const Scalar& eventArg, std::string_view where);

}  // namespace ts
