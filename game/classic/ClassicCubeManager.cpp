/*
 * Keeps the table of references to the tiles on the board, while the object pool supplies the
 * tiles themselves. Access to single cells passes through IsScope, so a cell off the grid reads as
 * null and a write to it is dropped. Clearing a cell or the whole table only forgets references;
 * recycling the tiles is a separate step.
 */
#include "game/classic/ClassicCubeManager.h"

#include "engine/core/Log.h"
#include "game/classic/ClassicCube.h"
#include "game/foundation/ObjectPool.h"

namespace game {

ClassicCube* ClassicCubeManager::At(int x, int y) const {
    if (!IsScope(x, y)) return nullptr;
    return cubeList[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Get();
}

void ClassicCubeManager::Set(int x, int y, ClassicCube* tile) {
    if (!IsScope(x, y)) return;
    cubeList[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = tile;
}

void ClassicCubeManager::Init(int /*higth*/, int /*width*/) {
    cubeList = Grid{};
}

ClassicCube* ClassicCubeManager::Create(int x, int y) {
    engine::GameObject* go = ObjectPool::Instance().Spawn("ClassicCube");
    ClassicCube* tile = go ? go->GetComponent<ClassicCube>() : nullptr;
    // A tile spawned for a cell off the grid is still returned, but no cell refers to it.
    if (tile && IsScope(x, y)) Set(x, y, tile);
    return tile;
}

void ClassicCubeManager::RemoveCube(int x, int y) {
    if (!IsScope(x, y)) {
        engine::Log::Info("删除失败");
        return;
    }
    Set(x, y, nullptr);
}

bool ClassicCubeManager::IsScope(int x, int y) const {
    return x >= 0 && x < kSize && y >= 0 && y < kSize;
}

std::vector<ClassicCube*> ClassicCubeManager::GetCubeInLevelList(int level) const {
    std::vector<ClassicCube*> out;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (ClassicCube* t = At(x, y); t && t->levelNum < level) out.push_back(t);
        }
    }
    return out;
}

void ClassicCubeManager::CleanAllCube() {
    cubeList = Grid{};
}

}  // namespace game
