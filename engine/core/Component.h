// A component: the unit of behaviour the engine calls on creation, every frame, on physics
// contacts and on UI events. Components live on a GameObject, which owns them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

// The class name without namespaces, for log lines and object names.
std::string DemangledTypeName(const std::type_info& type);

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *m_gameObject; }
    Transform& GetTransform() const;
    template <class T>
    T* GetComponent() const;
    bool CompareTag(std::string_view tag) const;

    // Whether this component takes part in the frame (its object must be active too).
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Operations reachable by name: delayed calls and messages use them.
    bool CallMethod(std::string_view name);
    // With one text argument (messages from the host): an operation exposed with a text
    // parameter gets it; one without parameters runs and ignores it.
    bool CallMethod(std::string_view name, const std::string& argument);
    bool HasMethod(std::string_view name) const;

    // Calls the operation named `method` once, `delaySeconds` of game time from now.
    void Invoke(const std::string& method, float delaySeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // Starts a routine owned by this component; it stops when the component is destroyed or
    // its object deactivated.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle& handle);
    void StopAllCoroutines();

    // The type's readable name, for log lines.
    std::string TypeName() const;

    // The engine's recurring calls, as far as a class overrides them. The engine makes only
    // the calls a component's class overrides (set when it is added): the others do nothing,
    // and a board of a hundred bodies would otherwise pay for thousands of empty calls a frame.
    enum Call : std::uint8_t {
        kFixedUpdate = 1 << 0,
        kUpdate = 1 << 1,
        kLateUpdate = 1 << 2,
        kEndOfFrame = 1 << 3,
        kCollision = 1 << 4,  // OnCollisionEnter or OnCollisionStay
        kTrigger = 1 << 5,    // OnTriggerStay
        kAllCalls = 0xFF,
    };
    bool Overrides(Call call) const { return (m_overrides & call) != 0; }
    template <class T>
    static constexpr std::uint8_t OverridesOf();

    // Lifecycle, in the order the engine calls it: Awake when the component is added (or its
    // object first becomes active), OnEnable, Start before its first Update, then every frame
    // FixedUpdate (per physics step), Update, LateUpdate and EndOfFrame; OnDisable, OnDestroy.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void EndOfFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Once, to every active and enabled component, when the application ends: the user quit
    // or closed the window (before anything is torn down, so state can still be saved).
    virtual void OnApplicationQuit() {}
    // Physics callbacks, after each fixed step.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}

protected:
    // For a change to how this component takes part that caches of the world must see, as
    // they see objects and components come and go (World::StructureVersion).
    void BumpWorldStructure();
    void ExposeMethod(std::string name, std::function<void()> method);
    void ExposeMethod(std::string name, std::function<void(const std::string&)> method);

private:
    friend class GameObject;
    friend class World;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableCalled = false;
    bool m_startQueued = false;
    // Set once OnDisable/OnDestroy have run: a component can be queued for destruction both on
    // its own and through its object (or an ancestor) in the same frame.
    bool m_destroyCallbacksRun = false;
    // Destroyed (its handles read null): the frame's passes ask this, on the component's own
    // line, rather than its life token, which sits in an allocation of its own.
    bool m_destroyed = false;
    std::uint8_t m_overrides = kAllCalls;
    // Operations reachable by name: few components have any, and they are asked rarely. Kept
    // apart, so that a component's own fields sit right after this header.
    struct Methods {
        std::vector<std::pair<std::string, std::function<void()>>> plain;
        std::vector<std::pair<std::string, std::function<void(const std::string&)>>> text;
    };
    std::unique_ptr<Methods> m_methods;
};

// A class overrides a call when the call's nearest declaration is not Component's own.
template <class T>
constexpr std::uint8_t Component::OverridesOf() {
    using Plain = void (Component::*)();
    using Contact = void (Component::*)(const Collision&);
    using Touch = void (Component::*)(Collider&);
    std::uint8_t calls = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) calls |= kFixedUpdate;
    if (!std::is_same_v<decltype(&T::Update), Plain>) calls |= kUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), Plain>) calls |= kLateUpdate;
    if (!std::is_same_v<decltype(&T::EndOfFrame), Plain>) calls |= kEndOfFrame;
    if (!std::is_same_v<decltype(&T::OnCollisionEnter), Contact> ||
        !std::is_same_v<decltype(&T::OnCollisionStay), Contact>)
        calls |= kCollision;
    if (!std::is_same_v<decltype(&T::OnTriggerStay), Touch>) calls |= kTrigger;
    return calls;
}

// `c` as a T, or null. The exact type is tried before the cast: this is asked on every contact
// of a pile, and a cast that fails walks the whole class tree.
template <class T>
T* ComponentAs(Component* c) {
    if (c && typeid(*c) == typeid(T)) return static_cast<T*>(c);
    return dynamic_cast<T*>(c);
}

}  // namespace engine
