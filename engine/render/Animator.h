// Plays an AnimatorController on this object and its descendants. Triggers set by name lead
// from state to state; the current clip advances with game time (scaled by `speed`) in this
// component's Update, and its pose is written to the targets until it has played through.
//
// When the object becomes active (the first time, and again after it was deactivated, as a
// pooled object is) every animated value returns to what it was when the animator first ran and
// the entry state starts again, with no trigger pending.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class Animator final : public Component {
public:
    float speed = 1.0f;

    void SetController(AnimatorController controller);
    const AnimatorController& Controller() const { return m_controller; }

    // Pending until a transition from the current state takes it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Jumps to the state of that name, from the start of its clip; false for an unknown name.
    bool Play(std::string_view stateName);
    int CurrentState() const { return m_state; }
    // The current state's name, or empty without a controller.
    const std::string& CurrentStateName() const;
    // Seconds since the current state began.
    float StateTime() const { return static_cast<float>(m_time); }
    // Whether the current clip still moves things (a looping clip always does).
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Binding {
        std::string path;
        AnimatedProperty property;
        Ref<Transform> target;
        Vector3 initial{0.0f};
    };

    void Bind();
    void RestoreInitialValues();
    void Enter(int state);
    void TakeTransition();
    void ApplyPose();
    Transform* Resolve(const std::string& path) const;
    const AnimationClip* CurrentClip() const;
    bool Ended(const AnimationClip& clip) const;

    AnimatorController m_controller;
    std::vector<Binding> m_bindings;
    std::vector<std::string> m_triggers;
    int m_state = -1;
    // Summed in double so that a clip of n frames ends on its n-th frame.
    double m_time = 0.0;
    bool m_settled = false;
    bool m_bound = false;
};

}  // namespace engine
