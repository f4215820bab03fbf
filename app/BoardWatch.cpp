#include "app/BoardWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/SphereCollider.h"
#include "game/battle/BattleManager.h"
#include "game/battle/BoardKeeper.h"
#include "game/battle/Cube.h"
#include "game/battle/CubeManager.h"
#include "game/battle/Planks.h"
#include "game/battle/SceneObjItem.h"

namespace app {
namespace {

// Beyond what a body pressed against a wall or a plank ever reaches.
constexpr float kSlack = 0.25f;

// Whether a body is at its own size and lies in the board's plane. A merged body pops (grows
// to half as large again and back) and a merged box wobbles out of the plane: meanwhile it
// reaches into whatever it stands beside by its own doing, which says nothing about how hard a
// pile presses.
bool AtRest(const game::Cube& body) {
    const engine::Transform& t = body.GetTransform();
    const bool special = body.isSmokeBall || body.isShuffleBall;
    const float size = special ? 1.0f : game::BattleManager::Instance().GetSize(body.levelNum);
    if (std::fabs(t.LocalScale().x - size) > 1e-3f) return false;
    if (dynamic_cast<const engine::SphereCollider*>(body.boxCollider.Get())) return true;
    return std::fabs(glm::mat3_cast(t.Rotation())[2].z) > 0.9999f;
}

// The top of a segment's barrier while it is closed (bodies rest on it), or nothing.
bool ClosedFloor(const game::SceneObjItem& segment, const game::BoardLimits& room, float& top) {
    const game::Planks* barrier = segment.plank.Get();
    const engine::BoxCollider* box = barrier ? barrier->box.Get() : nullptr;
    if (!box || !box->IsActiveAndEnabled()) return false;
    top = segment.GetTransform().Position().y + room.floor;
    return true;
}

}  // namespace

BoardWatch* BoardWatch::Find() {
    return engine::FindObjectOfType<BoardWatch>();
}

void BoardWatch::LateUpdate() {
    // Before the main scene (the splash) there is no board to watch.
    const game::BattleManager* battle = game::BattleManager::Existing();
    if (!battle || battle->gameType == game::GameType::Classic) return;
    const game::SceneObjItem* segment = battle->map1.Get();
    if (!segment) return;
    for (const auto& ref : game::CubeManager::Instance().cubeList) {
        const game::Cube* c = ref.Get();
        if (c && c->isOpenRigidbody) Watch(*c, battle->board, *segment, battle->map2.Get());
    }
}

void BoardWatch::Watch(const game::Cube& body, const game::BoardLimits& room,
                       const game::SceneObjItem& lowest, const game::SceneObjItem* above) {
    const engine::Vector3 p = body.GetTransform().Position();
    // The current segment is the lowest: everything above it is board too (the walls of the
    // segments meet), and bodies fall through an opened barrier into it.
    const float floor = lowest.GetTransform().Position().y + room.floor;
    const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    const bool inside = finite && std::fabs(p.x) <= room.halfWidth + kSlack &&
                        std::fabs(p.z) <= room.halfDepth && p.y >= floor - kSlack;
    if (!inside) {
        m_escaped.insert(&body);
        return;
    }
    if (!AtRest(body)) return;
    const engine::Vector2 reach = game::BoardKeeper::Reach(body);
    float deepest = std::fabs(p.x) + reach.x - room.halfWidth;
    // While the barrier of the segment above is still closed, bodies rest on it; a body below
    // it is in the lowest segment's room.
    for (const game::SceneObjItem* segment : {&lowest, above}) {
        float top = 0.0f;
        if (segment && ClosedFloor(*segment, room, top) && p.y >= top - kSlack)
            deepest = std::max(deepest, top - (p.y - reach.y));
    }
    m_deepest = std::max(m_deepest, deepest);
}

}  // namespace app
