// The 4 × 4 grid of the classic board: which tile stands on which cell, indexed [x][y].
#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/Singleton2.h"

namespace game {

class ClassicCube;

class ClassicCubeManager : public Singleton2<ClassicCubeManager> {
public:
    static constexpr int kSize = 4;
    using Grid = std::array<std::array<engine::Ref<ClassicCube>, kSize>, kSize>;

    const Grid& CubeList() const { return cubeList; }
    ClassicCube* At(int x, int y) const;
    void Set(int x, int y, ClassicCube* tile);

    // A new empty grid; the size is fixed, the arguments are kept for the callers.
    void Init(int higth, int width);
    // Spawns a tile and, when (x, y) lies on the grid, stores it in that cell.
    ClassicCube* Create(int x, int y);
    void RemoveCube(int x, int y);
    bool IsScope(int x, int y) const;
    // Tiles of occupied cells whose level is below `level`, rows outer, columns inner.
    std::vector<ClassicCube*> GetCubeInLevelList(int level) const;
    void CleanAllCube();

private:
    Grid cubeList;
};

}  // namespace game
