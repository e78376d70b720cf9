#pragma once
// One field declaration per component serves every consumer: the layout loader fills fields
// from JSON, Instantiate rewrites handles into the clone, dumps and tests read them.
//
//   void MenuPanel::Reflect(Fields& f) {
//       f("_startButton", _startButton);   // Ref<Button>
//       f("_stageText", _stageText);       // Ref<Text>
//   }
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Sprite.h"

namespace ts {

class Node;
class Object;

// A loosely typed value for handler arguments: "none", a bool, a number or a text.
struct Scalar {
    enum class Kind { None, Bool, Number, String };
    Kind kind = Kind::None;
    bool boolean = false;
    double number = 0;
    std::string text;
};

// Finds what a Ref<T> should hold when a layout names a node: the node itself or its first T.
template <class T>
Object* RefTargetOnNode(Node* node);

class Fields {
public:
    using RefResolver = Object* (*)(Node*);
    virtual ~Fields() = default;

    // `name` is null for an array element.
    virtual void Visit(const char* name, int& v) = 0;
    virtual void Visit(const char* name, float& v) = 0;
    virtual void Visit(const char* name, bool& v) = 0;
    virtual void Visit(const char* name, std::string& v) = 0;
    virtual void Visit(const char* name, Color& v) = 0;
    virtual void Visit(const char* name, Vec2& v) = 0;
    virtual void Visit(const char* name, Vec3& v) = 0;
    virtual void Visit(const char* name, SpritePtr& v) = 0;
    virtual void Visit(const char* name, Scalar& v) = 0;
    virtual void VisitRef(const char* name, RefBase& ref, RefResolver resolve) = 0;
    // Enumerations are written by name in layouts; `names[i]` is the name of value i.
    virtual void VisitEnum(const char* name, int& v, std::initializer_list<std::string_view> names) = 0;

    // Arrays: the visitor may change `size` (the loader sets it from JSON) before elements are visited.
    virtual bool EnterArray(const char* name, size_t& size) = 0;
    virtual void EnterElement(size_t index) = 0;
    virtual void LeaveElement() = 0;
    virtual void LeaveArray() = 0;
    // Records: value types with a Reflect of their own.
    virtual bool EnterRecord(const char* name) = 0;
    virtual void LeaveRecord() = 0;

    template <class T>
    void operator()(const char* name, T& v) {
        if constexpr (std::is_base_of_v<RefBase, T>) {
            VisitRef(name, v, &RefTargetOnNode<typename RefTraits<T>::Target>);
        } else if constexpr (IsVector<T>::value) {
            size_t n = v.size();
            if (!EnterArray(name, n)) return;
            if (n != v.size()) v.resize(n);
            for (size_t i = 0; i < n; ++i) {
                EnterElement(i);
                (*this)(nullptr, v[i]);
                LeaveElement();
            }
            LeaveArray();
        } else if constexpr (requires(T & t, Fields & f) { t.Reflect(f); }) {
            if (!EnterRecord(name)) return;
            v.Reflect(*this);
            LeaveRecord();
        } else {
            Visit(name, v);
        }
    }

    template <class E>
    requires std::is_enum_v<E>
    void Enum(const char* name, E& v, std::initializer_list<std::string_view> names) {
        int i = static_cast<int>(v);
        VisitEnum(name, i, names);
        v = static_cast<E>(i);
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct RefTraits;
    template <class T>
    struct RefTraits<Ref<T>> {
        using Target = T;
    };
};

// A visitor that ignores everything; visitors that care about a few kinds derive from it.
class FieldsIgnoring : public Fields {
public:
    void Visit(const char*, int&) override {}
    void Visit(const char*, float&) override {}
    void Visit(const char*, bool&) override {}
    void Visit(const char*, std::string&) override {}
    void Visit(const char*, Color&) override {}
    void Visit(const char*, Vec2&) override {}
    void Visit(const char*, Vec3&) override {}
    void Visit(const char*, SpritePtr&) override {}
    void Visit(const char*, Scalar&) override {}
    void VisitRef(const char*, RefBase&, RefResolver) override {}
    void VisitEnum(const char*, int&, std::initializer_list<std::string_view>) override {}
    bool EnterArray(const char*, size_t&) override { return true; }
    void EnterElement(size_t) override {}
    void LeaveElement() override {}
    void LeaveArray() override {}
    bool EnterRecord(const char*) override { return true; }
    void LeaveRecord() override {}
};

}  // namespace ts
