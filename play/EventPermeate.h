#pragma once
// Passes taps on the hint overlay through to the highlighted control: a click over the hole that
// lands on `target` clicks it (and hides the overlay); a click anywhere else is swallowed.
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvent.h"

namespace ts {

class EventPermeate : public Cloneable<EventPermeate>,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    enum class EventKind { PointerDown, PointerUp, Submit };

    // Hands a pointer event of `kind` to `target` if `target` is under the pointer.
    void PassEvent(const PointerEvent& data, EventKind kind);

    void OnPointerDown(PointerEvent&) override {}
    void OnPointerUp(PointerEvent&) override {}
    void OnPointerClick(PointerEvent& e) override { PassEvent(e, EventKind::Submit); }

    // The control the highlight shows; written each time the hole is placed.
    Ref<Node> target;
};

}  // namespace ts
