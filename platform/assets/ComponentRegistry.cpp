/*
 * Keeps three tables that Add fills together: name to factory and type test, C++ type to name, and
 * reference resolver to name. Building goes from a name to a new component; dumps and messages go
 * the other way, from a component or resolver to its name. Entries are never removed, so the
 * returned name views stay valid as long as the registry does.
 */
#include "platform/assets/ComponentRegistry.h"

#include <typeinfo>

#include "platform/log/Log.h"

namespace ts {

void ComponentRegistry::Add(std::string name, std::type_index type, Factory create, IsA isA,
                            Fields::RefResolver resolver) {
    // Tested before any table is touched, so a refused duplicate leaves no type or resolver entry
    // behind.
    if (byName_.count(name)) {
        LogWarning("component type \"" + name + "\" registered twice; the first registration is kept");
        return;
    }
    byType_.emplace(type, name);  // a type registered under two names dumps as the first
    byResolver_.emplace(resolver, name);
    Entry e{name, create, isA};
    byName_.emplace(std::move(name), std::move(e));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

bool ComponentRegistry::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const Entry* e = Find(name);
    return e ? e->create() : nullptr;
}

std::string_view ComponentRegistry::NameOf(const Component& component) const {
    // typeid gives the object's dynamic type, so an unregistered subclass gets an empty name here,
    // although FindOnNode does match it by its base's name.
    auto it = byType_.find(std::type_index(typeid(component)));
    return it == byType_.end() ? std::string_view() : std::string_view(it->second);
}

Component* ComponentRegistry::FindOnNode(const Node* node, std::string_view name) const {
    const Entry* e = Find(name);
    if (!node || !e) return nullptr;
    for (const auto& c : node->components())
        if (e->isA(c.get())) return c.get();
    return nullptr;
}

std::string_view ComponentRegistry::NameOfTarget(Fields::RefResolver resolver) const {
    if (resolver == &RefTargetOnNode<Node>) return "node";
    auto it = byResolver_.find(resolver);
    return it == byResolver_.end() ? std::string_view() : std::string_view(it->second);
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, e] : byName_) out.push_back(name);
    return out;
}

}  // namespace ts
