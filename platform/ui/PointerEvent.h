#pragma once
// What pointer handlers receive, and the handler interfaces a component implements to receive it.
// A component opts in by deriving from the interfaces it needs:
//   class LevelItem : public Cloneable<LevelItem>, public IBeginDragHandler, public IDragHandler, ...
#include "platform/scene/Math.h"

namespace ts {

class Node;

// The mouse is pointer -1; a touch uses its finger id.
constexpr int kMousePointerId = -1;

struct PointerEvent {
    int pointerId = kMousePointerId;
    Vec2 position;       // canvas units (the same numbers as world positions)
    Vec2 delta;          // movement since this pointer's previous event
    Vec2 pressPosition;  // where the pointer went down
    // Valid for the duration of the call only. `hit` is the front-most graphic's node under the
    // pointer when it went down (for a release: where it was released); `pressed` the node that
    // got the pointer-down (null once a drag elsewhere cancelled the press); `dragged` the node
    // that receives the drag events.
    Node* hit = nullptr;
    Node* pressed = nullptr;
    Node* dragged = nullptr;
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& e) = 0;
};

// Implementing this one is what makes a node the drag target of the pointers pressed inside it.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEvent& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& e) = 0;
};

}  // namespace ts
