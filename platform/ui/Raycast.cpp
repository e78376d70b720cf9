#include "platform/ui/Raycast.h"

#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"

namespace ts {
namespace {

// Matches Affine2::Invert: below this a node is flat and has no inverse.
constexpr float kFlat = 1e-12f;

// What a component is to the hit test. dynamic_cast on every component of every node costs more
// than the rest of the walk, so each concrete type is classified once and remembered by its
// type_info in a small open-addressing table (it grows only when a new type shows up).
enum Kind : uint8_t { kOther = 0, kGraphic = 1, kMask = 2 };

class KindTable {
public:
    Kind Of(const Component* c) {
        const std::type_info* t = &typeid(*c);
        size_t mask = slots_.size() - 1;
        for (size_t i = Hash(t) & mask;; i = (i + 1) & mask) {
            if (slots_[i].type == t) return slots_[i].kind;
            if (!slots_[i].type) break;
        }
        return Classify(c, t);
    }

private:
    Kind Classify(const Component* c, const std::type_info* t) {
        Kind k = dynamic_cast<const Graphic*>(c)    ? kGraphic
                 : dynamic_cast<const RectMask*>(c) ? kMask
                                                    : kOther;
        if (++used_ * 2 > slots_.size()) Grow();
        Insert(t, k);
        return k;
    }

    struct Slot {
        const std::type_info* type = nullptr;
        Kind kind = kOther;
    };
    static size_t Hash(const std::type_info* t) {
        return (reinterpret_cast<uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull >> 7;
    }
    void Insert(const std::type_info* t, Kind k) {
        size_t mask = slots_.size() - 1;
        size_t i = Hash(t) & mask;
        while (slots_[i].type) i = (i + 1) & mask;
        slots_[i] = {t, k};
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        for (const Slot& s : old)
            if (s.type) Insert(s.type, s.kind);
    }
    std::vector<Slot> slots_ = std::vector<Slot>(64);
    size_t used_ = 0;
};

KindTable gKinds;  // the game runs on one thread

inline Kind KindOf(const Component* c) {
    return gKinds.Of(c);
}

template <class Visit>
bool Walk(const Node* n, const Affine2& parentWorld, Vec2 p, Visit& visit) {
    if (!n->activeInHierarchy() || n->isDying()) return false;
    const Affine2 m = parentWorld * n->LocalMatrix();
    // Everything under a flat node is flat too.
    if (std::fabs(m.Determinant()) < kFlat) return false;

    // The point in this node's space is needed only by nodes with a mask or a graphic.
    int insideState = -1;
    auto inside = [&]() {
        if (insideState < 0) {
            Affine2 inv;
            insideState = m.Invert(inv) && n->localRect().Contains(inv.Apply(p)) ? 1 : 0;
        }
        return insideState == 1;
    };

    // Graphics are tested after the children (they draw under them); remember where they are.
    int graphics = 0;
    size_t lastGraphic = 0;
    const auto& comps = n->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Kind k = KindOf(comps[i].get());
        if (k == kGraphic) {
            ++graphics;
            lastGraphic = i;
        } else if (k == kMask && comps[i]->isActiveAndEnabled() && !inside()) {
            return false;  // clipped: nothing in this subtree is hit here
        }
    }

    const auto& children = n->children();
    for (size_t i = children.size(); i-- > 0;)
        if (Walk(children[i].get(), m, p, visit)) return true;

    // Several graphics on one node: the later one draws on top.
    for (size_t i = lastGraphic + 1; graphics > 0 && i-- > 0;) {
        if (i != lastGraphic && KindOf(comps[i].get()) != kGraphic) continue;
        --graphics;
        auto* g = static_cast<Graphic*>(comps[i].get());
        if (!g->raycastTarget() || !g->isActiveAndEnabled() || g->isDying()) continue;
        const Vec2 pad = g->raycastPadding();
        bool hit = false;
        if (pad.x <= 0 && pad.y <= 0) {
            hit = inside();
        } else {
            Affine2 inv;
            hit = m.Invert(inv) && g->HitRect().Contains(inv.Apply(p));
        }
        if (hit && visit(g)) return true;
    }
    return false;
}

}  // namespace

Graphic* RaycastFront(const Node* root, Vec2 point) {
    if (!root) return nullptr;
    Graphic* found = nullptr;
    auto visit = [&found](Graphic* g) {
        found = g;
        return true;
    };
    Affine2 parent;
    if (const Node* p = root->parent()) parent = p->WorldMatrix();
    Walk(root, parent, point, visit);
    return found;
}

void RaycastAll(const Node* root, Vec2 point, std::vector<Graphic*>& out) {
    out.clear();
    if (!root) return;
    auto visit = [&out](Graphic* g) {
        out.push_back(g);
        return false;
    };
    Affine2 parent;
    if (const Node* p = root->parent()) parent = p->WorldMatrix();
    Walk(root, parent, point, visit);
}

}  // namespace ts
