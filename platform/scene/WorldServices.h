#pragma once
// What a world owns besides its nodes: one object of each kind of the game's shared state (the
// switches, the notification centre, the achievement store, the calls into later subsystems, ...),
// made on first use and gone with the world, after its nodes. A new world is therefore a new game:
// nothing carries over from the last one and nothing is reset by hand. A component reaches its own
// world's through ServicesOf(node()); code that has no node reaches the current world's.
#include <memory>
#include <vector>

namespace ts {

class Node;

class WorldServices {
public:
    WorldServices() = default;
    ~WorldServices();  // newest first, so a service made by another's constructor outlives it
    WorldServices(const WorldServices&) = delete;
    WorldServices& operator=(const WorldServices&) = delete;

    // This world's one T, value-initialised on first use. A T whose constructor is private names
    // WorldServices its friend.
    template <class T>
    T& Get() {
        const void* key = &kKey<T>;
        for (const Slot& s : slots_)
            if (s.key == key) return *static_cast<T*>(s.object);
        std::unique_ptr<T> made(new T());
        slots_.push_back({key, made.get(), [](void* p) { delete static_cast<T*>(p); }});
        return *made.release();
    }

private:
    template <class T>
    static constexpr char kKey = 0;  // its address tells the kinds apart
    struct Slot {
        const void* key;
        void* object;
        void (*destroy)(void*);
    };
    std::vector<Slot> slots_;  // a handful of kinds: a scan beats a hash
};

// The current world's services; with no world at all (a tool, or a test of one piece) the process's,
// which then last until it ends.
WorldServices& CurrentServices();
// The services of the world `node` is in; the current world's for a node in none (a template).
WorldServices& ServicesOf(const Node* node);

// A static field of a class that reads and writes the current world's copy, so `Common::isSound =
// true` keeps its spelling while every game has its own switch.
template <class State, class T, T State::*Field>
class WorldField {
public:
    T& get() const { return CurrentServices().Get<State>().*Field; }
    operator T() const { return get(); }
    WorldField& operator=(const T& value) {
        get() = value;
        return *this;
    }
    WorldField& operator=(const WorldField& other) {
        get() = other.get();
        return *this;
    }
    WorldField& operator++() {
        ++get();
        return *this;
    }
};

}  // namespace ts
