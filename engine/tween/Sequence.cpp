/*
 * Builds a timeline of owned tweens and plays it by setting their clocks. Append, Join and Insert
 * go through Add, which checks both sides and takes ownership from the manager; callbacks are
 * wrapped in a zero-length tween. Both paths finish in Place, which keeps the slots sorted and
 * stretches the duration. Playback arrives through Tween::Seek, which calls Render with the time
 * past the sequence's own delay, and Render seeks the slots reached so far.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/CallbackTween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The base version is named because the override in this class only logs a refusal.
Sequence::Sequence() : Tween(0.0f) {
    // A sequence's own progress is only ever its timeline's.
    Tween::SetEase(Ease::Linear);
}

Sequence::~Sequence() = default;

Sequence& Sequence::Append(Tween& tween) {
    return Add(m_duration, tween);
}

Sequence& Sequence::Join(Tween& tween) {
    return Add(m_lastStart, tween);
}

Sequence& Sequence::Insert(float atTime, Tween& tween) {
    if (atTime < 0.0f) {
        Log::Warning("Tween: cannot insert into a sequence at a negative time");
        return *this;
    }
    return Add(atTime, tween);
}

// An interval takes no slot: it moves the two marks later adds use. With a timeline of 1 s, an
// interval of 0.5 makes a following Join start at 1 and a following Append at 1.5.
Sequence& Sequence::AppendInterval(float seconds) {
    if (!AcceptsMore()) return *this;
    if (seconds < 0.0f) {
        Log::Warning("Tween: a sequence interval cannot be negative");
        return *this;
    }
    m_lastStart = m_duration;
    SetDuration(m_duration + seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(static_cast<float>(m_duration), std::move(callback));
}

// A time past the current end is accepted and lengthens the timeline: a callback at 3 s in a 1 s
// sequence makes it last 3 s.
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (!AcceptsMore()) return *this;
    if (atTime < 0.0f) {
        Log::Warning("Tween: cannot insert into a sequence at a negative time");
        return *this;
    }
    auto point = std::make_unique<CallbackTween>(std::move(callback));
    point->m_manager = m_manager;
    Place(atTime, std::move(point));
    return *this;
}

Sequence& Sequence::SetEase(Ease /*ease*/) {
    Log::Warning("Tween: a sequence's timeline is linear; ease its tweens instead");
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetUpdate(bool independentOfTimeScale) {
    Tween::SetUpdate(independentOfTimeScale);
    return *this;
}

Sequence& Sequence::SetTarget(const Object* target) {
    Tween::SetTarget(target);
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> callback) {
    Tween::OnUpdate(std::move(callback));
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}

Sequence& Sequence::OnKill(std::function<void()> callback) {
    Tween::OnKill(std::move(callback));
    return *this;
}

void Sequence::Render(double elapsed) {
    // Adding is refused once the sequence has begun, so the slots hold still while callbacks
    // run from here.
    for (Slot& slot : m_slots) {
        // Slots are sorted by start, so the first one not yet reached ends the pass.
        if (elapsed < slot.start - kTimeEpsilon) return;
        Tween& tween = *slot.tween;
        if (!tween.IsAlive()) continue;
        // The nested clock is set, not advanced: with slots at 0 and 0.2, an elapsed time of 0.25
        // puts the second at 0.05. A long frame still finishes earlier slots before later ones
        // start.
        tween.Seek(elapsed - slot.start);
        // A sequence missing a part cannot show the rest: it goes as a whole, and tells a
        // sequence holding it the same way.
        if (tween.m_lostTarget) LoseTarget();
        if (!IsAlive()) return;
    }
}

// Die is called directly because Kill is refused on nested tweens. Those that already completed
// return at once from Die, so their OnKill does not run again.
void Sequence::OnDeath() {
    for (Slot& slot : m_slots)
        slot.tween->Die(false);
}

// The checks come before Release, so a refusal leaves the tween with its manager, and CanTake has
// ruled out a null m_manager before it is used.
Sequence& Sequence::Add(double start, Tween& tween) {
    if (!AcceptsMore() || !CanTake(tween)) return *this;
    std::unique_ptr<Tween> owned = tween.m_manager->Release(tween);
    if (!owned) {
        Log::Warning("Tween: the tween added to a sequence is not owned by a tween manager");
        return *this;
    }
    Place(start, std::move(owned));
    return *this;
}

// A nested sequence must not grow, because its parent computed the slot's end from the duration it
// had when placed. This also stops a sequence from taking in one that contains it.
bool Sequence::AcceptsMore() const {
    const char* reason = nullptr;
    if (!IsAlive())
        reason = "it is dead";
    else if (m_parent)
        reason = "it is inside another sequence";
    else if (HasBegun())
        reason = "it has begun";
    if (!reason) return true;
    Log::Warning(std::string("Tween: cannot add to a sequence: ") + reason);
    return false;
}

bool Sequence::CanTake(const Tween& tween) const {
    const char* reason = nullptr;
    if (&tween == this)
        reason = "a sequence cannot contain itself";
    else if (!tween.IsAlive())
        reason = "the tween is dead";
    else if (tween.m_parent)
        reason = "the tween is already in a sequence";
    else if (tween.HasBegun())
        reason = "the tween has begun";
    else if (!tween.m_manager)
        reason = "the tween is not owned by a tween manager";
    if (!reason) return true;
    Log::Warning(std::string("Tween: cannot add to a sequence: ") + reason);
    return false;
}

void Sequence::Place(double start, std::unique_ptr<Tween> tween) {
    tween->m_parent = this;
    // The slot starts where the delay starts: placed at 1 s with a delay of 0.5 and a duration of
    // 2, the tween ends at 3.5, and a later Join starts at 1.
    const double end = start + tween->m_delay + tween->m_duration;
    // upper_bound lands after equal starts, which keeps tweens that start together in the order
    // they were added.
    auto at = std::upper_bound(m_slots.begin(), m_slots.end(), start,
                               [](double s, const Slot& slot) { return s < slot.start; });
    m_slots.insert(at, Slot{start, std::move(tween)});
    m_lastStart = start;
    SetDuration(std::max(m_duration, end));
}

}  // namespace engine
