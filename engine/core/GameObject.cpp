/*
 * Keeps a scene object's components, layer and active flag, and passes messages by name to the
 * components. The transform sits first in the same owning list, with a bare pointer kept beside
 * it. A change of layer, activity or components is stored here first and then reported to the
 * World, which so finds the new state in place.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName, std::unique_ptr<Transform> transform)
    : name(std::move(objectName)), m_world(&world), m_transform(transform.get()) {
    m_transform->m_gameObject = this;
    // The transform has no lifecycle of its own; it counts as awake and enabled, and is called
    // for nothing.
    m_transform->m_awoken = true;
    m_transform->m_overrides = 0;
    // The move hands over ownership, not the object, so m_transform still points at it.
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.m_gameObject = this;
    m_components.push_back(std::move(c));
    m_world->OnComponentAttached(ref);
}

void GameObject::SetLayer(int layer) {
    if (layer == m_layer) return;
    m_layer = layer;
    m_world->BumpStructureVersion(*this);
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    // Read before the flag changes: under an inactive parent it is false both before and after, so
    // nothing really changed.
    const bool wasActive = ActiveInHierarchy();
    m_activeSelf = active;
    m_world->OnActiveChanged(*this, wasActive);
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = m_transform; t; t = t->Parent()) {
        if (!t->GetGameObject().m_activeSelf) return false;
    }
    return true;
}

void GameObject::SendMessage(std::string_view method) {
    // A called method may attach components and so move the list's storage; the loop runs over its
    // own copy and checks that each target still exists.
    std::vector<Ref<Component>> targets;
    targets.reserve(m_components.size());
    for (auto& c : m_components)
        targets.emplace_back(c.get());
    for (auto& t : targets) {
        if (Component* c = t.Get()) c->CallMethod(method);
    }
}

bool GameObject::SendMessage(std::string_view method, const std::string& argument) {
    std::vector<Ref<Component>> targets;
    targets.reserve(m_components.size());
    for (auto& c : m_components)
        targets.emplace_back(c.get());
    bool received = false;
    for (auto& t : targets) {
        // The call stands left of the ||, so later components are called even after one has
        // received the message.
        if (Component* c = t.Get()) received = c->CallMethod(method, argument) || received;
    }
    return received;
}

bool GameObject::SurvivesSceneLoads() const {
    return const_cast<Transform*>(m_transform)->Root().GetGameObject().m_surviveLoads;
}

}  // namespace engine
