// The one pool of every scene object the game creates and discards during play, keyed by the
// name of the object template. The pool instantiates a template on first demand, hands out an
// inactive copy when one is free and takes objects back by deactivating them; it never destroys
// anything. An object is free exactly when it is inactive.
//
// A sub-pool is keyed by the template's own object name. When the name asked for differs from
// it (the file "Prefabs/Boom" builds an object called "Explode"), the pool logs the mismatch
// once, remembers the asked-for name as another name of that sub-pool and hands out its copies
// under both names from then on.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/MonoSingleton.h"
#include "game/foundation/SubPool.h"

namespace game {

class ObjectPool : public MonoSingleton<ObjectPool> {
public:
    static constexpr std::string_view PREFABS_DIR = "Prefabs/";

    // A copy of the template "Prefabs/" + dir + name (dir ends in '/', e.g. "UI/"); null when
    // there is no such template. A new copy goes under `parent` when given.
    engine::GameObject* Spawn(const std::string& name, const std::string& dir = "",
                              engine::Transform* parent = nullptr);
    // Loads the template and makes its sub-pool; logs and registers nothing when it is missing.
    void RegisterNew(const std::string& name, const std::string& dir);
    void Unspawn(engine::GameObject& go);
    void UnspawnAll();
    // The copies in use of that sub-pool; nothing when there is no such sub-pool.
    std::optional<std::vector<engine::GameObject*>> GetSubPoolActive(
        const std::string& typePool) const;
    // Forgets every sub-pool; the objects stay in the scene as they are.
    void CleanAllObjPool();

private:
    SubPool* FindPool(const std::string& name) const;
    SubPool& AddPool(const engine::Prefab& prefab);
    void NoteOtherName(const std::string& name, const std::string& path, const SubPool& pool);

    std::string ResourceDir;  // unused: templates are always looked up under PREFABS_DIR
    std::map<std::string, std::unique_ptr<SubPool>> m_pools;
    // Asked-for names that differ from the template's own name -> the key of its sub-pool.
    std::map<std::string, std::string> m_otherNames;
};

}  // namespace game
