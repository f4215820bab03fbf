// A scene object: a name, a tag, a layer, an active flag, a Transform and its components.
// Objects are owned by the World; refer to them through Ref<GameObject>.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

enum class HideFlags : std::uint8_t {
    None = 0,
    HideInHierarchy = 1,
    DontSave = 2,
    HideAndDontSave = 3,
};

class GameObject : public Object {
public:
    GameObject(World& world, std::string name, std::unique_ptr<Transform> transform);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    HideFlags hideFlags = HideFlags::None;

    // Which layer it is on (0 to 31): what it collides with, which cameras draw it, what
    // queries see. A new layer is a change of the world's structure.
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    Transform& GetTransform() const { return *m_transform; }
    World& GetWorld() const { return *m_world; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object or a descendant, depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    void SetActive(bool active);
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const;
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Calls the operation of that name on every component that exposes it; no receiver needed.
    void SendMessage(std::string_view method);
    // With one text argument; true when some component had the operation.
    bool SendMessage(std::string_view method, const std::string& argument);

    // The root of this object's hierarchy is marked to survive scene loads.
    bool SurvivesSceneLoads() const;
    void MarkSurviveSceneLoads() { m_surviveLoads = true; }

private:
    int m_layer = 0;
    friend class World;
    friend class Transform;
    void AttachComponent(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    World* m_world;
    Transform* m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_surviveLoads = false;
    bool m_building = false;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->m_overrides = Component::OverridesOf<T>();
    T& ref = *c;
    AttachComponent(std::move(c));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : m_components) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : m_transform->Children()) {
        child->GetGameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = m_transform; t; t = t->Parent()) {
        if (T* c = t->GetGameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

}  // namespace engine
