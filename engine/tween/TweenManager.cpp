/*
 * Keeps the tweens in one vector and drives them once per frame: AfterScripts passes the scaled
 * and unscaled deltas to Step, which advances the live ones and then sweeps out the dead. Killing
 * only ends tweens and leaves their slots in place, and handing one to a sequence leaves an empty
 * slot, so the indices of a running loop still point at the same tweens. Slots are erased in Sweep
 * alone, after Step's loop is done.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().FindModule<TweenManager>();
}

TweenManager& TweenManager::GetOrAdd() {
    Engine& engine = Engine::Current();
    if (auto* manager = engine.FindModule<TweenManager>()) return *manager;
    return engine.AddModule<TweenManager>();
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const Tween& t) { return t.HasTarget(target); }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

int TweenManager::ActiveCount() const {
    // Ended tweens keep their slots until the next Sweep and handed-over slots are null, so the
    // vector's size would overcount.
    return static_cast<int>(std::count_if(m_tweens.begin(), m_tweens.end(),
                                          [](const auto& t) { return t && t->IsAlive(); }));
}

void TweenManager::AfterScripts(float dt) {
    Step(dt, Time::UnscaledDeltaTime());
}

void TweenManager::Step(float scaledDelta, float unscaledDelta) {
    if (m_stepping) {
        Log::Error("Tween: the tweens are already advancing; Step from a callback is ignored");
        return;
    }
    m_stepping = true;
    // By index and up to the count at the start: callbacks may add tweens (they first advance
    // next frame) and the vector may grow under us.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = m_tweens[i].get();
        if (tween && tween->IsAlive()) tween->Advance(scaledDelta, unscaledDelta);
    }
    m_stepping = false;
    Sweep();
}

void TweenManager::Register(std::unique_ptr<Tween> tween) {
    tween->m_manager = this;
    m_tweens.push_back(std::move(tween));
}

std::unique_ptr<Tween> TweenManager::Release(Tween& tween) {
    // The tween being handed over is almost always among the newest.
    for (auto it = m_tweens.rbegin(); it != m_tweens.rend(); ++it) {
        if (it->get() == &tween) return std::move(*it);
    }
    return nullptr;
}

template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
    int killed = 0;
    const std::size_t count = m_tweens.size();
    // The count is fixed first, so tweens added while others end survive even KillAll. Liveness is
    // asked anew at each slot, so one that died earlier in the loop is not counted here.
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = m_tweens[i].get();
        if (!tween || !tween->IsAlive() || !match(*tween)) continue;
        tween->End(complete);
        ++killed;
    }
    return killed;
}

void TweenManager::Sweep() {
    std::erase_if(m_tweens, [](const auto& t) { return !t || !t->IsAlive(); });
}

}  // namespace engine
