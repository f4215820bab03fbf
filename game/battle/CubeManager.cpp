/*
 * Keeps the list of bodies in play: a body is taken from the object pool, registered once and
 * later removed by identity. The queries skip references that no longer resolve and return plain
 * pointers in a list of their own.
 */
#include "game/battle/CubeManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Cube.h"
#include "game/foundation/ObjectPool.h"

namespace game {

// Ball mode takes the "Ball" template, every other mode "Cube". Null means the pool gave nothing
// or the object has no Cube component.
Cube* CubeManager::Create() {
    const bool ball = BattleManager::Instance().gameType == GameType::Ball;
    engine::GameObject* go = ObjectPool::Instance().Spawn(ball ? "Ball" : "Cube");
    if (!go) return nullptr;
    Cube* cube = go->GetComponent<Cube>();
    if (cube) AddCube(*cube);
    return cube;
}

void CubeManager::AddCube(Cube& cube) {
    if (std::find(cubeList.begin(), cubeList.end(), &cube) != cubeList.end()) {
        engine::Log::Info("重复添加");
        return;
    }
    cubeList.emplace_back(&cube);
}

void CubeManager::RemoveCube(Cube& cube) {
    auto it = std::find(cubeList.begin(), cubeList.end(), &cube);
    if (it == cubeList.end()) {
        engine::Log::Info("删除失败");
        return;
    }
    cubeList.erase(it);
}

// The bound is inclusive: asked for level 3, it returns a body of level 3 but not one of level 4.
std::vector<Cube*> CubeManager::GetCubeInLevelList(int level) const {
    std::vector<Cube*> out;
    for (const auto& ref : cubeList) {
        if (Cube* c = ref.Get(); c && c->levelNum <= level) out.push_back(c);
    }
    return out;
}

std::vector<Cube*> CubeManager::Snapshot() const {
    std::vector<Cube*> out;
    out.reserve(cubeList.size());
    for (const auto& ref : cubeList)
        if (Cube* c = ref.Get()) out.push_back(c);
    return out;
}

}  // namespace game
