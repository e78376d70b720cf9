#pragma once
// What the tile-board games share on top of the frame: the grid that lays the board out, the tile
// template, the node the tiles are dealt under, the size of a level's board and the draw of distinct
// indices that gives each tile its own picture or number. A board game derives from MiniGame_Board
// instead of MiniGame_Frame and reflects the three fields with ReflectBoard.
#include <vector>

#include "minigames/MiniGame_Frame.h"
#include "platform/ui/GridLayout.h"

namespace ts {
class Random;
}

namespace ts::MiniGame {

class MiniGame_Board : public MiniGame_Frame {
public:
    using MiniGame_Frame::MiniGame_Frame;

    // Tiles and rows of the board for a level.
    struct BoardSize {
        int tiles;
        int rows;
    };

    Ref<GridLayout> _gridLayout;
    Ref<Node> _item;        // the tile template
    Ref<Node> _itemParent;  // the board: the dealt tiles

protected:
    void ReflectBoard(Fields& f) {
        f("_gridLayout", _gridLayout);
        f("_item", _item);
        f("_itemParent", _itemParent);
    }
    // Removes the tiles of the last board.
    void ClearBoard();
    // Draws from 0 .. range - 1 until the number is not in `drawn` yet, appends it and returns it
    // (range must exceed drawn's size).
    static int DrawUnused(Random& random, int range, std::vector<int>& drawn);
};

}  // namespace ts::MiniGame
