#pragma once
// A node of the scene tree: name, activity, ordered children, components and a rectangle
// transform in canvas space (units, y up, origin at the parent's pivot).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace ts {

class Component;
class World;

// Which way a node lays out its children. Inherit (the default) follows the parent; the root of
// a right-to-left language is set to RightToLeft at start, and a node that must keep its
// geometry whatever the language (a picture, a stage frame) says LeftToRight.
enum class LayoutDirection : uint8_t { Inherit, LeftToRight, RightToLeft };

class Node final : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // --- hierarchy -------------------------------------------------------------------------
    Node* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // Adds at `index` (or last). The child's lifecycle runs at once if it becomes active in a world.
    Node* AddChild(std::unique_ptr<Node> child, int index = -1);
    Node* CreateChild(std::string name);
    // Moves this node under `parent`; with worldPositionStays the world position is kept.
    void SetParent(Node* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // "a/b/c": direct children matched by exact name, first match; inactive nodes included.
    Node* Find(std::string_view path) const;
    bool IsChildOf(const Node* ancestor) const;  // true for the node itself too
    // The world this node lives in, or null for a template or a detached tree.
    World* world() const;
    // "Canvas/MenuPanel/Start", for logs and the automation driver.
    std::string Path() const;

    // --- activity --------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- components ------------------------------------------------------------------------
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponent(std::unique_ptr<Component>(std::move(c)));
        return raw;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* GetComponent() const;
    // Self first, then descendants depth first; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // --- layout direction ------------------------------------------------------------------
    // In a right-to-left parent every child is placed as the mirror image of its written
    // position about the parent's rectangle's centre line: its rectangle lands where the
    // mirrored rectangle would be, while its own content (pictures, glyphs, pivot) is not
    // flipped. Positions are always written and read left to right (localPosition, tweens,
    // grid layouts), so game code never mirrors anything itself.
    LayoutDirection direction() const { return direction_; }
    void SetDirection(LayoutDirection d);
    // The direction in effect here: the nearest ancestor (self included) that sets one.
    bool IsRightToLeft() const;
    // A pointing picture (an arrow: back, previous, next) turns round in a right-to-left parent.
    bool flipsInRightToLeft() const { return flipsInRightToLeft_; }
    void SetFlipsInRightToLeft(bool on) { flipsInRightToLeft_ = on; }

    // --- transform -------------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        localDirty_ = true;
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        localDirty_ = true;
    }
    // Euler degrees: z turns in the plane; y and x squash horizontally and vertically by the cosine.
    Vec3 localEuler() const { return localEuler_; }
    void SetLocalEuler(Vec3 e) {
        localEuler_ = e;
        localDirty_ = true;
    }
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }

    // The node's rectangle in its own space.
    Rect localRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
    const Affine2& LocalMatrix() const;
    Affine2 WorldMatrix() const;
    Vec3 position() const;  // world position of the pivot
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    // False when the node is squashed flat (no inverse); `out` is then left alone.
    bool InverseTransformPoint(Vec2 world, Vec2& out) const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    void WorldCorners(Vec2 out[4]) const;

private:
    friend class World;
    friend class Component;
    void RefreshActive();
    void ActivateComponents();
    void DeactivateComponents();
    // The local position's x where the node is really placed in its parent (mirrored in a
    // right-to-left parent). Mirroring is its own inverse, so this also maps placed to written.
    float PlacedX(float x) const;

    std::string name_;
    Node* parent_ = nullptr;
    World* rootWorld_ = nullptr;  // set on a world's root node only
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;

    Vec3 localPosition_;
    Vec3 localScale_{1, 1, 1};
    Vec3 localEuler_;
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    LayoutDirection direction_ = LayoutDirection::Inherit;
    bool flipsInRightToLeft_ = false;
    mutable Affine2 localMatrix_;  // without the placement in a right-to-left parent
    mutable Affine2 placedMatrix_;
    mutable bool localDirty_ = true;
};

}  // namespace ts

#include "platform/scene/Component.h"

namespace ts {

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && world()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (size_t i = 0; i < children_.size(); ++i) {
        const Node* c = children_[i].get();
        if (!includeInactive && !c->activeSelf_) continue;
        if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    struct Walk {
        static void Run(const Node* n, bool inactive, std::vector<T*>& out) {
            for (const auto& c : n->components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            for (const auto& child : n->children_)
                if (inactive || child->activeSelf_) Run(child.get(), inactive, out);
        }
    };
    if (includeInactive || activeSelf_) Walk::Run(this, includeInactive, out);
    return out;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
Object* RefTargetOnNode(Node* node) {
    if (!node) return nullptr;
    if constexpr (std::is_same_v<T, Node>) {
        return node;
    } else {
        return node->GetComponent<T>();
    }
}

}  // namespace ts
