// A numbered body of the board modes (or one of the two special balls the props make). It holds
// a number level n (the number 2^n), switches between held (kinematic trigger, no gravity) and
// free (a rigid body under gravity), decides on contact whether two bodies merge and which one
// survives, plays the merge, and rises one level with score, sound, vibration and an effect.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

class Cube : public engine::Component {
public:
    // What every contact of a pile reads, side by side.
    int levelNum = 0;
    bool isCollision = false;
    bool isTrigger = false;
    bool isShuffleBall = false;
    bool isSmokeBall = false;
    bool isSound = false;
    bool isOpenRigidbody = false;
    float dic = 0.0f;
    engine::Ref<engine::Rigidbody> rbody;
    engine::Ref<engine::Collider> boxCollider;
    engine::Ref<Cube> targetCube;
    engine::Ref<engine::Tween> sequence;
    const engine::Mesh* oldMest = nullptr;
    // The filter whose mesh is swapped for ball styles and the 2048 mesh; set by the template.
    engine::Ref<engine::MeshFilter> mesh;

    // The first material of the first mesh renderer on the object or its children (the number
    // texture), and its second one (the number colour), if it has two.
    engine::Material* material() const;
    engine::Material* material2() const;

    void Init(int level, const std::string& name, bool isAnim);
    void SetLevel(int level, bool isAnim);
    void SetSize(float size, bool isAnim);
    void BornAnim(float size);
    void SetTexture(int level);
    void SetColour(int level);
    void SetMest(const std::string& name);
    void SetMest();
    void OpenRigidbody();
    void CloseRigidbody();
    void SetSmokeBall();
    void SetShuffleBall();
    void JudgeCollision(const engine::Collision& contact);
    void Merge();
    void Arrive();
    void Upgrade();
    // Back to a pose the board holds (turned about the board's normal only), where a turn
    // about another axis has left the body.
    void LieFlat();
    void Unlock(engine::Transform& target);
    void Recycle();
    void BoundaryDetection();

    // The body on a collider's object, or null. Bodies name themselves on their own collider
    // (contacts ask for it on every step); anything else is looked up.
    static Cube* On(const engine::Collider& collider);

    // The speed that decides which body of a pair moves: |vx| + |vy| (z does not count).
    float MergeSpeed() const;

    void Awake() override;
    // A body back in the pool stops every motion (see KillTweens).
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnTriggerStay(engine::Collider& other) override;
    void EndOfFrame() override;

private:
    void ContactSound(const engine::Collision& collision);
    void Blast();
    void KillTweens();

    engine::Ref<engine::MeshRenderer> m_renderer;
};

}  // namespace game
