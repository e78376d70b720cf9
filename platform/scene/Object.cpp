/*
 * Gives each object a handle of slot index and generation, so that a stale handle can be told from
 * a live one. Constructors acquire a slot, the destructor releases it, and Resolve compares
 * generations before it hands out the pointer.
 */
#include "platform/scene/Object.h"

#include <vector>

namespace ts {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};

// The game runs on one thread; the table needs no lock.
struct HandleTable {
    std::vector<Slot> slots{1};  // slot 0 is never used
    uint32_t firstFree = 0;
    uint32_t live = 0;

    ObjectId Acquire(Object* o) {
        uint32_t index;
        if (firstFree != 0) {
            index = firstFree;
            // Free slots form a list through nextFree, last released first; 0 ends it, since slot
            // 0 is never handed out.
            firstFree = slots[index].nextFree;
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].object = o;
        ++live;
        return {index, slots[index].generation};
    }

    void Release(ObjectId id) {
        Slot& s = slots[id.index];
        s.object = nullptr;
        // A handle {5, 1} stops matching here, and the slot's next object gets {5, 2}.
        ++s.generation;
        if (s.generation == 0) s.generation = 1;  // keep 0 out of valid generations
        s.nextFree = firstFree;
        firstFree = id.index;
        --live;
    }
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() : id_(Table().Acquire(this)) {}
Object::Object(const Object&) : id_(Table().Acquire(this)) {}
Object::~Object() {
    Table().Release(id_);
}

Object* Object::Resolve(ObjectId id) {
    if (id.index == 0) return nullptr;
    HandleTable& t = Table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

uint32_t Object::LiveCount() {
    return Table().live;
}

}  // namespace ts
