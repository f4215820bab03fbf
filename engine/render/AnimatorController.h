// The states an Animator moves through: each state plays one clip (or none: it rests), and
// transitions lead from a state to another when their trigger is set. A transition that waits
// for the end fires only once the current clip has played through.
//
// The usual shape is a sequence: rest, then every trigger plays the next clip of a list.
//
//     auto controller = AnimatorController::Sequence("GoOn", {openHalf, openFull});
//     go.AddComponent<Animator>().SetController(controller);
//     ...
//     animator.SetTrigger("GoOn");   // plays openHalf; the next "GoOn" plays openFull
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::optional<AnimationClip> clip;
};

struct AnimatorTransition {
    int from = 0;
    int to = 0;
    std::string trigger;
    bool waitForEnd = false;
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int entryState = 0;

    // A rest state "Idle", then one state a clip (named after it), each reached from the one
    // before by `trigger`.
    static AnimatorController Sequence(std::string trigger, std::vector<AnimationClip> clips);

    // The index of the state of that name, or -1.
    int FindState(std::string_view name) const;
};

}  // namespace engine
