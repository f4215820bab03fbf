/*
 * Runs a tween's clock, its callbacks and its death. Advance adds a frame's delta for a top-level
 * tween, while a sequence calls Seek directly on its nested ones. Seek waits out the delay, starts
 * the tween once, renders it, runs OnUpdate and completes it at the end. Kills, lost targets,
 * exceptions and completion all meet in Die.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/CallbackGuard.h"

namespace engine {

Tween::Tween(float duration) {
    if (duration < 0.0f) {
        Log::Warning("Tween: negative duration " + std::to_string(duration) + ", using 0");
        duration = 0.0f;
    }
    m_duration = duration;
}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    m_ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (RefuseNested("SetDelay")) return *this;
    if (HasBegun()) {
        Log::Warning("Tween: the delay of a tween that has begun cannot change");
        return *this;
    }
    m_delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    m_independent = independentOfTimeScale;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    m_target = target ? target->Life() : nullptr;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    m_onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    m_onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    m_onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (RefuseNested(complete ? "Complete" : "Kill")) return;
    End(complete);
}

void Tween::Pause() {
    if (!RefuseNested("Pause")) m_paused = true;
}

void Tween::Play() {
    if (!RefuseNested("Play")) m_paused = false;
}

const Object* Tween::Target() const {
    return m_target ? m_target->target : nullptr;
}

bool Tween::HasTarget(const Object* target) const {
    return target != nullptr && Target() == target;
}

// A zero duration counts as finished, which also avoids dividing by it.
float Tween::EasedProgress(double elapsed) const {
    if (m_duration <= 0.0) return 1.0f;
    return Evaluate(m_ease, static_cast<float>(elapsed / m_duration));
}

void Tween::Advance(float scaledDelta, float unscaledDelta) {
    // A paused tween still dies with its target rather than lingering.
    if (TargetLost()) {
        LoseTarget();
        return;
    }
    if (m_paused) return;
    Seek(m_clock + (m_independent ? unscaledDelta : scaledDelta));
}

// Takes an absolute time, so delta left over from the delay is played: with a delay of 0.1, a
// clock going from 0.09 to 0.12 renders 0.02.
void Tween::Seek(double clock) {
    if (TargetLost()) {
        LoseTarget();
        return;
    }
    m_clock = clock;
    if (m_clock < m_delay - kTimeEpsilon) return;
    if (!m_started && !Start()) return;
    m_elapsed = ElapsedAt(m_clock);
    // A getter or setter that throws would throw every frame: the tween ends instead.
    if (!CallGuarded([this] { Render(m_elapsed); })) Die(false);
    if (!IsAlive()) return;
    RunCallback(m_onUpdate, true);
    if (IsAlive() && AtEnd(m_elapsed)) Die(true);
}

bool Tween::Start() {
    m_started = true;
    if (!CallGuarded([this] { Startup(); })) Die(false);
    return IsAlive();
}

// Snaps to the exact duration near the end, so AtEnd holds: 0.199995 of 0.2 returns 0.2. A clock a
// hair short of the delay gives 0, not a negative time.
double Tween::ElapsedAt(double clock) const {
    const double elapsed = clock - m_delay;
    if (elapsed >= m_duration - kTimeEpsilon) return m_duration;
    return std::max(0.0, elapsed);
}

// Marking the tween dead first makes a Kill from inside these callbacks return at once.
void Tween::Die(bool completed) {
    if (!IsAlive()) return;
    MarkDead();
    OnDeath();
    if (completed) RunCallback(m_onComplete, false);
    RunCallback(m_onKill, false);
}

void Tween::End(bool complete) {
    if (!IsAlive()) return;
    // Seeking to the end plays through a remaining delay and ignores a pause, which only Advance
    // checks.
    if (complete)
        Seek(m_delay + m_duration);
    else
        Die(false);
}

void Tween::LoseTarget() {
    m_lostTarget = true;
    Die(false);
}

// A null m_target means no target was set, which is not a loss.
bool Tween::TargetLost() const {
    return m_target && m_target->target == nullptr;
}

bool Tween::RefuseNested(const char* action) const {
    if (!m_parent) return false;
    Log::Warning(std::string("Tween: ") + action +
                 " on a tween inside a sequence: the sequence controls it");
    return true;
}

void Tween::RunCallback(std::function<void()>& slot, bool keep) {
    if (!slot) return;
    // The callback runs from a local: it may replace itself, or kill its tween, while running.
    std::function<void()> callback = std::move(slot);
    // A moved-from function has an unspecified state; clearing it lets the check below tell
    // whether the callback installed a replacement, which then stays.
    slot = nullptr;
    CallGuarded(callback);
    if (keep && !slot && IsAlive()) slot = std::move(callback);
}

}  // namespace engine
