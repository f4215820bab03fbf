// An object template: a recipe that builds a fresh object tree. Provided under "Prefabs/..." by
// the game's layout code and instantiated by the object pool.
//
//     engine::Resources::Provide("Prefabs/Explode", std::make_unique<engine::Prefab>(
//         "Explode", [](engine::World& w, engine::Transform* parent) -> engine::GameObject& {
//             auto& go = w.CreateGameObject("Explode", parent);
//             go.AddComponent<DestroyMe>();
//             return go;
//         }));
#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;
class World;

class Prefab {
public:
    using Recipe = std::function<GameObject&(World& world, Transform* parent)>;

    Prefab(std::string name, Recipe recipe)
        : m_name(std::move(name)), m_recipe(std::move(recipe)) {}

    // The name of the root object the recipe builds.
    const std::string& Name() const { return m_name; }

    // Builds a copy; the components' Awake and OnEnable run once the whole tree exists.
    GameObject& Instantiate(World& world, Transform* parent = nullptr) const;
    GameObject& Instantiate(Transform* parent = nullptr) const;

private:
    std::string m_name;
    Recipe m_recipe;
};

}  // namespace engine
