// A tween drives one value from where it is to an end value over a duration, on an easing curve.
//
// Ownership: the TweenManager owns every tween (a Sequence owns the tweens it took over). The
// functions that create tweens return a reference for chaining the settings right away; to keep
// a tween, store a Ref<Tween>, which reads null once the tween is dead.
//
// Timing. Tweens advance once a frame in TweenManager::AfterScripts: after Update and the delayed
// calls and routines, before LateUpdate, by the frame's scaled delta (unscaled with SetUpdate).
// - A tween created in a frame before the tweens advance (in Start, Update, a delayed call)
//   gets its first advance in that same frame: created in frame N with duration d, it stands
//   one frame's delta into d once frame N is over. A tween created while the tweens advance (in
//   a tween callback) or later in the frame (LateUpdate) first advances in the next frame.
// - The delay runs first. In the advance that uses it up, the tween reads its start value from
//   what it drives (not at creation: whatever happened during the delay counts) and moves by the
//   part of the frame's delta the delay did not use. The end value is fixed at creation.
// - A tween completes in the first advance that reaches its duration, give or take 1e-5 s (so
//   twelve frames of 1/60 s complete a 0.2 s tween): the value is set to the end value exactly,
//   then OnUpdate, OnComplete and OnKill run, in that order.
//
// Death. A tween dies exactly once and runs OnKill exactly once: after completing, when killed,
// or at its first advance after its target was destroyed (silently: no value is written and
// OnComplete does not run). From the moment it dies its handles read null and IsActive() is
// false, even inside its own OnComplete and OnKill; its memory lasts until the manager's next
// sweep, so any callback may kill or create tweens, its own tween included.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Sequence;
class TweenManager;

class Tween : public Object {
public:
    ~Tween() override;

    // Settings, chainable; meant for right after creation.
    virtual Tween& SetEase(Ease ease);
    // Seconds to wait before starting; refused (one log line) once the tween has advanced.
    Tween& SetDelay(float seconds);
    // With true the tween runs on unscaled time: it goes on while the time scale is 0 (pause
    // menus). A tween inside a sequence follows the sequence's clock instead.
    Tween& SetUpdate(bool independentOfTimeScale);
    // The tween dies silently once its target is destroyed, and Kill(target) finds it. The
    // transform shortcuts target their transform; null clears the target.
    Tween& SetTarget(const Object* target);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Ends the tween where it stands (OnKill only) or, with complete, at its end value (OnUpdate,
    // OnComplete, then OnKill; a tween whose target is gone still ends silently). At once, from
    // anywhere, callbacks included. A tween inside a sequence is its sequence's to end: refused
    // with a log line, as are Pause and Play.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    // A paused tween keeps its place (its delay too) and still dies with its target.
    void Pause();
    void Play();

    bool IsActive() const { return IsAlive(); }
    // Active and not paused (also while it waits out its delay).
    bool IsPlaying() const { return IsAlive() && !m_paused; }
    // Seconds from start to end, without the delay.
    float Duration() const { return static_cast<float>(m_duration); }
    float Delay() const { return static_cast<float>(m_delay); }
    // Seconds played past the delay, in [0, Duration()].
    float Elapsed() const { return static_cast<float>(m_elapsed); }
    Ease GetEase() const { return m_ease; }
    // The target, or null when there is none or it is destroyed.
    const Object* Target() const;
    bool HasTarget(const Object* target) const;
    bool IsNested() const { return m_parent != nullptr; }

protected:
    // Frame deltas are floats summed over many frames: a time within this of a mark has reached
    // it.
    static constexpr double kTimeEpsilon = 1e-5;

    explicit Tween(float duration);

    // Reads the start value; called once, when the tween starts playing.
    virtual void Startup() = 0;
    // Shows the tween `elapsed` seconds in; at the end `elapsed` is exactly the duration.
    virtual void Render(double elapsed) = 0;
    // Called as the tween dies, before its own OnComplete and OnKill.
    virtual void OnDeath() {}

    float EasedProgress(double elapsed) const;
    bool AtEnd(double elapsed) const { return elapsed >= m_duration; }
    bool HasBegun() const { return m_started || m_clock > 0.0; }
    void SetDuration(double seconds) { m_duration = seconds; }

private:
    friend class Sequence;
    friend class TweenManager;

    // One frame of a top-level tween.
    void Advance(float scaledDelta, float unscaledDelta);
    // Shows the tween `clock` seconds after its first advance, delay included.
    void Seek(double clock);
    bool Start();
    double ElapsedAt(double clock) const;
    void Die(bool completed);
    void End(bool complete);
    bool TargetLost() const;
    // Dies silently: what it drives is gone.
    void LoseTarget();
    bool RefuseNested(const char* action) const;
    void RunCallback(std::function<void()>& slot, bool keep);

    TweenManager* m_manager = nullptr;
    Sequence* m_parent = nullptr;
    std::shared_ptr<LifeToken> m_target;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onComplete;
    std::function<void()> m_onKill;
    double m_duration = 0.0;
    double m_delay = 0.0;
    double m_clock = 0.0;
    double m_elapsed = 0.0;
    Ease m_ease = kDefaultEase;
    bool m_started = false;
    bool m_paused = false;
    bool m_independent = false;
    bool m_lostTarget = false;
};

}  // namespace engine
