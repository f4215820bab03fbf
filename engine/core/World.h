// Every live GameObject, the lifecycle of their components, deferred destruction and the
// scheduler of delayed calls and routines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // With a transform of a derived kind (layout rectangles).
    GameObject& CreateGameObject(std::string name, Transform* parent,
                                 std::unique_ptr<Transform> transform);

    // Destruction is deferred to the end of the frame; from the call on, handles to the object
    // (and its descendants and components) read as null.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // The first live, active and enabled component of type T, in creation order.
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;

    // While building (a template or a scene), components are only attached; their Awake and
    // OnEnable run once the outermost build ends, so they can find their siblings.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return m_buildDepth > 0; }

    // Frame steps, called by the engine in this order.
    void RunStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void EndOfFrame();
    void ApplicationQuit();
    void FlushDestroyed();
    // Destroys (at once, with callbacks) every object whose root does not survive scene loads.
    void UnloadSceneObjects();

    Scheduler& GetScheduler() { return m_scheduler; }
    // Bumped whenever objects or components appear, go, move in the tree, or change activity
    // (or a component changes how it takes part, such as a collider turning into a trigger);
    // lets modules cache what they found in the world.
    std::uint64_t StructureVersion() const { return m_structureVersion; }
    // The same for the one hierarchy (the tree under one root) that `object` is in: a cached
    // walk of a UI tree need not start over for every body a board spawns elsewhere. It moves
    // whenever the world's version moves for something in that tree, and when an object leaves
    // it or joins it.
    std::uint64_t TreeVersion(const GameObject& object) const;
    // A change that cached walks of `changed`'s hierarchy must see (layout, settings of groups).
    void BumpStructureVersion(const GameObject& changed);
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_objects; }
    std::size_t ObjectCount() const { return m_objects.size(); }

    // Told about every component as its object becomes active or inactive (or it is enabled or
    // disabled); modules such as physics keep their own lists with it.
    using ComponentListener = std::function<void(Component&, bool active)>;
    int AddComponentListener(ComponentListener listener);
    void RemoveComponentListener(int id);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void OnComponentAttached(Component& c);
    void Activate(Component& c);
    void Deactivate(Component& c, bool objectDeactivated);
    void OnActiveChanged(GameObject& object, bool wasActive);
    void SetEnabled(Component& c, bool enabled);
    void MarkSubtreeDead(GameObject& object);
    static void MarkDead(Component& c);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void RunDestroyCallbacks(GameObject& object);
    void RunDestroyCallbacks(Component& c);
    void Notify(Component& c, bool active);
    template <class F>
    void ForEachLive(const std::vector<Component*>& list, F&& f, bool requireStarted);

    std::vector<std::unique_ptr<GameObject>> m_objects;
    // In the order they were added; the frame's passes walk only those that override the call.
    std::vector<Component*> m_components;
    std::vector<Component*> m_fixedUpdaters;
    std::vector<Component*> m_updaters;
    std::vector<Component*> m_lateUpdaters;
    std::vector<Component*> m_endOfFrameCallees;
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<GameObject*> m_pendingDestroyObjects;
    std::vector<Component*> m_pendingDestroyComponents;
    std::vector<GameObject*> m_built;
    std::vector<std::pair<int, ComponentListener>> m_listeners;
    int m_nextListenerId = 1;
    int m_buildDepth = 0;
    std::uint64_t m_structureVersion = 1;
    Scheduler m_scheduler;
};

template <class T>
T* World::FindObjectOfType() const {
    for (Component* c : m_components) {
        if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : m_components) {
        if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

}  // namespace engine
