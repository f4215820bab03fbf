/*
 * Builds a chain of states that one trigger steps through, and finds states by name with a linear
 * search in which the first of equal names wins.
 */
#include "engine/render/AnimatorController.h"

namespace engine {

AnimatorController AnimatorController::Sequence(std::string trigger,
                                                std::vector<AnimationClip> clips) {
    AnimatorController c;
    c.states.push_back(AnimatorState{"Idle", std::nullopt});
    for (auto& clip : clips) {
        // The state added last: 0 (Idle) for the first clip, which itself becomes state 1.
        const int from = static_cast<int>(c.states.size()) - 1;
        // Copied beforehand, because moving the clip takes its name along.
        std::string name = clip.name;
        c.states.push_back(AnimatorState{std::move(name), std::move(clip)});
        c.transitions.push_back(AnimatorTransition{from, from + 1, trigger, false});
    }
    return c;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
