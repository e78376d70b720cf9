#pragma once
// Turns this frame's pointer input into pointer events on the scene, once per frame in the input
// phase.
//
// Routing: a pointer's position is hit-tested (Raycast.h) and the event goes to the nearest node,
// from the hit node up through its ancestors, with an active component implementing the handler
// interface; every such component on that node receives it, in component order. A node that
// handles an event stops it, even if it then ignores it (a non-interactable button still blocks).
//
// One pointer's gesture:
//   down     the pressed node is the nearest pointer-down handler (or, if none, the nearest click
//            handler); it gets OnPointerDown. The drag node is the nearest IDragHandler.
//   move     once the pointer is more than dragThreshold (20 units) from where it went down, the
//            drag node gets OnBeginDrag, then OnDrag on this and every later move. If the drag
//            node is not the pressed node, the press is cancelled at that moment, between the
//            begin-drag and the first drag: the pressed node gets OnPointerUp and there will be no
//            click (a pan that starts on a button never clicks it).
//   up       (a move to the release point first, if it differs) the pressed node gets
//            OnPointerUp; then, if the release hits a node whose nearest click handler is the
//            pressed node and the press was not cancelled, OnPointerClick; then, if dragging,
//            OnEndDrag on the drag node. A drag inside the pressed node itself (a picture that is
//            both a button and a drag handler) therefore still ends with a click, before the end
//            of the drag.
//   cancel   (a touch the system took away) as up, without the click.
// Nodes are held by handle: a node destroyed or hidden mid-gesture simply gets no more events.
// Each pointer id (the mouse, the first finger) has its own gesture.
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/GameCode.h"
#include "platform/scene/Node.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEvent.h"

namespace ts {

class Graphic;
class World;

class EventSystem {
public:
    static constexpr float kDragThreshold = 20;

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The first EventSystem made becomes current; the game loop sets it explicitly.
    static EventSystem* Current();
    static void SetCurrent(EventSystem* events);

    // Dispatches input.pointerEvents(). Runs once per Input frame: a second call for the same
    // frame does nothing.
    void Process(Input& input, World& world);
    // Forgets every gesture in progress without sending anything (tests, scene changes).
    void Reset();

    float dragThreshold = kDragThreshold;

    // Hit tests in the world last processed (World::Current() before the first Process).
    Graphic* Raycast(Vec2 point) const;
    void RaycastAll(Vec2 point, std::vector<Graphic*>& out) const;
    // "Is this pointer over a UI element": any raycast target under the pointer's current position
    // (-1: the mouse; otherwise a finger id, including the wheel pinch's). Unknown pointer: false.
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    bool IsPointOverGameObject(Vec2 point) const;
    // True while this pointer is pressed and has begun a drag.
    bool IsDragging(int pointerId = kMousePointerId) const;

private:
    struct Gesture {
        int id = 0;
        bool inUse = false;
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 pressPos, lastPos;
        Ref<Node> hit, press, drag;
        PointerEvent ev;
    };
    Gesture& GestureFor(int pointerId);
    Gesture* FindGesture(int pointerId);
    void Press(Gesture& g, Vec2 pos);
    void Move(Gesture& g, Vec2 pos);
    void Release(Gesture& g, Vec2 pos, bool allowClick);
    void Fill(Gesture& g, Vec2 pos);
    World* world() const;
    Input* input() const;

    std::vector<Gesture> gestures_;
    World* world_ = nullptr;
    Input* input_ = nullptr;
    uint64_t lastFrame_ = 0;
    bool processedAny_ = false;
};

// The nearest node, from `from` up through its ancestors, with an active component of type H.
template <class H>
Node* FindEventHandler(Node* from) {
    for (Node* n = from; n; n = n->parent()) {
        if (!n->activeInHierarchy() || n->isDying()) continue;
        for (const auto& c : n->components())
            if (c->isActiveAndEnabled() && !c->isDying() && dynamic_cast<H*>(c.get())) return n;
    }
    return nullptr;
}

// Calls `fn` on every active component of `target` implementing H. Returns whether any did.
// An exception from a handler is logged; the others still run.
template <class H>
bool ExecuteEvent(Node* target, PointerEvent& e, void (H::*fn)(PointerEvent&),
                  const char* hook = "pointer handler") {
    if (!target) return false;
    bool any = false;
    // By index: a handler may add components to the node.
    for (size_t i = 0; i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (!c->isActiveAndEnabled() || c->isDying()) continue;
        H* h = dynamic_cast<H*>(c);
        if (!h) continue;
        any = true;
        GuardGameCode(c, hook, [&] { (h->*fn)(e); });
    }
    return any;
}

}  // namespace ts
