#pragma once
// Component types by name, for layouts ("type": "Image"), dumps and handlers that name a
// component. Each subsystem has one function that registers its own types, e.g.
// RegisterToolkitComponents(registry); the app calls them in turn on one registry.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/scene/Node.h"

namespace ts {

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    using IsA = bool (*)(const Component*);

    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        Add(
            std::move(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
            [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, &RefTargetOnNode<T>);
    }

    bool Has(std::string_view name) const;
    // A new, detached component of the named type; null when the name is unknown.
    std::unique_ptr<Component> Create(std::string_view name) const;
    // The name under which the component's own type was registered; empty when it was not.
    std::string_view NameOf(const Component& component) const;
    // The first component on `node` of the named type or of a type derived from it.
    Component* FindOnNode(const Node* node, std::string_view name) const;
    // The type a reference field wants, for messages ("Button"); "node" for node references.
    std::string_view NameOfTarget(Fields::RefResolver resolver) const;
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string name;
        Factory create;
        IsA isA;
    };
    void Add(std::string name, std::type_index type, Factory create, IsA isA, Fields::RefResolver resolver);
    const Entry* Find(std::string_view name) const;

    std::map<std::string, Entry, std::less<>> byName_;
    std::map<std::type_index, std::string> byType_;
    std::map<Fields::RefResolver, std::string> byResolver_;
};

}  // namespace ts
