// Shortcuts that create tweens on the current engine's TweenManager (added to the engine on
// first use; an engine must be running). Each returns the new tween for chaining its settings;
// see Tween.h for when it plays and how it dies.
//
//     Tweens::Move(cube.GetTransform(), landing, 0.2f).SetEase(Ease::OutBack).OnComplete(Merge);
//
// The transform shortcuts target the Transform: it dies with the object, and
// Tweens::Kill(&transform) stops it.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/Interpolate.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Tweens {
public:
    // World position.
    static Tween& Move(Transform& transform, Vector3 worldEnd, float duration);
    static Tween& LocalMove(Transform& transform, Vector3 localEnd, float duration);
    // Local scale.
    static Tween& Scale(Transform& transform, Vector3 end, float duration);
    static Tween& Scale(Transform& transform, float uniformEnd, float duration);
    // To an absolute world rotation (Euler degrees), the short way round.
    static Tween& Rotate(Transform& transform, Vector3 eulerEnd, float duration);
    // Turns by `eulerDelta` degrees on top of the start rotation, about the world axes (or the
    // transform's own in Space::Self); whole turns count: 720 about y spins twice.
    static Tween& RotateAdd(Transform& transform, Vector3 eulerDelta, float duration,
                            Space space = Space::World);
    // The material's tint. A material is not an object the tween can watch: it must outlive the
    // tween, or give the tween the target of what owns the material (SetTarget).
    static Tween& Color(Material& material, engine::Color end, float duration);

    // Any value of a Tweenable type through a getter and a setter. With a target, the tween
    // dies silently once the target is destroyed; without one, whatever the getter and setter
    // reach must outlive the tween. Without a getter or a setter the tween is dead at once
    // (one log line).
    template <Tweenable T>
    static Tween& To(std::type_identity_t<std::function<T()>> getter,
                     std::type_identity_t<std::function<void(T)>> setter, T end, float duration,
                     const Object* target = nullptr);

    // An empty sequence to fill with Append, Join and Insert.
    static engine::Sequence& CreateSequence();

    // The current manager's Kill, KillAll and ActiveCount; 0 when there is none.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int ActiveCount();
};

template <Tweenable T>
Tween& Tweens::To(std::type_identity_t<std::function<T()>> getter,
                  std::type_identity_t<std::function<void(T)>> setter, T end, float duration,
                  const Object* target) {
    const bool complete = getter && setter;
    Tween& tween = TweenManager::GetOrAdd()
                       .Create<ValueTween<T>>(std::move(getter), std::move(setter), end, duration)
                       .SetTarget(target);
    if (!complete) {
        Log::Error("Tween: To needs both a getter and a setter");
        tween.Kill();
    }
    return tween;
}

}  // namespace engine
