#include "app/BoardWatch.h"

#include <cmath>

#include "game/battle/BattleManager.h"
#include "game/battle/Cube.h"
#include "game/battle/CubeManager.h"
#include "game/battle/SceneObjItem.h"

namespace app {
namespace {

// Beyond what a body pressed against a wall or a plank ever reaches.
constexpr float kSlack = 0.25f;

}  // namespace

BoardWatch* BoardWatch::Find() {
    return engine::FindObjectOfType<BoardWatch>();
}

void BoardWatch::LateUpdate() {
    // Before the main scene (the splash) there is no board to watch.
    const game::BattleManager* battle = game::BattleManager::Existing();
    if (!battle || battle->gameType == game::GameType::Classic) return;
    game::SceneObjItem* segment = battle->map1.Get();
    if (!segment) return;
    const game::BoardLimits& room = battle->board;
    // The current segment is the lowest: everything above it is board too (the walls of the
    // segments meet), and bodies fall through an opened barrier into it.
    const float floor = segment->GetTransform().Position().y + room.floor;
    for (const auto& ref : game::CubeManager::Instance().cubeList) {
        const game::Cube* c = ref.Get();
        if (!c || !c->isOpenRigidbody) continue;
        const engine::Vector3 p = c->GetTransform().Position();
        const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        const bool inside = finite && std::fabs(p.x) <= room.halfWidth + kSlack &&
                            std::fabs(p.z) <= room.halfDepth && p.y >= floor - kSlack;
        if (!inside) m_escaped.insert(c);
    }
}

}  // namespace app
