// Owns and runs every tween of an engine. Added with engine.AddModule<TweenManager>(); the
// Tweens shortcuts add one to the current engine on first use.
//
// Tweens advance in AfterScripts, after the scripts' Update and the delayed calls and routines,
// before LateUpdate, so cameras and layout see the frame's tweened values. Dead tweens are freed
// at the end of each advance, never while a callback could still be using them.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager : public EngineModule {
public:
    TweenManager() = default;
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current engine's manager; null when no engine runs or it has none.
    static TweenManager* Current();
    // The current engine's manager, added to the engine if it has none. An engine must run.
    static TweenManager& GetOrAdd();

    // A new tween of type T, owned here; it first advances as described in Tween.h.
    template <class T, class... Args>
    T& Create(Args&&... args) {
        auto tween = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *tween;
        Register(std::move(tween));
        return ref;
    }

    // Kills the top-level tweens and sequences whose target is `target` (a tween inside a
    // sequence is the sequence's to end). Returns how many it killed.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    // Live top-level tweens; a sequence counts once, whatever it holds.
    int ActiveCount() const;

    void AfterScripts(float dt) override;
    // A tween that runs moves something every frame.
    bool Animating() const override { return ActiveCount() > 0; }
    // One advance of every tween, by these deltas, then dead tweens are freed: what
    // AfterScripts does each frame. Not for tween callbacks (it would free tweens under them).
    void Step(float scaledDelta, float unscaledDelta);

private:
    friend class Sequence;

    void Register(std::unique_ptr<Tween> tween);
    // Hands a tween over to a sequence; null when this manager does not hold it.
    std::unique_ptr<Tween> Release(Tween& tween);
    template <class Match>
    int KillWhere(Match match, bool complete);
    void Sweep();

    // Top-level tweens, in creation order; a slot is empty once its tween was handed over.
    std::vector<std::unique_ptr<Tween>> m_tweens;
    bool m_stepping = false;
};

}  // namespace engine
