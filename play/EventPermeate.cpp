/*
 * Forwards a pointer event to one wanted node if that node is among the graphics under the
 * pointer, then hides the guide's mask.
 */
#include "play/EventPermeate.h"

#include <vector>

#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "play/GuideManager.h"

namespace ts {

void EventPermeate::PassEvent(const PointerEvent& data, EventKind kind) {
    EventSystem* events = EventSystem::Current();
    Node* wanted = target.get();
    if (!events || !wanted) return;
    // The whole stack of hits is searched, since the overlay may lie in front of the wanted node.
    // The node must match exactly: a hit on a graphic of its child does not count.
    std::vector<Graphic*> hits;
    events->RaycastAll(data.position, hits);
    for (Graphic* hit : hits) {
        if (hit->node() != wanted) continue;
        PointerEvent forwarded = data;
        forwarded.hit = wanted;
        switch (kind) {
            case EventKind::Submit:
                // As if the control itself had been pressed: its click handlers run.
                if (auto* button = wanted->GetComponent<Button>()) button->Click();
                break;
            case EventKind::PointerDown:
                ExecuteEvent<IPointerDownHandler>(wanted, forwarded, &IPointerDownHandler::OnPointerDown);
                break;
            case EventKind::PointerUp:
                ExecuteEvent<IPointerUpHandler>(wanted, forwarded, &IPointerUpHandler::OnPointerUp);
                break;
        }
        // Runs for each kind of event, and the return keeps a node with several graphics from
        // getting the event twice.
        if (GuideManager* guide = FindObjectOfType<GuideManager>()) guide->HideMask();
        return;
    }
    // Anywhere else on the overlay the tap is swallowed.
}

}  // namespace ts
