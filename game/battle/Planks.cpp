/*
 * Runs a barrier that shows a goal number and opens for a body that reaches it. TestLevel accepts
 * the contact, plays the first animation step and pauses the battle; 1.5 s later Unlock sends the
 * body to the display, and 0.6 s after that the second step plays and the collider goes off.
 * SetLevel closes the barrier again with a new goal.
 */
#include "game/battle/Planks.h"

#include "engine/physics/Collision.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Cube.h"
#include "game/battle/GameSounds.h"
#include "game/battle/PlanksItem.h"
#include "game/foundation/TimerSystem.h"

namespace game {
namespace {

// The goal's ball under the barrier: as wide as a 512 at most.
constexpr float kDisplayMaxSize = 1.3f;

}  // namespace

void PlanksItem::Init(Planks& barrier) {
    planks = &barrier;
}

void Planks::Start() {
    anim = GetComponent<engine::Animator>();
    items.clear();
    for (PlanksItem* item : GetGameObject().GetComponentsInChildren<PlanksItem>(true)) {
        items.emplace_back(item);
        item->Init(*this);
    }
}

void Planks::OnDisable() {
    if (engine::Transform* ring = lockRing.Get()) ring->SetLocalScale(engine::Vector3(1.251022f));
    if (Cube* b = ball.Get()) b->GetTransform().SetLocalScale(engine::Vector3(1.0f));
}

void Planks::Next() {
    if (engine::Animator* a = anim.Get()) a->SetTrigger("GoOn");
}

Cube* Planks::Display() const {
    const GameType t = BattleManager::Instance().gameType;
    return (t == GameType::Cube || t == GameType::CubeSZ) ? cube.Get() : ball.Get();
}

void Planks::SetLevel(int level) {
    const GameType t = BattleManager::Instance().gameType;
    if (Cube* display = Display()) {
        // The size is set after the level so that it has the last word. A ball whose level gives
        // 1.6 is cut to 1.3, while one of 1.1 is left as SetLevel made it.
        display->SetLevel(level, true);
        if (t == GameType::Cube || t == GameType::CubeSZ) {
            display->SetSize(0.5f, false);
        } else if (const float size = BattleManager::Instance().GetSize(level);
                   size > kDisplayMaxSize) {
            // From the twentieth level on, the goal's ball would be wider than the room under
            // the barrier and spill over the board's frame and out of the window.
            display->SetSize(kDisplayMaxSize, true);
        }
    }
    // Undoes what TestLevel and Unlock changed: with isOpen still set no contact would count, and
    // with the box off nothing would hold the bodies.
    isOpen = false;
    if (auto* b = box.Get()) b->SetEnabled(true);
}

void Planks::Unlock(Cube& unlocking) {
    if (Cube* display = Display()) unlocking.Unlock(display->GetTransform());
    // The task holds a Ref instead of the bare pointer, because the barrier may be gone when the
    // time is up.
    engine::Ref<Planks> self(this);
    TimerSystem::Instance().AddTimeTask(
        [self] {
            Planks* p = self.Get();
            if (!p) return;
            p->Next();
            GameSounds::Play(Cue::BarrierOpen);
            BattleManager::Instance().ShakeUp();
            if (auto* b = p->box.Get()) b->SetEnabled(false);
        },
        0.6f, 1, false, PETimeUnit::Second);
    // Runs at once, before the delayed second step above.
    BattleManager::Instance().NextLevel();
}

void Planks::TestLevel(const engine::Collision& contact) {
    if (isOpen || !contact.collider) return;
    engine::GameObject& touched = contact.collider->GetGameObject();
    if (!touched.CompareTag("Cube")) return;
    Cube* c = Cube::On(*contact.collider);
    Cube* display = Display();
    BattleManager& battle = BattleManager::Instance();
    // A higher number opens the barrier too: with a goal of 9, a 10 passes and an 8 does not.
    if (!c || !display || c->levelNum < display->levelNum || battle.isPause) return;
    // Set before the wait, so that further contacts during the 1.5 s cannot start a second
    // unlocking.
    isOpen = true;
    Next();
    battle.isPause = true;
    engine::Ref<Planks> self(this);
    engine::Ref<Cube> target(c);
    TimerSystem::Instance().AddTimeTask(
        [self, target] {
            if (Planks* p = self.Get(); p && target) p->Unlock(*target.Get());
        },
        1.5f, 1, false, PETimeUnit::Second);
}

}  // namespace game
