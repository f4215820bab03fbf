/*
 * Carries one tile of the classic board through its slides, merges and return to the pool.
 * ClassicBattleManager updates the grid first and then starts a motion here: SetTargetPos for a
 * slide, SetTargetCube for a merge. When a merge flight ends, Arrive recycles the partner and
 * Upgrade raises the moving tile, which is the one that stays. The motions have the tile's
 * transform as target, so one kill by that key ends them together.
 */
#include "game/classic/ClassicCube.h"

#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleManager.h"
#include "game/battle/GameSounds.h"
#include "game/battle/MergeEffects.h"
#include "game/classic/ClassicBattleManager.h"
#include "game/data/GameData.h"
#include "game/foundation/ObjectPool.h"

namespace game {

void ClassicCube::Awake() {
    // The full size must be read before Init shrinks the tile to 0.1; later pops end at this
    // value.
    size = GetTransform().LocalScale().x;
    m_renderer = GetGameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    mesh = GetComponent<engine::MeshFilter>();
}

void ClassicCube::OnDisable() {
    engine::Tweens::Kill(&GetTransform());
    sequence = nullptr;
}

engine::Material* ClassicCube::material() const {
    engine::MeshRenderer* r = m_renderer.Get();
    return r ? r->GetMaterial(0) : nullptr;
}

engine::Material* ClassicCube::material2() const {
    engine::MeshRenderer* r = m_renderer.Get();
    return (r && r->MaterialCount() > 1) ? r->GetMaterial(1) : nullptr;
}

void ClassicCube::Init(int cellX, int cellY, int level, bool /*isAnim*/) {
    x = cellX;
    y = cellY;
    GetTransform().SetLocalRotation(engine::IdentityRotation());
    GetTransform().SetLocalScale(engine::Vector3(0.1f));
    SetLevel(level, false);
    IsUpgrade = false;
    // Zero means that the tile is not sliding. A value left from an earlier use would send a
    // merging tile to the wrong place.
    tarPos = engine::Vector3(0.0f);
}

void ClassicCube::SetPos(int cellX, int cellY) {
    x = cellX;
    y = cellY;
}

void ClassicCube::SetLevel(int level, bool /*isAnim*/) {
    levelNum = level;
    SetTexture(level);
    SetColour(level);
    BornAnim(size);
    SetMest();
}

void ClassicCube::SetTexture(int level) {
    if (engine::Material* m = material())
        m->mainTexture = BattleManager::Instance().GetTexture(level);
}

void ClassicCube::SetColour(int level) {
    if (engine::Material* m = material2())
        engine::Tweens::Color(*m, BattleManager::Instance().GetColor(level), 0.2f)
            .SetTarget(&GetTransform());
}

void ClassicCube::SetMest() {
    engine::MeshFilter* filter = mesh.Get();
    if (!filter) return;
    if (levelNum == 11) {
        // The tile's own mesh is saved only once, so that a repeated 11 does not save the big mesh
        // over it. Another level, 12 or a fresh start from the pool, puts the saved one back.
        if (!oldMest) oldMest = filter->mesh;
        filter->mesh = engine::Resources::Load<engine::Mesh>(BattleManager::kBigNumberMesh);
    } else if (oldMest) {
        filter->mesh = oldMest;
        oldMest = nullptr;
    }
}

void ClassicCube::BornAnim(float full) {
    sequence = &PopAnimation(GetTransform(), full);
}

void ClassicCube::SetTargetCube(ClassicCube& partner) {
    // Set at once, because levelNum stays old until arrival and the board must not merge into this
    // tile again. Levels 1 1 1 1 swiped left thus become 2 2: the third tile slides beside the
    // first pair and the fourth joins it.
    IsUpgrade = true;
    targetCube = &partner;
    // A partner that slides in this same swipe is met where it will be, not where it was.
    const engine::Vector3 dest = partner.tarPos != engine::Vector3(0.0f)
                                     ? partner.tarPos
                                     : partner.GetTransform().Position();
    engine::Tweens::Move(GetTransform(), dest, 0.2f).SetTarget(&GetTransform()).OnComplete([this] {
        Arrive();
    });
}

void ClassicCube::SetTargetPos(engine::Vector3 pos) {
    tarPos = pos;
    engine::Tweens::Move(GetTransform(), pos, 0.2f).SetTarget(&GetTransform()).OnComplete([this] {
        tarPos = engine::Vector3(0.0f);
    });
}

void ClassicCube::Arrive() {
    engine::Transform& t = GetTransform();
    t.SetLocalRotation(engine::IdentityRotation());
    engine::Sequence& wobble = WobbleAnimation(t);
    engine::Ref<engine::Transform> self(&t);
    // The turns add up to −180°, so the rotation is put straight when the wobble goes.
    wobble.OnKill([self] {
        if (engine::Transform* tr = self.Get()) tr->SetLocalRotation(engine::IdentityRotation());
    });
    sequence = &wobble;
    // The grid cell already holds this tile, so the partner can go without touching the grid.
    if (ClassicCube* partner = targetCube.Get()) partner->Recycle();
    targetCube = nullptr;
    // The board's coroutine waits for this flag before it saves; Upgrade follows in the same call,
    // so the new level is there when it looks.
    IsUpgrade = false;
    BattleManager::Instance().Vibrate();
    Upgrade();
}

void ClassicCube::Upgrade() {
    BattleManager& battle = BattleManager::Instance();
    const int n = levelNum;
    // The board's own merge sound: the tiles' knock, not the bodies' pop.
    GameSounds::Play(Cue::ClassicMerge);
    SpawnMergeEffect(GetTransform().Position(), 1.0f, battle.GetColor(n + 1));
    ++battle.mergeCount;
    // Scores the level before the merge: two tiles of 3 pass 3 to AddScore and leave a 4.
    GameData::Instance().AddScore(n);
    levelNum = n + 1;
    SetLevel(n + 1, false);
    // Merges beyond 11 call this too; Victory returns early while isWin is set.
    if (levelNum >= 11) ClassicBattleManager::Instance().Victory();
}

void ClassicCube::Recycle() {
    // Every motion of the tile ends with it: a recycled tile must not finish a merge later.
    engine::Tweens::Kill(&GetTransform());
    sequence = nullptr;
    ObjectPool::Instance().Unspawn(GetGameObject());
}

}  // namespace game
