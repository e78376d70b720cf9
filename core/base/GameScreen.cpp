/*
 * Scans direct children only and skips dying ones, so a closing game no longer counts; null gives
 * false.
 */
#include "core/base/GameScreen.h"

#include "platform/scene/Node.h"

namespace ts {

bool GameScreen::InGame(const Node* screens) {
    if (!screens) return false;
    for (const auto& child : screens->children())
        if (!child->isDying() && child->GetComponent<GameScreen>()) return true;
    return false;
}

}  // namespace ts
