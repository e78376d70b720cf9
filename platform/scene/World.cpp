/*
 * Drives the component lifecycle through a frame and copies node trees. Start and destroy requests
 * are queued as handles; RunStarts, RunUpdates and FlushDestroys then carry them out, in that
 * order, with the game's hooks guarded. Because a deferred destroy frees nothing before the flush,
 * the update pass can hold raw pointers. Copying takes two passes, cloning first and redirecting
 * inner handles second, and the copy joins its parent only after both. One global pointer names
 * the current world, through which code without a node finds its services.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/scene/GameCode.h"

namespace ts {
namespace {
World* gCurrent = nullptr;

// Covers inactive descendants too, so a later Destroy on anything below returns early instead of
// queueing it a second time.
void MarkDying(Node* n) {
    n->MarkDying();
    for (const auto& c : n->components()) c->MarkDying();
    for (const auto& child : n->children()) MarkDying(child.get());
}
}  // namespace

World::World() : services_(std::make_unique<WorldServices>()), root_(std::make_unique<Node>("Scene")) {
    root_->rootWorld_ = this;
    // The flag defaults to false and the root has no parent to take it from.
    root_->activeInHierarchy_ = true;
    // A second world leaves the current one in place; it takes over only through SetCurrent.
    if (!gCurrent) gCurrent = this;
}

// Re-reads the child list each round, so a node that a hook adds to the root is destroyed as well.
// A world that is current stays so until the last hook has run, which keeps CurrentServices()
// pointing at its own services.
World::~World() {
    // Leave the scene the way a destroy would, so OnDisable/OnDestroy hooks release what they hold.
    while (!root_->children_.empty()) DestroyNow(root_->children_.back().get());
    if (gCurrent == this) gCurrent = nullptr;
}

World* World::Current() {
    return gCurrent;
}
World* World::SetCurrent(World* w) {
    World* previous = gCurrent;
    gCurrent = w;
    return previous;
}

WorldServices::~WorldServices() {
    // Get adds a slot only after the constructor returns. If A's constructor asks for B, B takes
    // slot 0 and A slot 1, so walking backwards deletes A while B still exists.
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) it->destroy(it->object);
}

WorldServices& CurrentServices() {
    if (gCurrent) return gCurrent->services();
    static WorldServices& outsideAnyWorld = *new WorldServices;  // never freed: used until the process ends
    return outsideAnyWorld;
}

WorldServices& ServicesOf(const Node* node) {
    World* world = node ? node->world() : nullptr;
    return world ? world->services() : CurrentServices();
}

void World::QueueStart(Component* c) {
    startQueue_.push_back(Ref<Component>(c));
}

void World::RunStarts() {
    // Starts may build panels whose components queue more starts; they run in this pass too.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        // Copied out by index, since a Start that queues another component can reallocate the
        // vector.
        Component* c = startQueue_[i].get();
        if (!c) continue;
        // Cleared even when the component is skipped below; otherwise it would still count as
        // queued.
        c->startQueued_ = false;
        if (c->started_ || !c->enabled_ || c->destroyed_) continue;  // queued again on its next activation
        // Set before the call, so a Start that throws is not run again.
        c->started_ = true;
        GuardGameCode(c, "Start", [c] { c->Start(); });
    }
    startQueue_.clear();
}

// A component that an Update creates is not in the snapshot, and one whose Start has not run yet
// is passed over, so Start comes before the first Update.
void World::RunUpdates() {
    // Snapshot first: an Update may add, move or destroy nodes. Nothing is freed before the
    // destroy phase, so the pointers stay valid; each one is re-checked before its call.
    updateSnapshot_.clear();
    struct Walk {
        static void Run(const Node* n, std::vector<Component*>& out) {
            for (const auto& c : n->components())
                if (c->isActiveAndEnabled()) out.push_back(c.get());
            for (const auto& child : n->children())
                if (child->activeInHierarchy()) Run(child.get(), out);
        }
    };
    Walk::Run(root_.get(), updateSnapshot_);
    for (Component* c : updateSnapshot_)
        if (c->enabled_ && c->started_ && !c->destroyed_) GuardGameCode(c, "Update", [c] { c->Update(); });
}

void World::Destroy(Node* node) {
    if (!node || node->isDying()) return;
    if (node == root_.get()) {
        LogWarning("the scene root cannot be destroyed");
        return;
    }
    // Marking happens now and freeing at the flush; until then handles to the subtree still
    // resolve.
    MarkDying(node);
    destroyQueue_.push_back(Ref<Object>(node));
}

void World::Destroy(Component* component) {
    if (!component || component->isDying()) return;
    component->MarkDying();
    destroyQueue_.push_back(Ref<Object>(component));
}

void World::FlushDestroys() {
    // OnDestroy hooks may destroy more; the queue is walked until it stays empty.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* o = destroyQueue_[i].object();
        if (!o) continue;  // already freed with an ancestor
        if (auto* n = dynamic_cast<Node*>(o)) {
            DestroyNow(n);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            // Same order as for a whole node: deactivate, then OnDestroy if it ever woke, then
            // free.
            if (c->enabled_) c->Deactivate();
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                GuardGameCode(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
            c->destroyed_ = true;
            if (Node* owner = c->node()) {
                auto& list = owner->components_;
                // Searched only after the hooks, which may have changed the list and invalidated
                // an earlier iterator.
                auto it = std::find_if(list.begin(), list.end(),
                                       [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
                if (it != list.end()) list.erase(it);
            }
        }
    }
    destroyQueue_.clear();
}

// Two full passes, so the whole subtree is disabled before the first OnDestroy. For a panel with
// one button: panel disabled, button disabled, panel OnDestroy, button OnDestroy, then both freed.
// `node` dangles once its parent has let go of it.
void World::DestroyNow(Node* node) {
    // Needed even after Destroy has marked the tree: nodes may have been added since, and the
    // world's destructor comes here without marking.
    MarkDying(node);
    // OnDisable for everything still active, parents first, then OnDestroy for whatever woke.
    struct Walk {
        static void Disable(Node* n) {
            if (n->activeInHierarchy_) {
                // Cleared before the hooks run, so they already see the node as inactive.
                n->activeInHierarchy_ = false;
                n->DeactivateComponents();
            }
            // Indexed because a hook may append children and reallocate the vector.
            for (size_t i = 0; i < n->children_.size(); ++i) Disable(n->children_[i].get());
        }
        static void Destroyed(Node* n) {
            for (size_t i = 0; i < n->components_.size(); ++i) {
                Component* c = n->components_[i].get();
                if (c->awoken_ && !c->destroyed_) {
                    // Set before the call, so OnDestroy runs at most once even if it throws.
                    c->destroyed_ = true;
                    GuardGameCode(c, "OnDestroy", [c] { c->OnDestroy(); });
                }
                c->destroyed_ = true;
            }
            for (size_t i = 0; i < n->children_.size(); ++i) Destroyed(n->children_[i].get());
        }
    };
    Walk::Disable(node);
    Walk::Destroyed(node);
    if (Node* parent = node->parent_) {
        auto& list = parent->children_;
        auto it = std::find_if(list.begin(), list.end(),
                               [node](const std::unique_ptr<Node>& p) { return p.get() == node; });
        if (it != list.end()) list.erase(it);  // frees the subtree
    }
}

void Destroy(Node* node) {
    if (!node) return;
    if (World* w = node->world()) {
        w->Destroy(node);
        return;
    }
    // Outside any world nothing runs; a child is freed at once, a detached root is its owner's.
    if (Node* parent = node->parent()) {
        auto& list = const_cast<std::vector<std::unique_ptr<Node>>&>(parent->children());
        std::erase_if(list, [node](const std::unique_ptr<Node>& p) { return p.get() == node; });
    }
}

void Destroy(Component* component) {
    if (!component) return;
    World* w = component->node() ? component->node()->world() : nullptr;
    if (w) w->Destroy(component);
}

// --- Instantiate ----------------------------------------------------------------------------

namespace {

using CloneMap = std::unordered_map<const Object*, Object*>;

// Builds the copy detached from any world, so no lifecycle hook runs yet, and records each
// original with its copy in `map`. Handles in the copied components still point at the originals
// when this returns.
std::unique_ptr<Node> CloneNode(const Node& src, CloneMap& map) {
    auto n = std::make_unique<Node>(src.name());
    map[&src] = n.get();
    n->SetActive(src.activeSelf());
    n->SetLocalPosition(src.localPosition());
    n->SetLocalScale(src.localScale());
    n->SetLocalEuler(src.localEuler());
    n->SetSize(src.size());
    n->SetPivot(src.pivot());
    n->SetDirection(src.direction());
    n->SetFlipsInRightToLeft(src.flipsInRightToLeft());
    for (const auto& c : src.components()) {
        std::unique_ptr<Component> copy = c->Clone();
        map[c.get()] = copy.get();
        n->AddComponent(std::move(copy));
    }
    for (const auto& child : src.children()) n->AddChild(CloneNode(*child, map));
    return n;
}

// Moves every handle that points into the original tree over to the copy.
class RemapFields final : public FieldsIgnoring {
public:
    explicit RemapFields(const CloneMap& map) : map_(map) {}
    void VisitRef(const char*, RefBase& ref, RefResolver) override {
        // An empty handle looks up null, which is never a key, so it stays empty; a target outside
        // the copied tree is not found either and is kept.
        auto it = map_.find(ref.object());
        if (it != map_.end()) RefAccess::SetId(ref, it->second->id());
    }

private:
    const CloneMap& map_;
};

void Remap(Node* n, RemapFields& remap) {
    for (const auto& c : n->components()) c->Reflect(remap);
    for (const auto& child : n->children()) Remap(child.get(), remap);
}

}  // namespace

std::unique_ptr<Node> CloneTree(const Node& original) {
    CloneMap map;
    std::unique_ptr<Node> copy = CloneNode(original, map);
    RemapFields remap(map);
    // Has to wait for the complete map: a component may refer to a node that is cloned after it.
    Remap(copy.get(), remap);
    return copy;
}

Node* Instantiate(const Node& original, Node* parent) {
    std::unique_ptr<Node> copy = CloneTree(original);
    copy->SetName(original.name() + "(Clone)");
    if (!parent) {
        LogWarning("Instantiate of \"" + original.name() + "\" without a parent: the copy is dropped");
        return nullptr;
    }
    // Last step, because an active copy starts its lifecycle here and its hooks should find the
    // final name and the redirected handles.
    return parent->AddChild(std::move(copy));
}

}  // namespace ts
