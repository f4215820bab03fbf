/*
 * Builds tweens on the current engine's manager, which owns them; the caller gets a reference to
 * chain settings on. The creating calls go through GetOrAdd and so may add the manager, while
 * Kill, KillAll and ActiveCount go through Current and answer 0 when there is none, so asking
 * never adds one.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/RotateAddTween.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/TransformTween.h"

namespace engine {

Tween& Tweens::Move(Transform& transform, Vector3 worldEnd, float duration) {
    return TweenManager::GetOrAdd().Create<TransformTween>(transform, TransformChannel::Position,
                                                           worldEnd, duration);
}

Tween& Tweens::LocalMove(Transform& transform, Vector3 localEnd, float duration) {
    return TweenManager::GetOrAdd().Create<TransformTween>(
        transform, TransformChannel::LocalPosition, localEnd, duration);
}

Tween& Tweens::Scale(Transform& transform, Vector3 end, float duration) {
    return TweenManager::GetOrAdd().Create<TransformTween>(transform, TransformChannel::LocalScale,
                                                           end, duration);
}

Tween& Tweens::Scale(Transform& transform, float uniformEnd, float duration) {
    return Scale(transform, Vector3(uniformEnd), duration);
}

// The angles become a quaternion here, so whole turns are lost: 360 about y ends at the same
// orientation as 0. RotateAdd passes its angles on unconverted, which keeps the turns.
Tween& Tweens::Rotate(Transform& transform, Vector3 eulerEnd, float duration) {
    return TweenManager::GetOrAdd().Create<RotateTween>(transform, QuaternionFromEuler(eulerEnd),
                                                        duration);
}

Tween& Tweens::RotateAdd(Transform& transform, Vector3 eulerDelta, float duration, Space space) {
    return TweenManager::GetOrAdd().Create<RotateAddTween>(transform, eulerDelta, duration, space);
}

// The type is spelled engine::Color because inside Tweens the plain name means this method. Both
// lambdas hold a pointer to the caller's material, and no target is set here.
Tween& Tweens::Color(Material& material, engine::Color end, float duration) {
    Material* tinted = &material;
    return TweenManager::GetOrAdd().Create<ValueTween<engine::Color>>(
        [tinted] { return tinted->color; }, [tinted](engine::Color c) { tinted->color = c; }, end,
        duration);
}

Sequence& Tweens::CreateSequence() {
    return TweenManager::GetOrAdd().Create<Sequence>();
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->Kill(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->KillAll(complete) : 0;
}

int Tweens::ActiveCount() {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->ActiveCount() : 0;
}

}  // namespace engine
