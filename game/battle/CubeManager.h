// The registry of the live numbered bodies, in the order they were made.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/Singleton2.h"

namespace game {

class Cube;

class CubeManager : public Singleton2<CubeManager> {
public:
    std::vector<engine::Ref<Cube>> cubeList;

    // Spawns the body template of the current mode and registers it; the caller initialises it.
    Cube* Create();
    const std::vector<engine::Ref<Cube>>& GetCubeList() const { return cubeList; }
    void AddCube(Cube& cube);
    void RemoveCube(Cube& cube);
    std::vector<Cube*> GetCubeInLevelList(int level) const;
    // A copy of the live bodies, for walks that recycle while they go.
    std::vector<Cube*> Snapshot() const;
    void CleanAllCube() { cubeList.clear(); }
};

}  // namespace game
