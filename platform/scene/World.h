#pragma once
// The scene: one invisible, always active root whose children are the scene's top nodes,
// plus the queues that make Start and Destroy happen at their places in the frame, and the game's
// shared state (WorldServices), which lives as long as the world.
#include <memory>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/scene/WorldServices.h"

namespace ts {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    // Returns the world that was current (ScopedCurrent<World> puts it back).
    static World* SetCurrent(World* w);

    Node* root() const { return root_.get(); }
    WorldServices& services() { return *services_; }

    // Frame phases (see FrameLoop): Start of newly active components, Update of every active
    // component in tree order, then the deferred destroys.
    void RunStarts();
    void RunUpdates();
    void FlushDestroys();

    void Destroy(Node* node);
    void Destroy(Component* component);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return root_->GetComponentInChildren<T>(includeInactive);
    }

private:
    friend class Component;
    void QueueStart(Component* c);
    void DestroyNow(Node* node);

    std::unique_ptr<WorldServices> services_;  // first, so it goes last: OnDestroy hooks still reach it
    std::unique_ptr<Node> root_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Component*> updateSnapshot_;  // reused each frame: no allocation in steady state
};

// Deferred destroy in the node's own world; a node outside any world (a template) goes at once.
void Destroy(Node* node);
void Destroy(Component* component);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    World* w = World::Current();
    return w ? w->FindObjectOfType<T>(includeInactive) : nullptr;
}

// Deep copy of a node tree. Handles that point inside the copied tree are moved to the copy,
// the rest stay. The copy's root is named "<name>(Clone)" and is added to `parent` (if any),
// where its lifecycle starts when it is active.
Node* Instantiate(const Node& original, Node* parent);
std::unique_ptr<Node> CloneTree(const Node& original);

}  // namespace ts
