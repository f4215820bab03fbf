/*
 * Runs a state machine over the controller's states: Update advances the time in the current
 * state, lets at most one transition fire and writes the clip's pose to the targets. A state is
 * entered through Enter, which restarts the time and applies the first pose at once. Bind records
 * the starting value of whatever the clips animate; OnEnable puts those values back before it
 * enters the entry state, so a reused object does not begin in the pose it was left in.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

Vector3 CurrentValue(Transform& t, AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPosition:
            return t.LocalPosition();
        case AnimatedProperty::LocalEulerAngles:
            return t.LocalEulerAngles();
        case AnimatedProperty::LocalScale:
            return t.LocalScale();
        case AnimatedProperty::Active:
            return Vector3(t.GetGameObject().ActiveSelf() ? 1.0f : 0.0f, 0.0f, 0.0f);
    }
    return Vector3(0.0f);
}

}  // namespace

void Animator::SetController(AnimatorController controller) {
    m_controller = std::move(controller);
    m_bindings.clear();
    m_bound = false;
    m_triggers.clear();
    m_state = -1;
    // While disabled, binding and entering are left to OnEnable, which sees m_bound false.
    if (IsActiveAndEnabled()) {
        Bind();
        Enter(m_controller.entryState);
    }
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger is held once however often it is set, so two calls before a transition takes it
    // still cause one transition.
    if (!IsTriggerSet(name)) m_triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(m_triggers, std::string(name));
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(m_triggers.begin(), m_triggers.end(), name) != m_triggers.end();
}

bool Animator::Play(std::string_view stateName) {
    const int state = m_controller.FindState(stateName);
    if (state < 0) return false;
    Enter(state);
    return true;
}

const std::string& Animator::CurrentStateName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    if (m_state < 0 || m_state >= static_cast<int>(m_controller.states.size())) return kNone;
    return m_controller.states[static_cast<std::size_t>(m_state)].name;
}

bool Animator::IsPlaying() const {
    const AnimationClip* clip = CurrentClip();
    return clip && (clip->loop || !Ended(*clip));
}

void Animator::OnEnable() {
    if (m_controller.states.empty()) return;
    // Later enables keep the first binding; binding again would record the animated pose as the
    // initial one.
    if (!m_bound) Bind();
    // Comes before Enter, as the entry state's clip need not touch everything that other clips
    // have moved.
    RestoreInitialValues();
    Enter(m_controller.entryState);
}

void Animator::OnDisable() {
    // Triggers still pending are dropped, so none fires when the object is enabled again.
    m_triggers.clear();
}

void Animator::Update() {
    if (m_state < 0) return;
    m_time += static_cast<double>(Time::DeltaTime()) * speed;
    // Comes before the pose, so a trigger shows in the frame that handles it instead of one more
    // frame of the old clip.
    TakeTransition();
    ApplyPose();
}

// Finds every value some clip animates and remembers it as it is now.
void Animator::Bind() {
    m_bound = true;
    for (const AnimatorState& state : m_controller.states) {
        if (!state.clip) continue;
        for (const AnimationTrack& track : state.clip->tracks) {
            // Several clips may animate the same property of one object; it is recorded once,
            // under its path and property.
            const bool known = std::any_of(m_bindings.begin(), m_bindings.end(), [&](auto& b) {
                return b.path == track.path && b.property == track.property;
            });
            if (known) continue;
            Transform* target = Resolve(track.path);
            m_bindings.push_back(
                Binding{track.path, track.property, target,
                        target ? CurrentValue(*target, track.property) : Vector3(0.0f)});
        }
    }
}

void Animator::RestoreInitialValues() {
    for (const Binding& b : m_bindings) {
        Transform* t = b.target.Get();
        if (!t) continue;
        // A track with a single key holds its value at every time, so Apply can do the restoring
        // with its own switch over the properties.
        AnimationTrack still{b.path, b.property, {Keyframe{0.0f, b.initial}}};
        still.Apply(*t, 0.0f);
    }
}

void Animator::Enter(int state) {
    if (state < 0 || state >= static_cast<int>(m_controller.states.size())) return;
    m_state = state;
    m_time = 0.0;
    m_settled = false;
    ApplyPose();
}

void Animator::TakeTransition() {
    const AnimationClip* clip = CurrentClip();
    // A state without a clip counts as ended, so a waiting transition leaves it at once. A looping
    // clip never ends, so a waiting transition cannot leave it.
    const bool ended = !clip || (!clip->loop && Ended(*clip));
    for (const AnimatorTransition& t : m_controller.transitions) {
        if (t.from != m_state || !IsTriggerSet(t.trigger)) continue;
        if (t.waitForEnd && !ended) continue;
        // Uses up the trigger, so in a sequence where every step has the same trigger one call
        // moves one state on. The first match in list order wins.
        ResetTrigger(t.trigger);
        Enter(t.to);
        return;
    }
}

void Animator::ApplyPose() {
    const AnimationClip* clip = CurrentClip();
    if (!clip || m_settled) return;
    const double length = clip->Length();
    double t = Ended(*clip) ? length : m_time;
    // A loop of 0.4 s at time 1.0 shows the pose at 0.2. Zero length is excluded because fmod by
    // zero gives NaN.
    if (clip->loop && length > 0.0) t = std::fmod(m_time, length);
    for (const AnimationTrack& track : clip->tracks) {
        if (Transform* target = Resolve(track.path)) track.Apply(*target, static_cast<float>(t));
    }
    // Set only after the last pose is written. From then on the clip stops writing, and other code
    // may move the targets until the next Enter.
    if (!clip->loop && Ended(*clip)) m_settled = true;
}

// Within a hair of the end counts as the end: frame times never add up exactly.
bool Animator::Ended(const AnimationClip& clip) const {
    return m_time >= static_cast<double>(clip.Length()) - 1e-5;
}

Transform* Animator::Resolve(const std::string& path) const {
    Transform* t = &GetTransform();
    std::size_t start = 0;
    while (t && start < path.size()) {
        // For "Planks/Left" the first pass takes characters 0 to 5 and goes on at 7; the second
        // finds no slash, so the end becomes the size, 11, and the loop stops. An empty path never
        // enters the loop and gives this object.
        const std::size_t end = std::min(path.find('/', start), path.size());
        t = t->Find(std::string_view(path).substr(start, end - start));
        start = end + 1;
    }
    return t;
}

const AnimationClip* Animator::CurrentClip() const {
    if (m_state < 0 || m_state >= static_cast<int>(m_controller.states.size())) return nullptr;
    const auto& clip = m_controller.states[static_cast<std::size_t>(m_state)].clip;
    return clip ? &*clip : nullptr;
}

}  // namespace engine
