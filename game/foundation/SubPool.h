// The copies of one object template. Every copy ever made stays listed, in creation order; an
// active copy is in use and an inactive one is free. A copy that something outside the pool
// destroyed stays listed too: its entry reads null and is passed over with a log line.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace game {

class SubPool {
public:
    explicit SubPool(const engine::Prefab& prefab);

    // The template's own object name, which keys this pool.
    const std::string& Name() const;

    // The first free copy, activated; a new copy (under `parent` when given) if none is free.
    // A reused copy keeps where it was: its parent and its pose.
    engine::GameObject* Spawn(engine::Transform* parent);
    // Tells the copy's components, then deactivates it; ignores objects of other pools.
    void Unspawn(engine::GameObject& go);
    void UnspawnAll();
    // The copies in use, in creation order.
    std::vector<engine::GameObject*> GetActiveObject() const;
    bool Contains(const engine::GameObject& go) const;
    // Forgets every copy; the copies themselves stay in the scene as they are.
    void CleanAllObj();

private:
    engine::GameObject* TakeFree();
    engine::GameObject& MakeCopy(engine::Transform* parent);

    const engine::Prefab* m_prefab;
    std::vector<engine::Ref<engine::GameObject>> m_objects;
};

}  // namespace game
