/*
 * Flashes a body's second material in a contrasting colour and brings it back to the colour of its
 * number.
 */
#include "game/battle/ReleaseRefusal.h"

#include "engine/tween/Tweens.h"
#include "game/battle/BattleManager.h"
#include "game/battle/ReducedMotion.h"

namespace game {

engine::Color ReleaseRefusal::FlashColour(engine::Color own) {
    const engine::Color red{1.0f, 0.12f, 0.12f, 1.0f};
    // A body of 0.9, 0.3, 0.2 counts as red and blinks white; with 0.6 green it would blink red.
    const bool reddish = own.r > 0.8f && own.g < 0.5f && own.b < 0.5f;
    return reddish ? engine::Color::White() : red;
}

void ReleaseRefusal::Flash(Cube& body) {
    engine::Material* tint = body.material2();
    if (!tint) return;
    // Taken from the level, not from the material, which may be in the middle of an earlier flash.
    const engine::Color own = BattleManager::Instance().GetColor(body.levelNum);
    const engine::Color flash = FlashColour(own);
    engine::Transform& t = body.GetTransform();
    engine::Sequence& s = engine::Tweens::CreateSequence();
    if (ReducedMotion::IsOn()) {
        // The same colour for the same time, held instead of blinking.
        tint->color = flash;
        // This tween serves as the wait: 0.12 × 2 × 2 = 0.48 s before the callback.
        s.Append(engine::Tweens::Color(*tint, flash, Seconds()).SetTarget(&t));
        s.AppendCallback([tint, own] { tint->color = own; });
        s.SetTarget(&t);
        return;
    }
    for (int i = 0; i < kBlinks; ++i) {
        s.Append(engine::Tweens::Color(*tint, flash, kBlinkSeconds).SetTarget(&t));
        s.Append(engine::Tweens::Color(*tint, own, kBlinkSeconds).SetTarget(&t));
    }
    s.SetTarget(&t);
}

}  // namespace game
