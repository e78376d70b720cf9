#pragma once
// Weak, generation-checked handles. Game code keeps these instead of raw pointers across frames:
// once the object is destroyed, the handle reads as empty.
#include <type_traits>

#include "platform/scene/Object.h"

namespace ts {

class Node;

// Untyped part, so that layout loading and Instantiate can rewrite any handle field.
class RefBase {
public:
    ObjectId id() const { return id_; }
    Object* object() const { return Object::Resolve(id_); }
    void Reset() { id_ = {}; }

protected:
    RefBase() = default;
    explicit RefBase(ObjectId id) : id_(id) {}
    void Assign(const Object* o) { id_ = o ? o->id() : ObjectId{}; }
    ObjectId id_;
    friend class Fields;
    friend struct RefAccess;
};

// Lets the field visitors overwrite a handle after checking the target's type themselves.
struct RefAccess {
    static void SetId(RefBase& r, ObjectId id) { r.id_ = id; }
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Assign(p); }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : RefBase(other.id()) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    Ref& operator=(T* p) {
        Assign(p);
        return *this;
    }
};

// Cross-casts a handle, e.g. a Ref<Component> known to be a Button.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace ts
