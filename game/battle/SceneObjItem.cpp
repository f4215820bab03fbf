/*
 * Dresses one segment of the board and forwards level and opening calls to its barrier. Init sets
 * the goal, the background and the display that suits the current mode, and the aisle methods
 * switch the top between open and walled. Parts that are not set are skipped.
 */
#include "game/battle/SceneObjItem.h"

#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Cube.h"
#include "game/battle/Planks.h"

namespace game {

void SceneObjItem::Init(int level, const std::string& bgName) {
    SetLevel(level);
    CutBg(bgName);
    const GameType t = BattleManager::Instance().gameType;
    const bool cubeMode = t == GameType::Cube || t == GameType::CubeSZ;
    // The ball is hidden through its renderer, so its object stays active, while the cube is
    // switched as a whole object.
    if (engine::GameObject* b = ball.Get()) {
        if (auto* r = b->GetComponentInChildren<engine::MeshRenderer>(true))
            r->SetEnabled(!cubeMode);
    }
    if (engine::GameObject* c = cube.Get()) c->SetActive(cubeMode);
}

void SceneObjItem::SetLevel(int level) {
    if (Planks* p = plank.Get()) p->SetLevel(level);
}

void SceneObjItem::Next() {
    if (Planks* p = plank.Get()) p->Next();
}

void SceneObjItem::CutBg(const std::string& name) {
    engine::SpriteRenderer* r = sprite.Get();
    if (!r) return;
    r->sprite = engine::Resources::Load<engine::Sprite>("Textures/skin/" + name);
}

// The aisle is shown exactly when the wall and its sprite are hidden; CloseUpAisle must mirror any
// change here.
void SceneObjItem::OpenUpAisle() {
    if (upAisle) upAisle->GetGameObject().SetActive(true);
    if (upWall) upWall->GetGameObject().SetActive(false);
    if (upWallSprite) upWallSprite->GetGameObject().SetActive(false);
}

void SceneObjItem::CloseUpAisle() {
    if (upAisle) upAisle->GetGameObject().SetActive(false);
    if (upWall) upWall->GetGameObject().SetActive(true);
    if (upWallSprite) upWallSprite->GetGameObject().SetActive(true);
}

}  // namespace game
