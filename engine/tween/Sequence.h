// A timeline of tweens, intervals and callbacks that plays as one tween.
//
// A tween added to a sequence is taken over by it: it no longer runs on its own, and its
// Kill, Complete, Pause and SetDelay are refused (with a log line). Each nested tween keeps its
// own ease and delay (the delay is part of its slot); the sequence's own timeline is linear. A
// nested tween reads its start value when the sequence reaches its slot, so a sequence of scale
// tweens built at once plays each step from where the previous one left the object. Nested
// tweens' OnUpdate, OnComplete and OnKill run as usual, and each dies when it completes.
//
// Tweens are added before the sequence begins (a refused add is one log line and leaves the
// sequence as it was), and only tweens that have not begun either, which is what building a
// sequence in the same call as its tweens gives. A nested sequence is finished: build it first.
//
// The sequence dies as one: killed, it kills its remaining tweens (their OnKill runs, before
// its own; with complete, the rest of its timeline plays out at once, callbacks included). When
// a nested tween finds its target destroyed the whole sequence dies silently with it. Killing
// by target reaches only top-level tweens: set the sequence's own target to reach it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    Sequence();
    ~Sequence() override;

    // At the end of the timeline.
    Sequence& Append(Tween& tween);
    // At the start of the last tween, interval or callback added, to run alongside it.
    Sequence& Join(Tween& tween);
    // At `atTime` seconds into the timeline.
    Sequence& Insert(float atTime, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    // The timeline is linear: an ease belongs on the nested tweens, and is refused here.
    Sequence& SetEase(Ease ease) override;
    // Tween's settings, returning the sequence so adding can go on in the same chain.
    Sequence& SetDelay(float seconds);
    Sequence& SetUpdate(bool independentOfTimeScale);
    Sequence& SetTarget(const Object* target);
    Sequence& OnUpdate(std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& OnKill(std::function<void()> callback);

private:
    struct Slot {
        double start = 0.0;
        std::unique_ptr<Tween> tween;
    };

    void Startup() override {}
    void Render(double elapsed) override;
    void OnDeath() override;

    Sequence& Add(double start, Tween& tween);
    bool AcceptsMore() const;
    bool CanTake(const Tween& tween) const;
    void Place(double start, std::unique_ptr<Tween> tween);

    // In order of start time; tweens starting together in the order they were added.
    std::vector<Slot> m_slots;
    double m_lastStart = 0.0;
};

}  // namespace engine
