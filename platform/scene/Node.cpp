/*
 * Keeps a tree of owned nodes consistent while it is edited, and works out activity and placement
 * from it. AddChild, SetParent and SetActive end in RefreshActive, which compares the wanted
 * activity with the cached activeInHierarchy_, runs component callbacks only on a change, and then
 * descends. Transforms are stored as local values; world results are computed on request by
 * walking the parent_ links, with only the unmirrored local matrix cached behind localDirty_.
 * Right-to-left mirroring is laid over the stored values and skipped while a file-wide count is
 * zero.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace ts {

Node::Node(std::string name) : name_(std::move(name)) {}

// Members go without callbacks: the world runs OnDisable/OnDestroy before it frees a node.
Node::~Node() {
    // Gives back this node's share of g_rightToLeftNodes; otherwise the count would stay above
    // zero and the shortcut in IsRightToLeft would be lost.
    SetDirection(LayoutDirection::Inherit);
}

// --- hierarchy ------------------------------------------------------------------------------

Node* Node::AddChild(std::unique_ptr<Node> child, int index) {
    if (!child) return nullptr;
    Node* raw = child.get();
    raw->parent_ = this;
    // With three children, index 1 inserts before the second, while -1 or 3 appends.
    if (index < 0 || index >= static_cast<int>(children_.size()))
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
    // Comes last because it reads parent_ and may run callbacks, which must find the child already
    // in the list.
    raw->RefreshActive();
    return raw;
}

Node* Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    // A node without a parent has no owning pointer in a child list to move, so it stays where it
    // is.
    if (!newParent || newParent == parent_ || !parent_) {
        if (!newParent) LogWarning("SetParent(null) ignored for node \"" + name_ + "\"");
        return;
    }
    // IsChildOf counts the node itself, so this also refuses self-parenting. A cycle would make
    // every walk up parent_ endless.
    if (newParent->IsChildOf(this)) {
        LogWarning("SetParent ignored: \"" + newParent->name_ + "\" is inside \"" + name_ + "\"");
        return;
    }
    // Both values are derived through the old parent chain, so they are read before the move.
    Vec3 worldPos = position();
    Vec3 worldScale = lossyScale();
    Node* old = parent_;
    auto it = std::find_if(old->children_.begin(), old->children_.end(),
                           [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
    // Ownership rests in this local while the list changes, so the erase drops an empty slot and
    // not the node.
    std::unique_ptr<Node> self = std::move(*it);
    old->children_.erase(it);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    if (worldPositionStays) {
        SetPosition(worldPos);
        // The new local scale is world scale over parent scale: 2 under a parent of 4 gives 0.5. A
        // parent scale of about zero cannot be divided by, so the world value is then used as it
        // is.
        Vec3 ps = newParent->lossyScale();
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), localScale_.z});
    }
    RefreshActive();
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = siblingIndex();
    // The list holds at least this node, so the upper bound is never below 0.
    int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(s[from]);
    s.erase(s.begin() + from);
    // The index is the final position, counted after the removal: moving A to 2 in A B C D leaves
    // B C D, then gives B C A D.
    s.insert(s.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b/" finds the same node as "a/b", and an empty path
        // gives the node itself.
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (const auto& c : current->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        // There is no backtracking: if the first "a" lacks a "b", a second "a" is not tried.
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Node*>(current);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

World* Node::world() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Only the top node carries the pointer, so moving a subtree between trees needs no update
    // below it.
    return n->rootWorld_;
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    // Stops before a world's root, whose name is left out; the root itself gives an empty string.
    // A detached tree includes its top node.
    for (const Node* n = this; n && !n->rootWorld_; n = n->parent_) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name_;
    }
    return out;
}

// --- activity -------------------------------------------------------------------------------

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!rootWorld_) RefreshActive();
}

void Node::RefreshActive() {
    if (rootWorld_) return;  // a world's root is always active
    // Without a parent the result is false, so templates and detached trees run no callbacks. A
    // dying node cannot be switched on again.
    bool should = activeSelf_ && parent_ && parent_->activeInHierarchy_ && !isDying();
    // Descendants depend on this flag, so when it does not change the walk can end here.
    if (should == activeInHierarchy_) return;
    // Set before the callbacks, so a nested SetActive compares against the new state and the
    // component loops can notice a flip.
    activeInHierarchy_ = should;
    if (should)
        ActivateComponents();
    else
        DeactivateComponents();
    // Callbacks may reorder or add children: walk a snapshot, skipping nodes that moved away.
    if (children_.empty()) return;
    std::vector<Node*> snapshot;
    snapshot.reserve(children_.size());
    for (const auto& c : children_) snapshot.push_back(c.get());
    // Each child reads this node's current flag. If a callback flipped it meanwhile, the nested
    // call has already settled the children and they return early.
    for (Node* c : snapshot)
        if (c->parent_ == this) c->RefreshActive();
}

void Node::ActivateComponents() {
    // Indexed because an Awake may add components and reallocate the vector. One that is already
    // enabled when the loop reaches it is skipped.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_) return;  // an Awake or OnEnable deactivated us
        Component* c = components_[i].get();
        if (!c->enabled_ && !c->destroyed_) c->Activate();
    }
}

void Node::DeactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_) return;  // an OnDisable re-activated us
        Component* c = components_[i].get();
        if (c->enabled_) c->Deactivate();
    }
}

// --- components -----------------------------------------------------------------------------

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    // On an inactive node the component waits until RefreshActive turns the node on.
    if (activeInHierarchy_) raw->Activate();
    return raw;
}

// --- transform ------------------------------------------------------------------------------

namespace {
// Nodes that set RightToLeft; while none does, placement skips the walk up the tree.
int g_rightToLeftNodes = 0;
}  // namespace

void Node::SetDirection(LayoutDirection d) {
    if (d == direction_) return;
    // The count moves only on entering or leaving RightToLeft; the early return above keeps a
    // repeated call from counting twice.
    if (direction_ == LayoutDirection::RightToLeft) --g_rightToLeftNodes;
    if (d == LayoutDirection::RightToLeft) ++g_rightToLeftNodes;
    direction_ = d;
}

bool Node::IsRightToLeft() const {
    if (g_rightToLeftNodes == 0) return false;
    // The nearest explicit setting wins, so a LeftToRight node shields its subtree from a
    // RightToLeft ancestor.
    for (const Node* n = this; n; n = n->parent_)
        if (n->direction_ != LayoutDirection::Inherit) return n->direction_ == LayoutDirection::RightToLeft;
    return false;
}

float Node::PlacedX(float x) const {
    if (!parent_ || !parent_->IsRightToLeft()) return x;
    // Mirror the rectangle about the parent's centre, then find the pivot inside it again.
    const float parentCentre = (0.5f - parent_->pivot_.x) * parent_->size_.x;
    // For example, in a parent 400 wide with pivot 0.5 the centre is 0. A child 100 wide, scale 1,
    // pivot 0, at x -200 covers -200 to -100; the result is 200 - 100 = 100, so it covers 100 to
    // 200. Feeding 100 back in gives -200 again.
    return 2 * parentCentre - x + (2 * pivot_.x - 1) * size_.x * localScale_.x;
}

const Affine2& Node::LocalMatrix() const {
    if (localDirty_) {
        float rz = localEuler_.z * kDegToRad;
        float c = std::cos(rz), s = std::sin(rz);
        // A turn about y (or x) is shown as a horizontal (or vertical) squash by its cosine.
        // Snap an edge-on turn to exactly flat so it has no inverse and is never hit.
        auto squash = [](float degrees) {
            float k = std::cos(degrees * kDegToRad);
            // In float the cosine of 90 degrees comes out as a tiny non-zero number, which this
            // threshold catches.
            return std::fabs(k) < 1e-6f ? 0.f : k;
        };
        // A turn of 60 degrees about y halves the width, and 180 degrees gives -1, a mirror image.
        float sx = localScale_.x * squash(localEuler_.y);
        float sy = localScale_.y * squash(localEuler_.x);
        localMatrix_ = {c * sx, -s * sy, s * sx, c * sy, localPosition_.x, localPosition_.y};
        localDirty_ = false;
    }
    // The placement depends on the parent's rectangle and direction, so it is never cached.
    placedMatrix_ = localMatrix_;
    if (parent_ && parent_->IsRightToLeft()) {
        placedMatrix_.tx = PlacedX(localPosition_.x);
        if (flipsInRightToLeft_) {
            // These two terms multiply the local x, so negating both mirrors the content about the
            // pivot's vertical line without moving the pivot.
            placedMatrix_.a = -placedMatrix_.a;
            placedMatrix_.c = -placedMatrix_.c;
        }
    }
    // The reference is to a member that the next call rewrites, so a caller that keeps the matrix
    // must copy it.
    return placedMatrix_;
}

Affine2 Node::WorldMatrix() const {
    Affine2 m = LocalMatrix();
    // Each parent goes on the left, so a point passes through the node's own matrix first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Node::position() const {
    Vec2 p = parent_ ? parent_->TransformPoint({PlacedX(localPosition_.x), localPosition_.y})
                     : localPosition_.xy();
    float z = localPosition_.z;
    // Depth is a plain sum of local z values; scale and rotation do not affect it.
    for (const Node* n = parent_; n; n = n->parent_) z += n->localPosition_.z;
    return {p.x, p.y, z};
}

void Node::SetPosition(Vec3 world) {
    Vec2 local = world.xy();
    float z = world.z;
    if (parent_) {
        Vec2 out;
        // A parent squashed flat has no inverse; the world x and y are then taken as local ones.
        if (parent_->InverseTransformPoint(world.xy(), out)) local = out;
        z -= parent_->position().z;
    }
    // The inverse gives the placed x, but the stored position is the written one, so PlacedX maps
    // it back.
    SetLocalPosition({PlacedX(local.x), local.y, z});
}

Vec3 Node::lossyScale() const {
    Vec3 s = localScale_;
    for (const Node* p = parent_; p; p = p->parent_) {
        // Only the scales are multiplied: rotation, the squash from Euler angles and right-to-left
        // flips are not reflected.
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    return s;
}

bool Node::InverseTransformPoint(Vec2 world, Vec2& out) const {
    Affine2 inv;
    // One flat node anywhere up the chain makes the whole product flat, so its descendants fail
    // too.
    if (!WorldMatrix().Invert(inv)) return false;
    out = inv.Apply(world);
    return true;
}

void Node::WorldCorners(Vec2 out[4]) const {
    Rect r = localRect();
    Affine2 m = WorldMatrix();
    // All four corners are transformed because a rotated rectangle cannot be rebuilt from two of
    // them.
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.h});
    out[2] = m.Apply({r.x + r.w, r.y + r.h});
    out[3] = m.Apply({r.x + r.w, r.y});
}

}  // namespace ts
