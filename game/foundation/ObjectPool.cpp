/*
 * Routes each spawn and return to the sub-pool that lists the copies. A spawn resolves the
 * asked-for name through the other-name map, then through the pool map, and loads a template only
 * when that finds nothing. A return needs no name: the sub-pools are searched for the one that
 * lists the object.
 */
#include "game/foundation/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

engine::GameObject* ObjectPool::Spawn(const std::string& name, const std::string& dir,
                                      engine::Transform* parent) {
    if (!FindPool(name)) RegisterNew(name, dir);
    // Looked up again because registration may have failed, or may have keyed the pool by the
    // template's own name, which this lookup reaches through m_otherNames.
    SubPool* pool = FindPool(name);
    return pool ? pool->Spawn(parent) : nullptr;
}

void ObjectPool::RegisterNew(const std::string& name, const std::string& dir) {
    const std::string path = std::string(PREFABS_DIR) + dir + name;
    const engine::Prefab* prefab = engine::Resources::LoadPrefab(path);
    if (!prefab) {
        engine::Log::Error("找不到" + name + "的预制体,路径是：" + path);
        return;
    }
    SubPool& pool = AddPool(*prefab);
    if (pool.Name() != name) NoteOtherName(name, path, pool);
}

void ObjectPool::Unspawn(engine::GameObject& go) {
    for (auto& [key, pool] : m_pools) {
        if (pool->Contains(go)) {
            pool->Unspawn(go);
            return;
        }
    }
    engine::Log::Error("ObjectPool: " + go.name + " was not made by the pool; left as it is");
}

void ObjectPool::UnspawnAll() {
    // Inserting into a std::map keeps its iterators valid, so a callback that registers a new
    // template does not break this walk.
    for (auto& [key, pool] : m_pools)
        pool->UnspawnAll();
}

std::optional<std::vector<engine::GameObject*>> ObjectPool::GetSubPoolActive(
    const std::string& typePool) const {
    SubPool* pool = FindPool(typePool);
    if (!pool) return std::nullopt;
    // A sub-pool with no copy in use gives an empty vector, which is not the same answer as
    // nullopt.
    return pool->GetActiveObject();
}

void ObjectPool::CleanAllObjPool() {
    m_pools.clear();
    // Cleared with the pools so that no entry points to a key that is gone.
    m_otherNames.clear();
}

SubPool* ObjectPool::FindPool(const std::string& name) const {
    auto other = m_otherNames.find(name);
    const std::string& key = other == m_otherNames.end() ? name : other->second;
    auto it = m_pools.find(key);
    return it == m_pools.end() ? nullptr : it->second.get();
}

// A sub-pool already keyed by the template's name (another file building an object of the same
// name) is kept: replacing it would lose track of its copies.
SubPool& ObjectPool::AddPool(const engine::Prefab& prefab) {
    auto& slot = m_pools[prefab.Name()];
    if (!slot) slot = std::make_unique<SubPool>(prefab);
    return *slot;
}

void ObjectPool::NoteOtherName(const std::string& name, const std::string& path,
                               const SubPool& pool) {
    engine::Log::Error("ObjectPool: " + path + " builds an object named " + pool.Name() + ", not " +
                       name + "; its copies are pooled as " + pool.Name());
    m_otherNames[name] = pool.Name();
}

}  // namespace game
