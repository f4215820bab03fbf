/*
 * Filters saved tiles in two passes: the first drops unknown levels and cells off the grid, the
 * second keeps one tile per cell. Level is tested first, so an entry wrong in both ways is counted
 * once.
 */
#include "game/classic/ClassicRestore.h"

#include <cmath>
#include <map>
#include <utility>

#include "game/data/ArchiveLimits.h"

namespace game {

ClassicRestore::Result ClassicRestore::Filter(const std::vector<CubeInfo>& saved, int width,
                                              int height) {
    Result result;
    std::vector<Tile> tiles;
    for (const CubeInfo& c : saved) {
        if (c.level < 1 || c.level > ArchiveLimits::kMaxBodyLevel) {
            ++result.level;
            continue;
        }
        // Tested as floats first: converting one outside the int range is undefined.
        const float cx = std::trunc(c.x);
        const float cy = std::trunc(c.y);
        // The negated test also drops NaN, which fails every comparison. Truncation goes toward
        // zero, so 3.9 becomes column 3.
        if (!(cx >= 0.0f && cx < static_cast<float>(width) && cy >= 0.0f &&
              cy < static_cast<float>(height))) {
            ++result.offGrid;
            continue;
        }
        tiles.push_back({static_cast<int>(cx), static_cast<int>(cy), c.level});
    }
    std::map<std::pair<int, int>, std::size_t> lastOnCell;
    // Later indices overwrite earlier ones: if tiles 0 and 2 share a cell, the map holds 2 and
    // tile 0 is dropped.
    for (std::size_t i = 0; i < tiles.size(); ++i)
        lastOnCell[{tiles[i].x, tiles[i].y}] = i;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (lastOnCell[{tiles[i].x, tiles[i].y}] != i) {
            ++result.shared;
            continue;
        }
        result.kept.push_back(tiles[i]);
    }
    return result;
}

}  // namespace game
