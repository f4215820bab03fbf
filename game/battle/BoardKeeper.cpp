#include "game/battle/BoardKeeper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/BoardRestore.h"
#include "game/battle/Cube.h"
#include "game/battle/CubeManager.h"
#include "game/battle/Planks.h"
#include "game/battle/SceneObjItem.h"

namespace game {
namespace {

// How far inside the face a centre is put back. Only the centre comes back, not the whole body:
// lifted clear at once, a body pressed half its size into the barrier would jump half a unit
// into the bodies above it; from just inside, the solver pushes the rest of it out as it does
// for any pressed body.
constexpr float kInset = 0.01f;

// The top of the segment's barrier while it is closed, or nothing.
bool ClosedFloor(const SceneObjItem& segment, const BoardLimits& room, float& top) {
    const Planks* barrier = segment.plank.Get();
    const engine::BoxCollider* box = barrier ? barrier->box.Get() : nullptr;
    if (!box || !box->IsActiveAndEnabled()) return false;
    top = segment.GetTransform().Position().y + room.floor;
    return true;
}

// Moves the body to `to` and takes away what it still moves outwards along `axis`.
void PutBack(Cube& body, engine::Vector3 to, int axis, const std::string& what) {
    const engine::Vector3 from = body.GetTransform().Position();
    body.GetTransform().SetPosition(to);
    if (engine::Rigidbody* b = body.rbody.Get()) {
        engine::Vector3 v = b->Velocity();
        const float outwards = from[axis] - to[axis];
        if (v[axis] * outwards > 0.0f) v[axis] = 0.0f;
        b->SetVelocity(v);
    }
    engine::Log::Warning("Board: body of level " + std::to_string(body.levelNum) +
                         " put back inside from " + what + " (" + std::to_string(from.x) + ", " +
                         std::to_string(from.y) + ")");
}

}  // namespace

engine::Vector2 BoardKeeper::Reach(const Cube& body) {
    const engine::Transform& t = body.GetTransform();
    const engine::Vector3 scale = t.LossyScale();
    if (const auto* ball = dynamic_cast<const engine::SphereCollider*>(body.boxCollider.Get())) {
        const float r = ball->Radius() * std::max({scale.x, scale.y, scale.z});
        return {r, r};
    }
    const glm::mat3 turn = glm::mat3_cast(t.Rotation());
    const engine::Vector3 half = scale * 0.5f;
    engine::Vector2 reach{0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        reach.x += std::fabs(turn[axis].x) * half[axis];
        reach.y += std::fabs(turn[axis].y) * half[axis];
    }
    return reach;
}

int BoardKeeper::KeepInside(const BoardLimits& room, const SceneObjItem& lowest) {
    float floor = 0.0f;
    const bool closed = ClosedFloor(lowest, room, floor);
    int putBack = 0;
    for (const auto& ref : CubeManager::Instance().cubeList) {
        Cube* c = ref.Get();
        if (!c || !c->isOpenRigidbody) continue;
        const engine::Vector3 p = c->GetTransform().Position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (std::fabs(p.x) > room.halfWidth) {
            const float x = std::copysign(room.halfWidth - kInset, p.x);
            PutBack(*c, {x, p.y, p.z}, 0, p.x > 0.0f ? "the right wall" : "the left wall");
            ++putBack;
        } else if (closed && p.y < floor) {
            PutBack(*c, {p.x, floor + kInset, p.z}, 1, "under the barrier");
            ++putBack;
        }
    }
    return putBack;
}

}  // namespace game
