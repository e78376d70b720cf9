/*
 * Turns a frame's pointer input into handler calls on scene nodes. Process feeds each event to the
 * Gesture slot of its pointer id: a down goes to Press, which picks the target nodes, a move to
 * Move, and an up or cancel to Release, which frees the slot. Targets are kept as Ref<Node> and
 * read again after handlers have run, since a handler may destroy them. The queries use the world
 * and input remembered from the last Process call.
 */
#include "platform/ui/EventSystem.h"

#include "platform/scene/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Raycast.h"

namespace ts {
namespace {
EventSystem* gCurrent = nullptr;

Node* HitNode(const World* w, Vec2 p) {
    Graphic* g = w ? RaycastFront(w->root(), p) : nullptr;
    return g ? g->node() : nullptr;
}
}  // namespace

EventSystem::EventSystem() {
    gestures_.reserve(4);  // the mouse and a finger, with room to spare
    if (!gCurrent) gCurrent = this;
}

// No other live EventSystem takes over: Current() is then null until SetCurrent is called or a new
// one is constructed.
EventSystem::~EventSystem() {
    if (gCurrent == this) gCurrent = nullptr;
}

EventSystem* EventSystem::Current() {
    return gCurrent;
}
void EventSystem::SetCurrent(EventSystem* events) {
    gCurrent = events;
}

World* EventSystem::world() const {
    return world_ ? world_ : World::Current();
}
Input* EventSystem::input() const {
    return input_ ? input_ : Input::Current();
}

void EventSystem::Reset() {
    for (Gesture& g : gestures_) g = Gesture{};
}

void EventSystem::Process(Input& input, World& world) {
    // Clearing processedAny_ as well lets a different Input be processed even if its frame number
    // equals lastFrame_.
    if (&world != world_ || &input != input_) {
        Reset();  // gestures of another world mean nothing here
        processedAny_ = false;
    }
    input_ = &input;
    world_ = &world;
    if (processedAny_ && input.frame() == lastFrame_) return;
    processedAny_ = true;
    lastFrame_ = input.frame();
    // Handlers may inject input; that is queued for the next frame, so this list stays put.
    for (const PointerInput& e : input.pointerEvents()) {
        if (e.kind == PointerInput::Kind::Down) {
            Gesture& g = GestureFor(e.pointerId);
            if (g.pressed) Release(g, e.position, false);  // a lost up: close the old gesture
            Press(g, e.position);
            continue;
        }
        Gesture* g = FindGesture(e.pointerId);
        if (!g) continue;  // moves and ups of a pointer that was never pressed
        if (e.kind == PointerInput::Kind::Move)
            Move(*g, e.position);
        else
            Release(*g, e.position, e.kind == PointerInput::Kind::Up);
    }
}

EventSystem::Gesture* EventSystem::FindGesture(int pointerId) {
    for (Gesture& g : gestures_)
        if (g.inUse && g.id == pointerId) return &g;
    return nullptr;
}

// Takes this pointer's slot, else the first free one, else grows the vector. Growing can move the
// slots, so a Gesture reference obtained before this call must not be used after it.
EventSystem::Gesture& EventSystem::GestureFor(int pointerId) {
    if (Gesture* g = FindGesture(pointerId)) return *g;
    Gesture* free = nullptr;
    for (Gesture& g : gestures_)
        if (!g.inUse) {
            free = &g;
            break;
        }
    if (!free) {
        gestures_.emplace_back();
        free = &gestures_.back();
    }
    *free = Gesture{};
    free->id = pointerId;
    free->inUse = true;
    return *free;
}

// The delta is measured from lastPos, which then advances to pos, so a second Fill at the same
// position gives a zero delta.
void EventSystem::Fill(Gesture& g, Vec2 pos) {
    g.ev.pointerId = g.id;
    g.ev.delta = pos - g.lastPos;
    g.ev.position = pos;
    g.ev.pressPosition = g.pressPos;
    g.ev.pressed = g.press.get();
    g.ev.dragged = g.drag.get();
    g.ev.dragging = g.dragging;
    g.lastPos = pos;
}

void EventSystem::Press(Gesture& g, Vec2 pos) {
    Node* hit = HitNode(world(), pos);
    // Find every target before running any handler: a handler may change the tree.
    Node* down = FindEventHandler<IPointerDownHandler>(hit);
    // A node with only a click handler must still become the press target, or Release would have
    // nothing to match its click against.
    Node* press = down ? down : FindEventHandler<IPointerClickHandler>(hit);
    Node* drag = FindEventHandler<IDragHandler>(hit);
    g.pressed = true;
    g.dragging = false;
    g.eligibleForClick = true;
    g.pressPos = g.lastPos = pos;
    g.hit = hit;
    g.press = press;
    g.drag = drag;
    Fill(g, pos);
    g.ev.hit = hit;
    if (down)
        ExecuteEvent<IPointerDownHandler>(down, g.ev, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
}

void EventSystem::Move(Gesture& g, Vec2 pos) {
    if (!g.pressed || pos == g.lastPos) return;
    Fill(g, pos);
    g.ev.hit = g.hit.get();
    Node* drag = g.drag.get();
    if (!drag) return;
    if (!g.dragging) {
        // Measured from the press point, so small moves add up: with a threshold of 20, being 20
        // units away is not yet a drag and 21 is. Once dragging, the test is skipped, so coming
        // back near the start still sends OnDrag.
        if ((pos - g.pressPos).Length() <= dragThreshold) return;
        g.dragging = true;
        g.ev.dragging = true;
        ExecuteEvent<IBeginDragHandler>(drag, g.ev, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
        if (g.press.id() != g.drag.id()) {
            // The drag belongs to someone else: the pressed element lets go and will not click.
            Node* press = g.press.get();
            g.eligibleForClick = false;
            // Cleared before the handler runs, so Release finds no pressed node and sends no
            // second OnPointerUp.
            g.press = nullptr;
            g.ev.pressed = nullptr;
            if (press)
                ExecuteEvent<IPointerUpHandler>(press, g.ev, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
        }
        drag = g.drag.get();
        if (!drag) return;
    }
    ExecuteEvent<IDragHandler>(drag, g.ev, &IDragHandler::OnDrag, "OnDrag");
}

void EventSystem::Release(Gesture& g, Vec2 pos, bool allowClick) {
    if (!g.pressed) {
        g = Gesture{};
        return;
    }
    if (pos != g.lastPos) Move(g, pos);
    Fill(g, pos);
    Node* hit = HitNode(world(), pos);
    g.ev.hit = hit;
    // Targets are read before the handlers run; pointer-up may hide or destroy things.
    Node* press = g.press.get();
    Node* clickTarget = FindEventHandler<IPointerClickHandler>(hit);
    // Both ends must agree. If a child handles only pointer-down inside a clickable parent, press
    // is the child and clickTarget the parent, so no click is sent.
    bool click = allowClick && g.eligibleForClick && press && press == clickTarget;
    bool endDrag = g.dragging;
    Ref<Node> drag = g.drag;
    g.pressed = false;
    if (press) ExecuteEvent<IPointerUpHandler>(press, g.ev, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
    // Read through the handle again, because OnPointerUp may have destroyed the pressed node.
    if (click && g.press.get())
        ExecuteEvent<IPointerClickHandler>(g.press.get(), g.ev, &IPointerClickHandler::OnPointerClick,
                                           "OnPointerClick");
    if (endDrag && drag) {
        // After a drag, the up and click handlers still see ev.dragging as true; OnEndDrag sees
        // false.
        g.ev.dragging = false;
        ExecuteEvent<IEndDragHandler>(drag.get(), g.ev, &IEndDragHandler::OnEndDrag, "OnEndDrag");
    }
    g = Gesture{};
}

// --- queries -------------------------------------------------------------------------------

Graphic* EventSystem::Raycast(Vec2 point) const {
    World* w = world();
    return w ? RaycastFront(w->root(), point) : nullptr;
}

void EventSystem::RaycastAll(Vec2 point, std::vector<Graphic*>& out) const {
    World* w = world();
    if (w) {
        ts::RaycastAll(w->root(), point, out);
    } else {
        // Without a world the list is still emptied, so a caller reusing its vector does not read
        // old hits.
        out.clear();
    }
}

bool EventSystem::IsPointOverGameObject(Vec2 point) const {
    return Raycast(point) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Input* in = input();
    Vec2 p;
    return in && in->PointerPosition(pointerId, p) && IsPointOverGameObject(p);
}

bool EventSystem::IsDragging(int pointerId) const {
    for (const Gesture& g : gestures_)
        if (g.inUse && g.id == pointerId) return g.dragging;
    return false;
}

}  // namespace ts
