// The plank barrier at the bottom of a scene segment: shows the unlock number on a display ball
// or cube, and opens in two animation steps when a body reaches that number.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"

namespace game {

class Cube;
class PlanksItem;

class Planks : public engine::Component {
public:
    engine::Ref<Cube> ball;
    engine::Ref<Cube> cube;
    engine::Ref<engine::Transform> lockRing;
    engine::Ref<engine::Animator> anim;
    std::vector<engine::Ref<PlanksItem>> items;
    // What the bodies rest on while the barrier is closed.
    engine::Ref<engine::BoxCollider> box;
    bool isOpen = false;

    void Start() override;
    void OnDisable() override;
    void Next();
    void ResetAnim() {}
    void SetLevel(int level);
    void Unlock(Cube& unlocking);
    void TestLevel(const engine::Collision& contact);

private:
    // The display of the current mode: the cube in the cube modes, else the ball.
    Cube* Display() const;
};

}  // namespace game
