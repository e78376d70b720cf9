#pragma once
// Base of everything a Ref can point at. Each live object owns a slot in one handle table;
// a slot's generation changes when its object dies, so stale handles read as empty.
#include <cstdint>

namespace ts {

struct ObjectId {
    uint32_t index = 0;  // 0 is the null handle
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    // A copy (from Instantiate) is a new object with a handle of its own.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }
    // Set from Destroy() on a whole subtree at once: the object is still reachable until the
    // end of the update phase, but tweens, timers and routines treat it as gone.
    bool isDying() const { return dying_; }
    void MarkDying() { dying_ = true; }

    static Object* Resolve(ObjectId id);
    // Number of live objects; tests use it to see that a destroyed tree was really freed.
    static uint32_t LiveCount();

private:
    ObjectId id_;
    bool dying_ = false;
};

}  // namespace ts
