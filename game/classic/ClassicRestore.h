// What of a saved classic board the 4 x 4 grid can hold. The saved board comes from the archive,
// which is outside input: a tile off the grid (or at 1e30, which no int holds) would stand where no
// move reaches it and leave a dead board; two tiles on one cell would leave one of them outside
// the grid. Only tiles of a known level on a free cell of the grid are restored.
#pragma once

#include <vector>

#include "game/data/CubeInfo.h"

namespace game {

class ClassicRestore {
public:
    struct Tile {
        int x = 0;
        int y = 0;
        int level = 0;
    };
    struct Result {
        std::vector<Tile> kept;
        int offGrid = 0;  // a cell outside the grid
        int level = 0;    // a level the visuals do not know
        int shared = 0;   // a cell that a later entry of the list also names
        int Dropped() const { return offGrid + level + shared; }
    };

    // The saved tiles of a `width` x `height` grid, cells truncated to whole numbers, in their
    // saved order. Where entries share a cell, the last one holds it, as the grid's own
    // replacement does.
    static Result Filter(const std::vector<CubeInfo>& saved, int width, int height);
};

}  // namespace game
