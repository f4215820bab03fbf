#include "game/foundation/SubPool.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

SubPool::SubPool(const engine::Prefab& prefab) : m_prefab(&prefab) {}

const std::string& SubPool::Name() const {
    return m_prefab->Name();
}

engine::GameObject* SubPool::Spawn(engine::Transform* parent) {
    engine::GameObject* go = TakeFree();
    if (!go) go = &MakeCopy(parent);
    // Held by handle: the callbacks below may spawn or destroy objects.
    engine::Ref<engine::GameObject> spawned(go);
    go->SetActive(true);
    if (spawned) spawned->SendMessage("OnSpawn");
    return spawned.Get();
}

// A linear walk: a few hundred copies of one template cost next to nothing to pass over.
engine::GameObject* SubPool::TakeFree() {
    for (const auto& entry : m_objects) {
        engine::GameObject* go = entry.Get();
        if (!go) {
            engine::Log::Error("被意外删除" + Name());
            continue;
        }
        if (!go->ActiveSelf()) return go;
    }
    return nullptr;
}

engine::GameObject& SubPool::MakeCopy(engine::Transform* parent) {
    engine::GameObject& go = m_prefab->Instantiate(parent);
    m_objects.emplace_back(go);
    return go;
}

void SubPool::Unspawn(engine::GameObject& go) {
    if (!Contains(go)) return;
    engine::Ref<engine::GameObject> held(go);
    go.SendMessage("OnUnspawn");
    if (held) held->SetActive(false);
}

void SubPool::UnspawnAll() {
    // By position and only over the copies that exist now: a callback may spawn more.
    const std::size_t count = m_objects.size();
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* go = m_objects[i].Get();
        if (!go) {
            engine::Log::Error("有一个游戏物体被意外销毁,他的预制体名字是：" + Name());
            continue;
        }
        if (go->ActiveSelf()) Unspawn(*go);
    }
}

std::vector<engine::GameObject*> SubPool::GetActiveObject() const {
    std::vector<engine::GameObject*> active;
    for (const auto& entry : m_objects) {
        engine::GameObject* go = entry.Get();
        if (go && go->ActiveSelf()) active.push_back(go);
    }
    return active;
}

bool SubPool::Contains(const engine::GameObject& go) const {
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [&go](const auto& entry) { return entry.Get() == &go; });
}

void SubPool::CleanAllObj() {
    m_objects.clear();
}

}  // namespace game
