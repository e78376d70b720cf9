/*
 * Runs a handler described by data: it picks the argument, resolves the target node, then either
 * sets the node active or finds a component by name and invokes a method on it. The component
 * finder is one process-wide function that has to be installed before method handlers can run;
 * SetActive does not need it. Each failed check logs through Fail and returns false.
 */
#include "platform/ui/PersistentHandler.h"

#include <exception>

#include "platform/log/Log.h"
#include "platform/scene/Node.h"

namespace ts {
namespace {

// Built on first use, so installing a lookup works even from another file's static initialisation.
ComponentLookup& Lookup() {
    static ComponentLookup lookup;
    return lookup;
}

std::string Describe(const PersistentHandler& h) {
    if (!h.action.empty()) return h.action;
    return (h.component.empty() ? std::string("?") : h.component) + "." + h.method;
}

void Fail(std::string_view where, const std::string& what) {
    LogError("handler of " + std::string(where.empty() ? "an event" : where) + ": " + what);
}

}  // namespace

void SetComponentLookup(ComponentLookup lookup) {
    Lookup() = std::move(lookup);
}
const ComponentLookup& GetComponentLookup() {
    return Lookup();
}

bool RunPersistentHandler(const PersistentHandler& h, const Scalar& eventArg, std::string_view where) {
    const Scalar& arg = h.arg.kind == Scalar::Kind::None ? eventArg : h.arg;
    Node* target = h.target.get();
    if (!target) {
        Fail(where, "target is gone, " + Describe(h) + " not called");
        return false;
    }
    if (h.action == "SetActive") {
        // This also refuses a missing argument: when neither the handler nor the event has a
        // value, arg is of kind None.
        if (arg.kind != Scalar::Kind::Bool) {
            Fail(where, "SetActive on " + target->Path() + " needs a bool argument");
            return false;
        }
        target->SetActive(arg.boolean);
        return true;
    }
    if (!h.action.empty()) {
        Fail(where, "unknown action \"" + h.action + "\" on " + target->Path());
        return false;
    }
    if (h.method.empty() || h.component.empty()) {
        Fail(where, "handler on " + target->Path() + " names no component and method");
        return false;
    }
    const ComponentLookup& lookup = Lookup();
    // Calling an empty std::function would throw; testing first gives a clearer log line.
    if (!lookup) {
        Fail(where, "no component registry to find " + h.component + " on " + target->Path());
        return false;
    }
    try {
        Component* c = lookup(target, h.component);
        if (!c) {
            Fail(where, target->Path() + " has no " + h.component + " for method " + h.method);
            return false;
        }
        if (!c->Invoke(h.method, arg)) {
            Fail(where, "unknown method " + Describe(h) + " on " + target->Path());
            return false;
        }
    } catch (const std::exception& e) {
        Fail(where, Describe(h) + " on " + target->Path() + " threw: " + e.what());
        return false;
    } catch (...) {
        // Reached by thrown values not derived from std::exception, which offer no what() to log.
        Fail(where, Describe(h) + " on " + target->Path() + " threw");
        return false;
    }
    return true;
}

}  // namespace ts
