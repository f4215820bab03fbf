// A tile of the classic board: its number level and cell, the slide and merge motions the board
// orders, and the rise of a level when a merge flight ends.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

class ClassicCube : public engine::Component {
public:
    int levelNum = 0;
    int x = 0;
    int y = 0;
    bool IsUpgrade = false;
    // Where the slide in progress ends; the zero position while no slide is in progress.
    engine::Vector3 tarPos{0.0f};
    engine::Ref<ClassicCube> targetCube;
    engine::Ref<engine::Tween> sequence;
    float size = 1.0f;
    const engine::Mesh* oldMest = nullptr;
    engine::Ref<engine::MeshFilter> mesh;

    engine::Material* material() const;
    engine::Material* material2() const;

    void Awake() override;
    // A tile back in the pool stops every motion: a merge must not finish on an idle tile.
    void OnDisable() override;
    void Init(int x, int y, int level, bool isAnim);
    void SetPos(int x, int y);
    void SetLevel(int level, bool isAnim);
    void SetTexture(int level);
    void SetColour(int level);
    void SetMest();
    void BornAnim(float size);
    void SetTargetCube(ClassicCube& cube);
    void SetTargetPos(engine::Vector3 pos);
    void Arrive();
    void Upgrade();
    void Recycle();

private:
    engine::Ref<engine::MeshRenderer> m_renderer;
};

}  // namespace game
