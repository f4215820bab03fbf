// One scene segment of the board strip: spawn point, aiming indicator, background picture and
// the plank barrier at its bottom.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class Planks;

class SceneObjItem : public engine::Component {
public:
    engine::Ref<engine::Transform> upAisle;
    engine::Ref<engine::Transform> upWall;
    engine::Ref<engine::Transform> upWallSprite;
    engine::Ref<Planks> plank;
    engine::Ref<engine::Transform> origin;
    engine::Ref<engine::Transform> indicate;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::GameObject> cube;

    void Init(int level, const std::string& bgName);
    void SetLevel(int level);
    void Next();
    void CutBg(const std::string& name);
    void OpenUpAisle();
    void CloseUpAisle();
};

}  // namespace game
