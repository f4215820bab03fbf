/*
 * Owns the game objects and takes their components from attachment through activation, frame
 * passes and destruction. Attaching files a component under the passes it overrides; activation
 * runs Awake and OnEnable and queues Start, which RunStarts delivers later. Destroy only marks
 * things dead and queues them, and FlushDestroyed runs the last callbacks and frees the memory.
 * That flush erases from the lists the passes walk, so it must not run inside a pass. Since
 * callbacks can destroy or create anything, walks that call game code hold Refs or work on lists
 * moved aside.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Game code never throws across the engine's callbacks; if it does anyway, the frame goes on.
template <class F>
void Guard(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (...) {
        Log::CaughtException(c.TypeName() + "." + what);
    }
}

}  // namespace

World::World() = default;

World::~World() {
    // Routine frames go first, while the components they point into still exist.
    m_scheduler.Clear();
    // These lists hold plain pointers to components that the objects own, so they are emptied
    // before the objects go.
    m_components.clear();
    m_fixedUpdaters.clear();
    m_updaters.clear();
    m_lateUpdaters.clear();
    m_endOfFrameCallees.clear();
    m_objects.clear();
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    return CreateGameObject(std::move(name), parent, nullptr);
}

GameObject& World::CreateGameObject(std::string name, Transform* parent,
                                    std::unique_ptr<Transform> transform) {
    if (!transform) transform = std::make_unique<Transform>();
    auto object = std::make_unique<GameObject>(*this, std::move(name), std::move(transform));
    GameObject& ref = *object;
    // Marked objects hold back activation until the outermost EndBuild.
    if (m_buildDepth > 0) {
        ref.m_building = true;
        m_built.push_back(&ref);
    }
    m_objects.push_back(std::move(object));
    // Passing false keeps the transform's local values, so they are taken as relative to the
    // parent.
    if (parent) ref.GetTransform().SetParent(parent, false);
    return ref;
}

void World::BeginBuild() {
    ++m_buildDepth;
}

void World::EndBuild() {
    if (m_buildDepth == 0) return;
    // Only the outermost call goes on: after two BeginBuild calls the first EndBuild brings the
    // depth from 2 to 1 and returns.
    if (--m_buildDepth > 0) return;
    // Moved aside because an Awake below may open a build of its own, which fills m_built again.
    std::vector<GameObject*> built = std::move(m_built);
    m_built.clear();
    // All marks are cleared before the first Awake, so a component attached to another object of
    // the batch from there is no longer held back.
    for (GameObject* go : built)
        go->m_building = false;
    for (GameObject* go : built) {
        if (!go->IsAlive() || !go->ActiveInHierarchy()) continue;
        // Refs, because one component's Awake may destroy the next. Objects skipped above as
        // inactive get their Awake when OnActiveChanged later activates them.
        std::vector<Ref<Component>> comps;
        for (auto& c : go->m_components)
            comps.emplace_back(c.get());
        for (auto& r : comps) {
            if (Component* c = r.Get()) Activate(*c);
        }
    }
}

std::uint64_t World::TreeVersion(const GameObject& object) const {
    const Transform* t = &object.GetTransform();
    while (t->m_parent)
        t = t->m_parent;
    return t->m_treeVersion;
}

void World::BumpStructureVersion(const GameObject& changed) {
    ++m_structureVersion;
    Transform* t = &changed.GetTransform();
    while (t->m_parent)
        t = t->m_parent;
    // Only the root is stamped. If the world goes from version 7 to 8, this tree reads 8 and the
    // other trees keep their older numbers.
    t->m_treeVersion = m_structureVersion;
}

void World::OnComponentAttached(Component& c) {
    BumpStructureVersion(*c.m_gameObject);
    m_components.push_back(&c);
    if (c.Overrides(Component::kFixedUpdate)) m_fixedUpdaters.push_back(&c);
    if (c.Overrides(Component::kUpdate)) m_updaters.push_back(&c);
    if (c.Overrides(Component::kLateUpdate)) m_lateUpdaters.push_back(&c);
    if (c.Overrides(Component::kEndOfFrame)) m_endOfFrameCallees.push_back(&c);
    // EndBuild activates these once the whole batch is in place.
    if (c.m_gameObject->m_building) return;
    if (c.m_gameObject->ActiveInHierarchy()) Activate(c);
}

void World::Notify(Component& c, bool active) {
    for (auto& [id, l] : m_listeners)
        l(c, active);
}

int World::AddComponentListener(ComponentListener listener) {
    const int id = m_nextListenerId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void World::RemoveComponentListener(int id) {
    std::erase_if(m_listeners, [id](const auto& p) { return p.first == id; });
}

void World::Activate(Component& c) {
    if (!c.IsAlive()) return;
    if (!c.m_awoken) {
        // Set before the call, so that Awake runs once even if it causes another activation.
        c.m_awoken = true;
        Guard(c, "Awake", [&] { c.Awake(); });
        // Awake may have destroyed the component or switched its object off; OnEnable must not
        // follow then.
        if (!c.IsAlive() || !c.m_gameObject->ActiveInHierarchy()) return;
    }
    // m_enableCalled pairs the callbacks: OnEnable runs only while it is false, OnDisable only
    // while it is true.
    if (c.m_enabled && !c.m_enableCalled) {
        c.m_enableCalled = true;
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
        if (c.IsAlive()) Notify(c, true);
        // The queued flag keeps a component that is disabled and enabled again before its Start
        // from entering the list twice.
        if (!c.m_started && !c.m_startQueued) {
            c.m_startQueued = true;
            m_pendingStart.emplace_back(&c);
        }
    }
}

void World::Deactivate(Component& c, bool objectDeactivated) {
    if (c.m_enableCalled) {
        c.m_enableCalled = false;
        // Listeners hear of it before OnDisable, the reverse of Activate, where they hear after
        // OnEnable.
        Notify(c, false);
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
    // Routines belong to the active object: they end when it is deactivated.
    if (objectDeactivated) m_scheduler.StopAll(c);
}

void World::OnActiveChanged(GameObject& object, bool wasActive) {
    BumpStructureVersion(object);
    const bool now = object.ActiveInHierarchy();
    // A change that leaves the activity as it was, such as a move between two active parents, only
    // bumps the versions.
    if (now == wasActive || object.m_building) return;
    auto propagate = [&](auto& self, GameObject& go, bool isRoot) -> void {
        if (!isRoot && !go.m_activeSelf) return;  // stays inactive either way
        if (go.m_building) return;
        // Both lists of the walk are copied into Refs, since callbacks may add or destroy
        // components and children.
        std::vector<Ref<Component>> comps;
        for (auto& c : go.m_components)
            comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c) continue;
            if (now) {
                Activate(*c);
            } else {
                Deactivate(*c, true);
            }
        }
        std::vector<Ref<GameObject>> children;
        for (Transform* t : go.GetTransform().Children())
            children.emplace_back(&t->GetGameObject());
        for (auto& child : children) {
            if (GameObject* g = child.Get()) self(self, *g, false);
        }
    };
    propagate(propagate, object, true);
}

void World::SetEnabled(Component& c, bool enabled) {
    if (c.m_enabled == enabled) return;
    // Stored even when the object is inactive or being built; Activate reads it when the object's
    // turn comes.
    c.m_enabled = enabled;
    BumpStructureVersion(*c.m_gameObject);
    if (!c.IsAlive() || c.m_gameObject->m_building || !c.m_gameObject->ActiveInHierarchy()) return;
    if (enabled) {
        Activate(c);
    } else {
        Deactivate(c, false);
    }
}

void World::Destroy(GameObject& object) {
    if (!object.IsAlive()) return;
    BumpStructureVersion(object);
    MarkSubtreeDead(object);
    m_pendingDestroyObjects.push_back(&object);
}

void World::Destroy(Component& component) {
    if (!component.IsAlive()) return;
    // An object cannot do without its transform, so destroying that destroys the whole object.
    if (&component == &component.GetGameObject().GetTransform()) {
        Destroy(component.GetGameObject());
        return;
    }
    MarkDead(component);
    BumpStructureVersion(*component.m_gameObject);
    m_pendingDestroyComponents.push_back(&component);
}

void World::MarkSubtreeDead(GameObject& object) {
    object.MarkDead();
    for (auto& c : object.m_components)
        MarkDead(*c);
    for (Transform* child : object.GetTransform().Children())
        MarkSubtreeDead(child->GetGameObject());
}

void World::MarkDead(Component& c) {
    c.MarkDead();
    // ForEachLive tests this flag, so a component destroyed in mid-pass gets no further calls in
    // it.
    c.m_destroyed = true;
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children())
        CollectSubtree(child->GetGameObject(), out);
}

void World::RunDestroyCallbacks(Component& c) {
    // A component can be reached twice, through its own entry and through its object's; the
    // callbacks run once.
    if (c.m_destroyCallbacksRun) return;
    c.m_destroyCallbacksRun = true;
    if (c.m_enableCalled) {
        c.m_enableCalled = false;
        Notify(c, false);
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
    // A component that never had its Awake gets no OnDestroy either.
    if (c.m_awoken && &c != &c.GetGameObject().GetTransform()) {
        Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    m_scheduler.StopAll(c);
}

void World::RunDestroyCallbacks(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* go : subtree) {
        for (auto& c : go->m_components)
            RunDestroyCallbacks(*c);
    }
}

void World::FlushDestroyed() {
    // Callbacks may destroy more; rounds go on until nothing is pending, so whatever was
    // destroyed this frame is gone by its end, however long the chain.
    while (!m_pendingDestroyObjects.empty() || !m_pendingDestroyComponents.empty()) {
        // Both queues are moved aside, so what the callbacks destroy is queued for the next round.
        std::vector<GameObject*> objects = std::move(m_pendingDestroyObjects);
        std::vector<Component*> components = std::move(m_pendingDestroyComponents);
        m_pendingDestroyObjects.clear();
        m_pendingDestroyComponents.clear();

        for (GameObject* go : objects)
            RunDestroyCallbacks(*go);
        for (Component* c : components)
            RunDestroyCallbacks(*c);

        // Plain pointers leave the lists before anything is freed. This also drops components that
        // a callback has just marked dead, though their memory goes in the next round.
        const auto dead = [](Component* c) { return !c->IsAlive(); };
        std::erase_if(m_components, dead);
        std::erase_if(m_fixedUpdaters, dead);
        std::erase_if(m_updaters, dead);
        std::erase_if(m_lateUpdaters, dead);
        std::erase_if(m_endOfFrameCallees, dead);
        std::erase_if(m_pendingStart, [](const Ref<Component>& r) { return !r; });

        // Single components are freed while their objects still exist, as the list that owns them
        // lies in the object.
        for (Component* c : components) {
            auto& list = c->m_gameObject->m_components;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::unordered_set<GameObject*> doomed;
        for (GameObject* go : objects) {
            if (doomed.contains(go)) continue;
            Transform& t = go->GetTransform();
            // A living parent must not keep a pointer to a transform about to be freed.
            if (Transform* parent = t.m_parent; parent && parent->GetGameObject().IsAlive()) {
                std::erase(parent->m_children, &t);
                t.m_parent = nullptr;
            }
            std::vector<GameObject*> subtree;
            CollectSubtree(*go, subtree);
            doomed.insert(subtree.begin(), subtree.end());
        }
        // An object destroyed while a build is open must not be found by EndBuild.
        std::erase_if(m_built, [&](GameObject* g) { return doomed.contains(g); });
        std::erase_if(m_objects, [&](const std::unique_ptr<GameObject>& g) {
            return doomed.contains(g.get());
        });
    }
}

void World::UnloadSceneObjects() {
    std::vector<GameObject*> roots;
    for (auto& go : m_objects) {
        // Only roots are asked; children go or stay with them.
        if (go->IsAlive() && !go->GetTransform().Parent() && !go->SurvivesSceneLoads())
            roots.push_back(go.get());
    }
    for (GameObject* go : roots)
        Destroy(*go);
    FlushDestroyed();
}

template <class F>
void World::ForEachLive(const std::vector<Component*>& list, F&& f, bool requireStarted) {
    // Components added during the pass wait for the next one (the list may grow meanwhile).
    const std::size_t n = list.size();
    // Walks by index because the list may reallocate when it grows. If one of 5 components adds a
    // sixth, the pass still ends after 5.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Tested at each component's turn, so one disabled earlier in the same pass is skipped.
        if (!c->m_enableCalled || c->m_destroyed) continue;
        if (requireStarted && !c->m_started) continue;
        f(*c);
    }
}

void World::RunStarts() {
    // Repeats until the queue is empty, so components activated by a Start get their own Start in
    // the same call.
    while (!m_pendingStart.empty()) {
        std::vector<Ref<Component>> pending = std::move(m_pendingStart);
        m_pendingStart.clear();
        for (auto& r : pending) {
            Component* c = r.Get();
            if (!c) continue;
            // Cleared even if Start is skipped below, so a component disabled meanwhile can be
            // queued again when it is next enabled.
            c->m_startQueued = false;
            if (c->m_started || !c->m_enableCalled) continue;
            c->m_started = true;
            Guard(*c, "Start", [&] { c->Start(); });
        }
    }
}

void World::FixedUpdate() {
    ForEachLive(
        m_fixedUpdaters, [](Component& c) { Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); }); },
        true);
}

void World::Update() {
    ForEachLive(
        m_updaters, [](Component& c) { Guard(c, "Update", [&] { c.Update(); }); }, true);
}

void World::LateUpdate() {
    ForEachLive(
        m_lateUpdaters, [](Component& c) { Guard(c, "LateUpdate", [&] { c.LateUpdate(); }); },
        true);
}

void World::EndOfFrame() {
    // Passing false also reaches enabled components whose Start has not run yet.
    ForEachLive(
        m_endOfFrameCallees, [](Component& c) { Guard(c, "EndOfFrame", [&] { c.EndOfFrame(); }); },
        false);
}

void World::ApplicationQuit() {
    ForEachLive(
        m_components,
        [](Component& c) { Guard(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); }, false);
}

}  // namespace engine
