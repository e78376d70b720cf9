/*
 * Empties a tile board and draws distinct random indices for its tiles.
 */
#include "minigames/MiniGame_Board.h"

#include <algorithm>

#include "platform/scene/World.h"
#include "platform/time/Random.h"

namespace ts::MiniGame {

void MiniGame_Board::ClearBoard() {
    if (Node* board = _itemParent.get())
        for (const auto& child : board->children()) Destroy(child.get());
}

int MiniGame_Board::DrawUnused(Random& random, int range, std::vector<int>& drawn) {
    // The upper bound is excluded; once `drawn` holds every number below `range`, the redraw below
    // could never end.
    int n = random.Range(0, range);
    while (std::find(drawn.begin(), drawn.end(), n) != drawn.end()) n = random.Range(0, range);
    drawn.push_back(n);
    return n;
}

}  // namespace ts::MiniGame
